/*
 * Builds the workbench's main window and keeps its menus, toolbar and title in step with the child
 * window the user is in. Each command is one QAction, stored by id in actions_ and shared by
 * menus, toolbar and keyboard, so enabling it once changes it everywhere. Commands look up the
 * active child, document or edit when they run, not when they are made. ActiveChildChanged is the
 * central refresh; document signals, the clipboard and the active edit trigger smaller ones. An
 * event filter on the application gives the window's accelerators and context help precedence over
 * the text windows.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>
#include <algorithm>

#include "documents/document.h"
#include "documents/workspace.h"
#include "shell/child_window.h"
#include "shell/child_window_content.h"
#include "shell/command_ids.h"
#include "shell/document_signals.h"
#include "shell/file_names.h"
#include "shell/full_screen_mode.h"
#include "shell/help_browser.h"
#include "shell/lock_key_indicators.h"
#include "shell/program_highlighter.h"
#include "shell/program_text.h"
#include "shell/recent_files.h"
#include "shell/shell_platform.h"
#include "shell/smooth_pictures_setting.h"
#include "shell/text_search.h"
#include "shell/toolbar_images.h"
#include "shell/window_cascade.h"
#include "shell/xkb_lock_keys.h"
#include "views/text_view.h"
#include "views/view.h"

namespace varnel {

MainWindow::MainWindow(ShellPlatform& platform)
    : platform_(platform),
      mdiArea_(new QMdiArea(this)),
      recentFiles_(std::make_unique<RecentFiles>()),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      fullScreen_(std::make_unique<FullScreenMode>(*this)) {
  setWindowTitle("Varnel");
  setAcceptDrops(true);
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea_);
  // The actions come first: the menus and the toolbar fetch them by id. The refresh at the end of
  // the constructor needs all of these parts.
  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { ActiveChildChanged(); });
  // Asking the clipboard may wait for another program: it is asked only
  // when its contents change.
  QClipboard* clipboard = QApplication::clipboard();
  // Keeps the answer in clipboardHasText_, which UpdateEditCommands reads on every change of
  // selection. It is called once by hand below, as no signal tells of what the clipboard already
  // holds.
  const auto clipboardChanged = [this, clipboard] {
    clipboardHasText_ = clipboard->mimeData() != nullptr && clipboard->mimeData()->hasText();
    UpdateEditCommands();
  };
  connect(clipboard, &QClipboard::dataChanged, this, clipboardChanged);
  clipboardChanged();
  // The accelerators come before what a text window would make of the
  // same keys: Ctrl+A clears all views, it does not select the text.
  qApp->installEventFilter(this);
  ActiveChildChanged();
}

// The area tells of activations while its windows are taken down with it;
// by then this window is no longer one to tell.
MainWindow::~MainWindow() {
  // Otherwise events sent while the window's parts are destroyed would still reach eventFilter.
  qApp->removeEventFilter(this);
  mdiArea_->disconnect(this);
}

// The window follows the documents through their signals; the workspace
// goes before this window.
void MainWindow::SetWorkspace(Workspace& workspace) {
  workspace_ = &workspace;
  // A child of this window, so it lives until the window goes; the workspace, which holds it as
  // its observer, must be gone by then.
  auto* documents = new DocumentSignals(this);
  workspace.SetObserver(documents);
  // Shared by three signals, since DocumentChanged refreshes both title and Execute item whichever
  // of them changed.
  const auto changed = [this](Document* document) { DocumentChanged(document); };
  connect(documents, &DocumentSignals::executingChanged, this, changed);
  connect(documents, &DocumentSignals::modifiedChanged, this, changed);
  connect(documents, &DocumentSignals::titleChanged, this, changed);
  // The window the user is in may belong to a document only now: a new
  // window is active before its view is attached.
  connect(documents, &DocumentSignals::windowsChanged, this, [this] { ActiveChildChanged(); });
  connect(documents, &DocumentSignals::runningChanged, this,
          [this](bool running) { RunningChanged(running); });
}

// ---- the active window

ChildWindow* MainWindow::ActiveChild() const {
  // currentSubWindow still answers while the main window itself is inactive, as when a dialog is
  // open. The cast gives null for no window and for one of another kind.
  return qobject_cast<ChildWindow*>(mdiArea_->currentSubWindow());
}

DocumentWindow* MainWindow::ActiveDocumentWindow() const {
  ChildWindow* child = ActiveChild();
  return child == nullptr ? nullptr : child->documentWindow;
}

Document* MainWindow::ActiveDocument() const {
  ChildWindow* child = ActiveChild();
  // A child has a document here only once its document window is attached; before that the window
  // counts as having none.
  return child == nullptr || child->documentWindow == nullptr ? nullptr : child->document;
}

// Null both without a document window and for a document window that is no View.
View* MainWindow::ActiveView() const { return dynamic_cast<View*>(ActiveDocumentWindow()); }

QPlainTextEdit* MainWindow::ActiveEdit() const {
  ChildWindow* child = ActiveChild();
  return child == nullptr ? nullptr : TextEditOf(*child);
}

void MainWindow::WindowMade(ChildWindow& child) {
  // The child does not decide about its own closing; the request comes here.
  child.onCloseRequest = [this](ChildWindow& closing) { CloseRequested(closing); };
  // The main input is program text, and is coloured as such; the document
  // numbers the window only after it is made.
  QTimer::singleShot(0, &child, [&child] {
    // Runs from the event loop, once the document is done making the window. The child is the
    // timer's context object, so if it is destroyed first the call is dropped and the reference is
    // never used.
    QPlainTextEdit* edit = TextEditOf(child);
    if (edit != nullptr && child.documentWindow != nullptr && child.documentWindow->IsMainInput()) {
      ProgramHighlighter::Attach(*edit);
    }
  });
}

// ---- actions, menus, toolbar, status bar

QAction* MainWindow::AddCommand(int id, const QString& text, const QString& prompt,
                                std::function<void()> run) {
  // Registers one command. The id is kept both as the action's data and as its key in actions_,
  // and the prompt serves the status bar as well as What's This help.
  auto* action = new QAction(text, this);
  action->setData(id);
  action->setStatusTip(prompt);
  action->setWhatsThis(prompt);
  connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
  actions_.insert(id, action);
  // Accelerators work without their menu item too (Ctrl+N has none).
  addAction(action);
  return action;
}

void MainWindow::CreateActions() {
  using QKS = QKeySequence;
  // File
  AddCommand(ID_FILE_NEW, "&New", "Create a new document", [this] {
    OpenCommand();
  })->setShortcut(QKS("Ctrl+N"));
  AddCommand(ID_FILE_OPEN, "&Open...", "Open an existing document", [this] {
    OpenCommand();
  })->setShortcut(QKS("Ctrl+O"));
  AddCommand(ID_FILE_CLOSE, "&Close", "Close the active document",
             [this] { CloseDocumentCommand(); });
  AddCommand(ID_FILE_SAVE, "&Save", "Save the active document", [this] {
    // Without an active document nothing happens, so the command stays harmless even where its
    // action has not been disabled yet.
    if (Document* document = ActiveDocument()) SaveDocument(*document);
  })->setShortcut(QKS("Ctrl+S"));
  AddCommand(ID_FILE_SAVE_AS, "Save &As...", "Save the active document with a new name", [this] {
    if (Document* document = ActiveDocument()) SaveDocumentAs(*document);
  });
  AddCommand(ID_CHANGE_TEMPLATE, "Change &Template",
             "Change the template used with the actual ducument",
             [this] { ChangeTemplateCommand(); });
  AddCommand(ID_EXECUTE, "&Execute", "Execute template with the given input", [this] {
    ExecuteCommand();
  })->setShortcut(QKS("Ctrl+E"));
  AddCommand(ID_COMPUTE_EXPRESSION, "Co&mpute Expression",
             "Execute a program (for checking programming enviroment state)",
             [this] { ComputeExpressionCommand(); })
      ->setShortcut(QKS("Ctrl+M"));
  AddCommand(ID_FILE_PRINT, "&Print...", "Print the active document", [this] {
    PrintCommand(false);
  })->setShortcut(QKS("Ctrl+P"));
  AddCommand(ID_FILE_PRINT_PREVIEW, "Print Pre&view", "Display full pages",
             [this] { PrintCommand(true); });
  AddCommand(ID_FILE_EXPORT_PDF, "Export P&DF...",
             "Write the main input and every window of the active document to one PDF file",
             [this] { ExportPdfCommand(); });
  AddCommand(ID_FILE_PRINT_SETUP, "P&rint Setup...", "Change the printer and printing options",
             [this] { PrintSetupCommand(); });
  AddCommand(ID_APP_EXIT, "E&xit", "Quit the application; prompts to save documents",
             [this] { ExitCommand(); });
  // Edit
  const auto onEdit = [this](void (QPlainTextEdit::*call)()) {
    // Turns a slot of QPlainTextEdit into a command: the edit is looked up at each call, so one
    // action serves whichever text window is active, and does nothing in other windows.
    return [this, call] {
      if (QPlainTextEdit* edit = ActiveEdit()) (edit->*call)();
    };
  };
  AddCommand(ID_EDIT_UNDO, "&Undo", "Undo the last action", onEdit(&QPlainTextEdit::undo))
      ->setShortcuts({QKS("Ctrl+Z"), QKS("Alt+Backspace")});
  AddCommand(ID_EDIT_CUT, "Cu&t", "Cut the selection and put it on the Clipboard",
             onEdit(&QPlainTextEdit::cut))
      ->setShortcuts({QKS("Ctrl+X"), QKS("Shift+Del")});
  AddCommand(ID_EDIT_COPY, "&Copy", "Copy the selection and put it on the Clipboard",
             onEdit(&QPlainTextEdit::copy))
      ->setShortcuts({QKS("Ctrl+C"), QKS("Ctrl+Ins")});
  AddCommand(ID_EDIT_PASTE, "&Paste", "Insert Clipboard contents", onEdit(&QPlainTextEdit::paste))
      ->setShortcuts({QKS("Ctrl+V"), QKS("Shift+Ins")});
  AddCommand(ID_EDIT_SELECT_ALL, "Select &All", "Select the entire document",
             onEdit(&QPlainTextEdit::selectAll));
  AddCommand(ID_EDIT_FIND, "&Find", "Find the specified text", [this] {
    FindCommand(false);
  })->setShortcut(QKS("Alt+F3"));
  // Alt+F4 closes the window on most desktops before the window sees it:
  // the menu shows Ctrl+H, the key desktop editors give Replace.
  AddCommand(ID_EDIT_REPLACE, "R&eplace", "Replace specific text with different text", [this] {
    FindCommand(true);
  })->setShortcuts({QKS("Ctrl+H"), QKS("Alt+F4")});
  AddCommand(ID_EDIT_FIND_NEXT, "Find &Next", "Find the next occurrence of the text", [this] {
    FindNextCommand(SearchDirection::Forward);
  })->setShortcut(QKS("F3"));
  AddCommand(ID_EDIT_FIND_PREVIOUS, "Find Pre&vious", "Find the previous occurrence of the text",
             [this] { FindNextCommand(SearchDirection::Backward); })
      ->setShortcut(QKS("Shift+F3"));
  // View
  AddCommand(ID_VIEW_TOOLBAR, "&Toolbar", "Show or hide the toolbar", [] {})->setCheckable(true);
  // The command itself is empty: the check mark does the work, through the toggled signal
  // connected in CreateStatusBar. The toolbar's command is built the same way.
  AddCommand(ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar", [] {
  })->setCheckable(true);
  QAction* smooth =
      AddCommand(ID_SMOOTH_PICTURES, "Smooth &Pictures",
                 "Draw pictures with smooth edges, or with the exact pixels of the bitmap export",
                 [this] { SmoothPicturesCommand(); });
  smooth->setCheckable(true);
  // setChecked emits toggled but not triggered, so setting the starting state does not run
  // SmoothPicturesCommand.
  smooth->setChecked(SmoothPictures());
  AddCommand(ID_SAVE_CONTENTS, "Sa&ve Contents", "Save the contents of the active view",
             [this] { SaveContentsCommand(); });
  AddCommand(ID_CLEAR_ALL, "Clear &All", "Delete the contents of all the views", [this] {
    ClearAllCommand();
  })->setShortcut(QKS("Ctrl+A"));
  AddCommand(ID_CONFIGURE, "Con&figure", "Setting up a view", [this] {
    ConfigureCommand();
  })->setShortcut(QKS("Ctrl+F"));
  AddCommand(ID_MAIN_INPUT, "&Main Input", "Enter main input", [this] { MainInputCommand(); });
  AddCommand(ID_VIEW_FULL_SCREEN, "F&ull Screen",
             "Show the active window alone on the whole screen", [this] { FullScreenCommand(); })
      ->setShortcut(QKS("F11"));
  AddCommand(ID_LEAVE_FULL_SCREEN, "Leave Full Screen", "Show the main window again", [this] {
    // Tested here as well as by disabling the action, so that Esc can never start full screen.
    if (fullScreen_->Active()) FullScreenCommand();
  })->setShortcut(QKS("Esc"));
  AddCommand(ID_ZOOM_IN, "Zoom &In", "Enlarge the text of the active window", [this] {
    // The argument is a direction: 1 enlarges, -1 shrinks and 0 goes back to the normal size.
    // Ctrl+= is there because on many keyboards plus is the shifted equals key.
    ZoomCommand(1);
  })->setShortcuts({QKS("Ctrl++"), QKS("Ctrl+=")});
  AddCommand(ID_ZOOM_OUT, "Zoom &Out", "Shrink the text of the active window", [this] {
    ZoomCommand(-1);
  })->setShortcut(QKS("Ctrl+-"));
  AddCommand(ID_ZOOM_RESET, "&Normal Size", "Show the text of the active window at its own size",
             [this] { ZoomCommand(0); })
      ->setShortcut(QKS("Ctrl+0"));
  // Window
  AddCommand(ID_WINDOW_CASCADE, "&Cascade", "Arrange windows so they overlap",
             [this] { CascadeWindows(*mdiArea_); });
  AddCommand(ID_WINDOW_TILE, "&Tile", "Arrange windows as non-overlapping tiles",
             [this] { mdiArea_->tileSubWindows(); });
  AddCommand(ID_WINDOW_ARRANGE, "&Arrange Icons", "Arrange icons at the bottom of the window",
             [this] { ArrangeIconsCommand(); });
  AddCommand(ID_NEXT_PANE, "Next Pane", "Switch to the next window pane", [this] {
    mdiArea_->activateNextSubWindow();
  })->setShortcut(QKS("F6"));
  AddCommand(ID_PREV_PANE, "Previous Pane", "Switch back to the previous window pane", [this] {
    mdiArea_->activatePreviousSubWindow();
  })->setShortcut(QKS("Shift+F6"));
  // Help
  AddCommand(ID_HELP_INDEX, "&Index", "List Help topics", [this] { ShowHelpIndex(); });
  AddCommand(ID_HELP_USING, "&Using Help", "Display instructions about how to use help",
             [this] { Help().ShowUsingHelp(); });
  AddCommand(ID_APP_ABOUT, "&About Varnel...",
             "Display program information, version number and copyright",
             [this] { AboutCommand(); });
  AddCommand(ID_HELP, "Help", "Display help for the current task or command", [this] {
    HelpCommand();
  })->setShortcut(QKS("F1"));
  AddCommand(ID_CONTEXT_HELP, "Context Help",
             "Display help for clicked on buttons, menus and windows",
             [] { QWhatsThis::enterWhatsThisMode(); })
      ->setShortcut(QKS("Shift+F1"));
}

void MainWindow::CreateMenus() {
  // File and View are left empty here and filled by ShowDocumentMenus, as their contents depend on
  // whether a document window exists. Edit, Window and Help are filled once.
  fileMenu_ = menuBar()->addMenu("&File");
  // Refreshed just before the menu opens, so that the Execute text and the list of views are
  // current when the user sees them.
  connect(fileMenu_, &QMenu::aboutToShow, this, [this] { UpdateDocumentMenus(); });
  editMenu_ = menuBar()->addMenu("&Edit");
  editMenu_->addAction(Action(ID_EDIT_UNDO));
  editMenu_->addSeparator();
  for (int id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_SELECT_ALL}) {
    editMenu_->addAction(Action(id));
  }
  editMenu_->addSeparator();
  for (int id : {ID_EDIT_FIND, ID_EDIT_REPLACE, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS}) {
    editMenu_->addAction(Action(id));
  }
  viewMenu_ = menuBar()->addMenu("&View");
  connect(viewMenu_, &QMenu::aboutToShow, this, [this] { UpdateDocumentMenus(); });
  windowMenu_ = menuBar()->addMenu("&Window");
  for (int id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE, ID_WINDOW_ARRANGE}) {
    windowMenu_->addAction(Action(id));
  }
  QMenu* help = menuBar()->addMenu("&Help");
  help->addAction(Action(ID_HELP_INDEX));
  help->addAction(Action(ID_HELP_USING));
  help->addSeparator();
  help->addAction(Action(ID_APP_ABOUT));
  // Set opposite to the argument below, or ShowDocumentMenus would take the menus as already built
  // and return at once.
  documentMenusShown_ = false;
  ShowDocumentMenus(true);
}

// The menus of a document window, or, without one, only what needs no
// document: Open, Print Setup, the recent files and Exit; Toolbar and
// Status Bar; Help.
void MainWindow::ShowDocumentMenus(bool shown) {
  // Called at every change of the active window; rebuilding only on a real change spares the menus
  // and the items in them.
  if (shown == documentMenusShown_) return;
  documentMenusShown_ = shown;
  // The lists are emptied first because clear() on the menus deletes the items they own, and the
  // pointers would dangle. The shared command actions belong to the main window and are only taken
  // out.
  viewItems_.clear();
  recentItems_.clear();
  fileMenu_->clear();
  fileMenu_->addAction(Action(ID_FILE_OPEN));
  if (shown) {
    for (int id : {ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_CHANGE_TEMPLATE, ID_EXECUTE,
                   ID_COMPUTE_EXPRESSION}) {
      fileMenu_->addAction(Action(id));
    }
  }
  fileMenu_->addSeparator();
  if (shown) {
    fileMenu_->addAction(Action(ID_FILE_PRINT));
    fileMenu_->addAction(Action(ID_FILE_PRINT_PREVIEW));
    fileMenu_->addAction(Action(ID_FILE_EXPORT_PDF));
  }
  fileMenu_->addAction(Action(ID_FILE_PRINT_SETUP));
  fileMenu_->addSeparator();
  // Stands in for the recent files while there are none; RebuildRecentFiles shows and hides it.
  recentPlaceholder_ = fileMenu_->addAction("Recent File");
  recentPlaceholder_->setEnabled(false);
  // The place marker for the recent files, which are inserted in front of it. Both must exist
  // before RebuildRecentFiles runs.
  recentSeparator_ = fileMenu_->addSeparator();
  fileMenu_->addAction(Action(ID_APP_EXIT));
  RebuildRecentFiles();

  // The template views are not listed here; UpdateDocumentMenus adds them when a menu is about to
  // open.
  viewMenu_->clear();
  viewMenu_->addAction(Action(ID_VIEW_TOOLBAR));
  viewMenu_->addAction(Action(ID_VIEW_STATUS_BAR));
  viewMenu_->addAction(Action(ID_SMOOTH_PICTURES));
  if (shown) {
    for (int id : {ID_SAVE_CONTENTS, ID_CLEAR_ALL, ID_CONFIGURE}) viewMenu_->addAction(Action(id));
    viewMenu_->addSeparator();
    for (int id : {ID_VIEW_FULL_SCREEN, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_RESET}) {
      viewMenu_->addAction(Action(id));
    }
    viewMenu_->addSeparator();
    viewMenu_->addAction(Action(ID_MAIN_INPUT));
  }
  // Edit and Window keep their contents and only disappear from the menu bar.
  editMenu_->menuAction()->setVisible(shown);
  windowMenu_->menuAction()->setVisible(shown);
}

void MainWindow::CreateToolBar() {
  const std::pair<int, ToolbarImage> images[] = {
      {ID_FILE_OPEN, ToolbarImage::Open},
      {ID_FILE_SAVE, ToolbarImage::Save},
      {ID_EXECUTE, ToolbarImage::ExecuteIdle},
      {ID_COMPUTE_EXPRESSION, ToolbarImage::ComputeExpression},
      {ID_CONFIGURE, ToolbarImage::Configure},
      {ID_CLEAR_ALL, ToolbarImage::ClearAll},
      {ID_EDIT_CUT, ToolbarImage::Cut},
      {ID_EDIT_COPY, ToolbarImage::Copy},
      {ID_EDIT_PASTE, ToolbarImage::Paste},
      {ID_FILE_PRINT, ToolbarImage::Print},
      {ID_APP_ABOUT, ToolbarImage::About},
      {ID_CONTEXT_HELP, ToolbarImage::ContextHelp},
  };
  // The icon belongs to the shared action, so the menu items get it too.
  for (const auto& [id, image] : images) Action(id)->setIcon(ToolbarIcon(image));
  QToolBar* tools = addToolBar("Toolbar");
  tools->setObjectName("Toolbar");
  tools->setMovable(false);
  tools->setIconSize(TOOLBAR_IMAGE_SIZE);
  // A 0 stands for a separator. The list must have a single element type, so the ids are written
  // as int beside it.
  for (int id :
       {int{ID_FILE_OPEN}, int{ID_FILE_SAVE}, int{ID_EXECUTE}, int{ID_COMPUTE_EXPRESSION},
        int{ID_CONFIGURE}, int{ID_CLEAR_ALL}, 0, int{ID_EDIT_CUT}, int{ID_EDIT_COPY},
        int{ID_EDIT_PASTE}, 0, int{ID_FILE_PRINT}, int{ID_APP_ABOUT}, int{ID_CONTEXT_HELP}}) {
    if (id == 0) {
      tools->addSeparator();
    } else {
      tools->addAction(Action(id));
    }
  }
  QAction* shown = Action(ID_VIEW_TOOLBAR);
  shown->setChecked(true);
  // Connected both ways, because the bar can also be hidden without its command, as full screen
  // does; the check mark then follows. This does not go round in circles: setChecked emits nothing
  // when the state is unchanged.
  connect(shown, &QAction::toggled, tools, &QToolBar::setVisible);
  connect(tools, &QToolBar::visibilityChanged, shown, &QAction::setChecked);
}

void MainWindow::CreateStatusBar() {
  // The idle text is a normal widget: a command's prompt covers it while
  // the pointer is on the command, as a temporary message does.
  statusBar()->addWidget(new QLabel("For Help, press F1"), 1);
  // The lock-key panes belong to the status bar; where the platform cannot
  // tell the locks there are none.
  new LockKeyIndicators(*statusBar(), PlatformLockKeys());
  QAction* shown = Action(ID_VIEW_STATUS_BAR);
  shown->setChecked(true);
  connect(shown, &QAction::toggled, statusBar(), &QStatusBar::setVisible);
}

void MainWindow::UpdateDocumentMenus() {
  Document* document = ActiveDocument();
  // Without an active document the menus stay as they are; ActiveChildChanged has already set the
  // Execute text.
  if (document == nullptr) return;
  UpdateExecuteText();
  RebuildViewList(document);
}

// Every template view by its title, after Main Input; each opens a new
// window on its view. A template may have more than ten views: all of
// them are listed, each with its own command.
void MainWindow::RebuildViewList(Document* document) {
  // These items are made anew each time, unlike the shared commands, so they are deleted as well
  // as removed.
  for (QAction* item : viewItems_) {
    viewMenu_->removeAction(item);
    delete item;
  }
  viewItems_.clear();
  if (document == nullptr) return;
  for (std::size_t i = 0; i < document->viewDescriptors.size(); ++i) {
    auto* item = new QAction(Latin1ToWidget(document->viewDescriptors[i].title), viewMenu_);
    // Copied into the command, so each item keeps its own index: the third view has n = 2, the id
    // ID_VIEW_FIRST + 2, and calls ViewCommand(2). The index refers to viewDescriptors as it was
    // when the menu opened.
    const int n = static_cast<int>(i);
    item->setData(ID_VIEW_FIRST + n);
    connect(item, &QAction::triggered, this, [this, n] { ViewCommand(n); });
    viewMenu_->addAction(item);
    viewItems_.append(item);
  }
}

void MainWindow::RebuildRecentFiles() {
  // Deleting at once is possible only because the items' commands are queued: none of them is
  // still emitting its signal when this runs.
  for (QAction* item : recentItems_) {
    fileMenu_->removeAction(item);
    delete item;
  }
  recentItems_.clear();
  const QStringList files = recentFiles_->Files();
  recentPlaceholder_->setVisible(files.isEmpty());
  for (int i = 0; i < files.size(); ++i) {
    const QString& path = files[i];
    // The first file reads "&1" and its path, so the digit is its menu key. The path is filled in
    // last, so a percent sign in it is not taken for a place marker.
    auto* item = new QAction(QString("&%1 %2").arg(i + 1).arg(path), fileMenu_);
    item->setData(ID_FILE_MRU_FIRST + i);
    item->setStatusTip("Open this document");
    // Queued: opening rebuilds the menu, and with it this item.
    connect(
        item, &QAction::triggered, this,
        [this, path] {
          // A file that could not be opened leaves the list, so it is not offered again. The
          // lambda holds its own copy of the path, since the item and the list are gone by then.
          if (OpenDocumentFile(path) == nullptr) {
            recentFiles_->Remove(path);
            RebuildRecentFiles();
          }
        },
        Qt::QueuedConnection);
    // Inserting each one before the same separator keeps them in the order of the list.
    fileMenu_->insertAction(recentSeparator_, item);
    recentItems_.append(item);
  }
}

void MainWindow::ActiveChildChanged() {
  const auto windows = mdiArea_->subWindowList();
  // Document menus depend on there being a document window at all, not on the active one; the
  // commands in them are enabled by the active document further down.
  ShowDocumentMenus(std::any_of(windows.begin(), windows.end(), DocumentChildOf));
  UpdateTitle();
  UpdateExecuteText();
  UpdateDocumentCommands();
  // Also updates the Edit commands, so they need no call of their own here.
  FollowActiveEdit();
  FollowInFullScreen();
}

// Only the active document's changes show: in the title and the Execute
// item.
void MainWindow::DocumentChanged(Document* document) {
  // Nothing is lost by ignoring the others: ActiveChildChanged reads title and state afresh when
  // one of them becomes active.
  if (document != ActiveDocument()) return;
  UpdateTitle();
  UpdateExecuteText();
}

// The desktop's mark of unsaved changes ("[*]") follows the active
// document's modified flag. A "[*]" in the file's own name is doubled, which
// Qt shows as it stands.
void MainWindow::UpdateTitle() {
  Document* document = ActiveDocument();
  if (document == nullptr) {
    setWindowTitle("Varnel");
    setWindowModified(false);
    return;
  }
  QString name = FileNameToWidget(document->Title());
  // A file named "a[*]" gives "a[*][*][*]" in the title: Qt shows the first pair as "[*]" and
  // takes the last one as the place of the mark.
  name.replace("[*]", "[*][*]");
  setWindowTitle("Varnel - " + name + "[*]");
  // Set after the title, which must contain the "[*]" for the mark to have a place.
  setWindowModified(document->Modified());
}

// The Execute item tells whether the active document is running.
void MainWindow::UpdateExecuteText() {
  const Document* document = ActiveDocument();
  // A missing document counts as not running, so the item falls back to its plain text.
  const bool running = document != nullptr && document->Executing();
  Action(ID_EXECUTE)->setText(running ? "Stop &Execution" : "&Execute");
}

void MainWindow::UpdateDocumentCommands() {
  // A rule for all these commands at once. Whether a command makes sense for the kind of window or
  // the document's state is not decided here.
  const bool hasDocument = ActiveDocument() != nullptr;
  for (int id : {ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_CHANGE_TEMPLATE, ID_EXECUTE,
                 ID_COMPUTE_EXPRESSION, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_EXPORT_PDF,
                 ID_SAVE_CONTENTS, ID_CLEAR_ALL, ID_CONFIGURE, ID_MAIN_INPUT, ID_VIEW_FULL_SCREEN}) {
    Action(id)->setEnabled(hasDocument);
  }
  // Zoom works on text, so it depends on an active edit; a graphics window has a document but no
  // zoom.
  const bool textWindow = ActiveEdit() != nullptr;
  for (int id : {ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_RESET}) Action(id)->setEnabled(textWindow);
  // Esc is the key of no other command: it is taken only in full screen.
  Action(ID_LEAVE_FULL_SCREEN)->setEnabled(fullScreen_->Active());
}

// Undo, Cut and Copy follow the active edit's own signals.
void MainWindow::FollowActiveEdit() {
  // Without this each activation would add another pair of connections, and edits left behind
  // would go on causing updates. Disconnecting one whose edit is already destroyed does no harm.
  for (const QMetaObject::Connection& connection : std::as_const(editConnections_)) {
    disconnect(connection);
  }
  editConnections_.clear();
  if (QPlainTextEdit* edit = ActiveEdit()) {
    const auto update = [this] { UpdateEditCommands(); };
    editConnections_ = {connect(edit, &QPlainTextEdit::undoAvailable, this, update),
                        connect(edit, &QPlainTextEdit::copyAvailable, this, update)};
  }
  // The signals tell only of later changes, so the present state of the new edit is read once
  // here.
  UpdateEditCommands();
}

void MainWindow::UpdateEditCommands() {
  QPlainTextEdit* edit = ActiveEdit();
  // Cut needs a writable edit and a selection, Copy only a selection. In a read-only edit with
  // text selected, Copy is therefore the only one of Undo, Cut, Copy and Paste left enabled.
  const bool editable = edit != nullptr && !edit->isReadOnly();
  const bool selected = edit != nullptr && edit->textCursor().hasSelection();
  // The test of editable comes first and also rules out a null edit, so the pointer is used only
  // when there is one.
  Action(ID_EDIT_UNDO)->setEnabled(editable && edit->document()->isUndoAvailable());
  Action(ID_EDIT_CUT)->setEnabled(editable && selected);
  Action(ID_EDIT_COPY)->setEnabled(selected);
  Action(ID_EDIT_PASTE)->setEnabled(editable && clipboardHasText_);
  for (int id : {ID_EDIT_SELECT_ALL, ID_EDIT_FIND, ID_EDIT_REPLACE, ID_EDIT_FIND_NEXT,
                 ID_EDIT_FIND_PREVIOUS}) {
    Action(id)->setEnabled(edit != nullptr);
  }
}

// The signal on the toolbar is red while any document runs a program.
void MainWindow::RunningChanged(bool running) { Action(ID_EXECUTE)->setIcon(ExecuteIcon(running)); }

// ---- the window's own events

void MainWindow::closeEvent(QCloseEvent* event) {
  // Asked before anything else, so that a refusal leaves the help window open and puts no question
  // about saving.
  if (workspace_ != nullptr && !workspace_->CanQuit()) {
    event->ignore();
    return;
  }
  // The help browser is a window of its own and would otherwise stay open after this one.
  CloseHelp();
  if (workspace_ != nullptr) {
    // Newest first, as the framework asks; a cancel keeps everything open.
    for (const auto& document : workspace_->Documents()) {
      // All documents are asked about before the first is closed. With three open and a cancel at
      // the third, the first two may have been saved, but none is gone.
      if (!SaveModified(*document)) {
        event->ignore();
        return;
      }
    }
    // The list is read again each time round, because CloseDocument changes it; iterating over it
    // would not survive that. The loop ends only if each call takes its document out.
    while (!workspace_->Documents().empty()) {
      workspace_->CloseDocument(*workspace_->Documents().back());
    }
  }
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Accepts a drag with any link; dropEvent sorts out which of them are files.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  for (const QUrl& url : urls) {
    // Links that are not local files are passed over. Each file is opened on its own, so one that
    // fails does not stop the rest.
    if (url.isLocalFile()) OpenDocumentFile(url.toLocalFile());
  }
}

// Installed on the application, so it sees the events of every object, dialogs and the help window
// included. Each case must therefore check that the object lies in a document window before it
// takes the event.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    // Qt sends this to the focused widget before it looks for a shortcut; a widget that accepts it
    // keeps the key for itself. Returning true hides the event from the edit.
    case QEvent::ShortcutOverride:
      // Not taken by the edit: the shortcut goes to the window's command.
      if (qobject_cast<QPlainTextEdit*>(watched) != nullptr && ChildWindowOf(watched) != nullptr &&
          IsAccelerator(static_cast<QKeyEvent*>(event)->keyCombination())) {
        return true;
      }
      break;
    case QEvent::QueryWhatsThis:
      // In context help mode every document window can be clicked on.
      if (ChildWindowOf(watched) != nullptr) {
        // Accepting tells Qt that there is help here, so that a click then sends the WhatsThis
        // event handled below.
        event->accept();
        return true;
      }
      break;
    case QEvent::WhatsThis:
      if (ChildWindow* child = ChildWindowOf(watched)) {
        // The position is relative to the widget clicked, so that widget is handed on together
        // with it.
        ContextHelpAt(*child, *static_cast<QWidget*>(watched),
                      static_cast<QHelpEvent*>(event)->pos());
        return true;
      }
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::IsAccelerator(QKeyCombination key) const {
  const QKeySequence pressed(key);
  // Disabled commands count too: Ctrl+X without a selection is still kept from the edit. The
  // comparison is exact, with modifiers, so each alternative key must be listed among an action's
  // shortcuts.
  for (QAction* action : std::as_const(actions_)) {
    for (const QKeySequence& shortcut : action->shortcuts()) {
      if (shortcut == pressed) return true;
    }
  }
  return false;
}

// The document window a widget of this main window belongs to, if any.
ChildWindow* MainWindow::ChildWindowOf(QObject* object) const {
  // Climbs from the object through its parents and stops at the first child window or at this
  // window. An object outside this window, such as one in the help browser, runs out of parents
  // and gives null.
  for (QObject* at = object; at != nullptr && at != this; at = at->parent()) {
    if (auto* child = qobject_cast<ChildWindow*>(at)) {
      // A child without a document window is treated as none, as is one that is not inside this
      // main window.
      return child->documentWindow != nullptr && isAncestorOf(child) ? child : nullptr;
    }
  }
  return nullptr;
}

// Context help clicked on a document window: in a text window the page of
// the function under the pointer, as F1 gives it for the caret; elsewhere
// the index.
void MainWindow::ContextHelpAt(ChildWindow& child, QWidget& clicked, QPoint position) {
  // The clicked window becomes the active one first, so that what follows applies to it and not to
  // the window used before.
  mdiArea_->setActiveSubWindow(&child);
  QPlainTextEdit* edit = TextEditOf(child);
  auto* text = dynamic_cast<TextView*>(child.documentWindow);
  // Only the viewport will do: cursorForPosition below expects its coordinates. A click on a
  // scroll bar or the frame goes to the index.
  if (edit == nullptr || text == nullptr || &clicked != edit->viewport()) {
    ShowHelpIndex();
    return;
  }
  // ContextHelp takes no position, so the caret is moved to the click first; a selection in the
  // edit is lost by this.
  edit->setTextCursor(edit->cursorForPosition(position));
  text->ContextHelp();
}

}  // namespace varnel
