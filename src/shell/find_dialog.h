// The Find and Replace dialog: one modeless window, shown as Find or as
// Replace, that stays open over the text windows while the user goes from
// match to match. It works on whichever text window is active when a
// button is pressed, and keeps the search for F3 and Shift+F3 after it is
// closed.
#pragma once

#include <QDialog>
#include <functional>

#include "shell/text_search.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace varnel {

class FindDialog : public QDialog {
  Q_OBJECT

 public:
  // target gives the edit to work on, or null when no text window is
  // active.
  explicit FindDialog(std::function<QPlainTextEdit*()> target, QWidget* parent = nullptr);

  // Shows the dialog as Replace or as Find, on the active edit's selection
  // when that is a part of one line.
  void Open(bool replace);

  // The search the fields hold; nothing to repeat while it is empty.
  const TextSearch& Search() const { return search_; }

  // The steps of the buttons; Find Next and Find Previous are F3 and
  // Shift+F3 too, with the dialog open or closed.
  void FindNext(SearchDirection direction);
  void Replace();
  void ReplaceAll();

  // The active window changed, or whether its text may be changed: the
  // buttons follow.
  void TargetChanged();

 Q_SIGNALS:
  // What the last step came to, for the status bar: a match not found, the
  // search gone round the end, the count replaced; empty when a match was
  // simply found.
  void Reported(const QString& message);

 private:
  QWidget* CreateFields();
  QWidget* CreateButtons();
  QPushButton* AddButton(const QString& text, const char* name, std::function<void()> step);
  void ReportSearch(SearchOutcome outcome, SearchDirection direction);
  void Report(const QString& message);

  std::function<QPlainTextEdit*()> target_;
  TextSearch search_;
  QLineEdit* what_ = nullptr;
  QLineEdit* replacement_ = nullptr;
  QLabel* replacementLabel_ = nullptr;
  QLabel* message_ = nullptr;
  QWidget* buttons_ = nullptr;
  QPushButton* findNext_ = nullptr;
  QPushButton* findPrevious_ = nullptr;
  QPushButton* replace_ = nullptr;
  QPushButton* replaceAll_ = nullptr;
};

}  // namespace varnel
