// The workbench's main window: the menu bar, toolbar and status bar around
// a multi-document area that holds the child windows of every open
// document. Commands go to the document, the view or the workspace they
// belong to; the window only finds the active one and hands them over.
#pragma once

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPlainTextEdit;
class QPrinter;

namespace varnel {

class ChildWindow;
class Document;
class DocumentSignals;
class DocumentWindow;
class FindDialog;
class FullScreenMode;
class HelpBrowser;
class RecentFiles;
class ShellPlatform;
class View;
class Workspace;
enum class SearchDirection;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(ShellPlatform& platform);
  ~MainWindow() override;

  QMdiArea& MdiArea() const { return *mdiArea_; }
  void SetWorkspace(Workspace& workspace);

  // The action of a command id, as the menus, the toolbar and the
  // accelerators trigger it; null for an id the window does not have.
  QAction* Action(int id) const { return actions_.value(id); }

  // The child window the user works in, its document window and document;
  // null when there is none.
  ChildWindow* ActiveChild() const;
  DocumentWindow* ActiveDocumentWindow() const;
  Document* ActiveDocument() const;
  View* ActiveView() const;

  // The application's open-document operation: the command line, Open,
  // the recent-file list and dropped files come here.
  Document* OpenDocumentFile(const QString& path);
  // The Open command: the file dialog, with the create prompt.
  void OpenCommand();

  // Made by the window factory: the window's close goes through the
  // document's guard from now on.
  void WindowMade(ChildWindow& child);

  // The Execute item's text and the View popup's list of views, for the
  // active document; run each time those popups open.
  void UpdateDocumentMenus();

  void ShowHelpContext(std::uint32_t context);
  // The help window, when it is open, in front and active.
  void BringHelpToFront();
  void ShowHelpIndex();

  // The answer tests and the exit give to the save-if-modified question:
  // false when the user cancels. Saves a modified document on Yes.
  bool SaveModified(Document& document);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ---- construction (main_window.cpp)
  void CreateActions();
  QAction* AddCommand(int id, const QString& text, const QString& prompt,
                      std::function<void()> run);
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void ShowDocumentMenus(bool shown);
  void RebuildViewList(Document* document);
  void RebuildRecentFiles();
  // What follows the active window, and the documents' signals.
  void ActiveChildChanged();
  void DocumentChanged(Document* document);
  void UpdateTitle();
  void UpdateExecuteText();
  void UpdateDocumentCommands();
  void FollowActiveEdit();
  void UpdateEditCommands();
  void RunningChanged(bool running);
  QPlainTextEdit* ActiveEdit() const;
  bool IsAccelerator(QKeyCombination key) const;
  ChildWindow* ChildWindowOf(QObject* object) const;
  void ContextHelpAt(ChildWindow& child, QWidget& clicked, QPoint position);

  // ---- commands (main_window_commands.cpp)
  void CloseRequested(ChildWindow& child);
  void RememberDocument(const QString& path);
  void CloseDocumentCommand();
  void ActivateAnyWindow();
  bool SaveDocument(Document& document);
  bool SaveDocumentAs(Document& document);
  void ChangeTemplateCommand();
  void ExecuteCommand();
  void ComputeExpressionCommand();
  void ConfigureCommand();
  void SaveContentsCommand();
  void ClearAllCommand();
  void MainInputCommand();
  void SmoothPicturesCommand();
  void ViewCommand(int n);
  void PrintCommand(bool preview);
  void PrintSetupCommand();
  void ExportPdfCommand();
  void FindCommand(bool replace);
  void FindNextCommand(SearchDirection direction);
  FindDialog& Finder();
  void ArrangeIconsCommand();
  void FullScreenCommand();
  void FollowInFullScreen();
  void ZoomCommand(int steps);
  void HelpCommand();
  void AboutCommand();
  void ExitCommand();
  void CloseHelp();
  HelpBrowser& Help();

  ShellPlatform& platform_;
  Workspace* workspace_ = nullptr;
  QMdiArea* mdiArea_;
  QMap<int, QAction*> actions_;
  QMenu* fileMenu_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  QList<QAction*> viewItems_;
  QList<QAction*> recentItems_;
  QAction* recentPlaceholder_ = nullptr;
  QAction* recentSeparator_ = nullptr;
  std::unique_ptr<RecentFiles> recentFiles_;
  std::unique_ptr<QPrinter> printer_;
  // A window of its own, with no parent: a box that is modal to this window
  // leaves it usable, so the page its Help button opens can be read.
  std::unique_ptr<HelpBrowser> helpBrowser_;
  QPointer<FindDialog> findDialog_;
  std::unique_ptr<FullScreenMode> fullScreen_;
  bool documentMenusShown_ = false;
  bool clipboardHasText_ = false;
  // The active edit's signals the edit commands follow.
  QList<QMetaObject::Connection> editConnections_;
};

}  // namespace varnel
