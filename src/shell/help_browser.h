// The help viewer: a window of its own over the help pages, opened at a
// context number by F1, by the Help button of a message box and by the Help
// menu. Pages link to each other by context number; Back, Forward and Index
// move between them, and a filter over the index finds a page by name.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

class QAction;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolBar;
class QUrl;

namespace varnel {

class HelpBook;
class HelpPageView;

class HelpBrowser : public QWidget {
  Q_OBJECT

 public:
  // Reads the help files from helpDirectory (ending with a separator) once.
  // Without them every page is one saying where they were looked for. With
  // a parent the browser stays a window of its own but goes with it.
  explicit HelpBrowser(const std::string& helpDirectory, QWidget* parent = nullptr);
  ~HelpBrowser() override;

  // Each shows the window, brings it to the front and opens the page.
  void ShowContext(std::uint32_t context);
  void ShowIndex();
  void ShowUsingHelp();
  // Shows the window as it is, in front and active.
  void BringToFront();

 private:
  void BuildWindow();
  QToolBar* BuildToolBar();
  QWidget* BuildIndexPane();
  // The pages that match the text, best first; all of them for no text.
  void FillIndexList(const QString& wanted);
  static bool IsHeading(const QListWidgetItem& item);
  void ApplyFilter(const QString& text);
  void OpenFirstListed();
  void OpenListed(QListWidgetItem* item);
  void UpdateTitle(const QUrl& source);

  std::string helpDirectory_;
  std::string problem_;  // why the files could not be read; "" when they were
  std::unique_ptr<HelpBook> book_;

  HelpPageView* pageView_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QListWidget* indexList_ = nullptr;
  QAction* back_ = nullptr;
  QAction* forward_ = nullptr;
};

}  // namespace varnel
