// The main window's commands: each finds the active document or view and
// hands the command to it, or to the workspace. The guards and messages are
// the document's and the view's own.
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include "documents/document.h"
#include "documents/workspace.h"
#include "platform/executable_directory.h"
#include "shell/about_dialog.h"
#include "shell/child_window.h"
#include "shell/command_ids.h"
#include "shell/file_names.h"
#include "shell/find_dialog.h"
#include "shell/full_screen_mode.h"
#include "shell/graphics_widget.h"
#include "shell/handout_export.h"
#include "shell/help_browser.h"
#include "shell/main_window.h"
#include "shell/recent_files.h"
#include "shell/shell_platform.h"
#include "shell/smooth_pictures_setting.h"
#include "shell/text_edit_control.h"
#include "shell/view_printing.h"
#include "views/graphics_view.h"
#include "views/text_view.h"

namespace varnel {

namespace {

const QString DOCUMENT_FILTER = "Varnel Files (*.vnl);;All Files (*)";
const QString TEMPLATE_FILTER = "Varnel Templates (*.tml);;All Files (*)";

// A name typed without extension gets the document's.
QString WithDocumentExtension(const QString& path) {
  return QFileInfo(path).suffix().isEmpty() ? path + ".vnl" : path;
}

}  // namespace

// ---- opening and closing

Document* MainWindow::OpenDocumentFile(const QString& path) {
  if (workspace_ == nullptr) return nullptr;
  Document* document = workspace_->OpenDocumentFile(WidgetToFileName(path), ActiveDocument());
  if (document != nullptr) RememberDocument(path);
  ActiveChildChanged();
  return document;
}

// The file dialog asks before it takes the name of a file that does not
// exist; the workspace then makes the new document's files.
void MainWindow::OpenCommand() {
  if (workspace_ == nullptr) return;
  QFileDialog dialog(this, "Open Equation");
  dialog.setNameFilters(DOCUMENT_FILTER.split(";;"));
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setDefaultSuffix("vnl");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().front();
  if (!QFileInfo::exists(path) &&
      QMessageBox::question(this, "Open Equation",
                            path + "\nThis file does not exist.\nDo you want to create it?") !=
          QMessageBox::Yes) {
    return;
  }
  if (workspace_->OpenOrCreateDocument(WidgetToFileName(path), ActiveDocument()) != nullptr) {
    RememberDocument(path);
  }
  ActiveChildChanged();
}

// Opened or saved: first in the recent-file list.
void MainWindow::RememberDocument(const QString& path) {
  recentFiles_->Add(path);
  RebuildRecentFiles();
}

void MainWindow::CloseRequested(ChildWindow& child) {
  Document* document = child.document;
  DocumentWindow* window = child.documentWindow;
  if (document == nullptr || window == nullptr || !document->CanCloseFrame()) return;
  // The last window takes its document with it, after the save question.
  if (document->Windows().size() == 1) {
    if (SaveModified(*document)) workspace_->CloseDocument(*document);
  } else {
    document->DetachWindow(*window);
  }
  ActivateAnyWindow();
  ActiveChildChanged();
}

void MainWindow::CloseDocumentCommand() {
  Document* document = ActiveDocument();
  if (document == nullptr || !document->CanClose() || !SaveModified(*document)) return;
  workspace_->CloseDocument(*document);
  ActivateAnyWindow();
  ActiveChildChanged();
}

// After a close the user works on in another window, as the desktop would
// put them there.
void MainWindow::ActivateAnyWindow() {
  if (ActiveDocument() != nullptr) return;
  for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder)) {
    if (DocumentChildOf(window) != nullptr) {
      mdiArea_->setActiveSubWindow(window);
      return;
    }
  }
}

bool MainWindow::SaveModified(Document& document) {
  if (!document.Modified()) return true;
  const auto answer = QMessageBox::warning(
      this, "Varnel", QString("Save Changes to %1?").arg(FileNameToWidget(document.Title())),
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Cancel) return false;
  return answer == QMessageBox::No || SaveDocument(document);
}

// ---- saving

bool MainWindow::SaveDocument(Document& document) {
  if (document.PathName().empty()) return SaveDocumentAs(document);
  if (!document.Save(document.PathName())) return false;
  RememberDocument(FileNameToWidget(document.PathName()));
  return true;
}

bool MainWindow::SaveDocumentAs(Document& document) {
  const QString path = QFileDialog::getSaveFileName(
      this, "Save As", FileNameToWidget(document.PathName()), DOCUMENT_FILTER);
  if (path.isEmpty()) return false;
  const QString named = WithDocumentExtension(path);
  if (!document.Save(WidgetToFileName(named))) return false;
  RememberDocument(named);
  ActiveChildChanged();
  return true;
}

// ---- the document's commands

void MainWindow::ChangeTemplateCommand() {
  Document* document = ActiveDocument();
  if (document == nullptr || !document->CanChangeTemplate()) return;
  QFileDialog dialog(this, "Choose template");
  dialog.setNameFilters(TEMPLATE_FILTER.split(";;"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDirectory(QFileInfo(FileNameToWidget(document->PathName())).absolutePath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  workspace_->ChangeTemplate(*document, WidgetToFileName(dialog.selectedFiles().front()));
  ActiveChildChanged();
}

void MainWindow::ExecuteCommand() {
  if (Document* document = ActiveDocument()) document->Execute();
}

void MainWindow::ClearAllCommand() {
  if (Document* document = ActiveDocument()) document->ClearAll();
}

void MainWindow::MainInputCommand() {
  if (Document* document = ActiveDocument()) document->ShowMainInputWindow();
}

// Kept for the next start too; every open picture is painted again in
// full, since a picture painted in one way cannot be continued in the
// other.
void MainWindow::SmoothPicturesCommand() {
  SetSmoothPictures(Action(ID_SMOOTH_PICTURES)->isChecked());
  QSettings settings;
  SaveSmoothPicturesSetting(settings);
  for (GraphicsWidget* widget : mdiArea_->findChildren<GraphicsWidget*>()) {
    widget->Invalidate(true);
  }
}

void MainWindow::ViewCommand(int n) {
  if (Document* document = ActiveDocument()) document->OpenViewWindow(n);
}

// ---- the view's commands

// The main input window too: its guard is every window's.
void MainWindow::ComputeExpressionCommand() {
  if (View* view = ActiveView()) view->ComputeExpression();
}

void MainWindow::ConfigureCommand() {
  if (View* view = ActiveView()) view->Configure();
}

void MainWindow::SaveContentsCommand() {
  DocumentWindow* window = ActiveDocumentWindow();
  if (auto* text = dynamic_cast<TextView*>(window)) text->SaveContents();
  if (auto* graphics = dynamic_cast<GraphicsView*>(window)) graphics->SaveContents();
}

void MainWindow::PrintCommand(bool preview) {
  View* view = ActiveView();
  if (view == nullptr) return;
  preview ? PreviewView(*view, *printer_, this) : PrintView(*view, *printer_, this);
}

void MainWindow::ExportPdfCommand() {
  if (Document* document = ActiveDocument()) ExportHandoutCommand(*document, this);
}

void MainWindow::PrintSetupCommand() {
  QPageSetupDialog dialog(printer_.get(), this);
  dialog.exec();
}

// ---- editing

void MainWindow::FindCommand(bool replace) {
  if (ActiveEdit() != nullptr) Finder().Open(replace);
}

// Before anything was searched for, F3 asks what to find, as Find does.
void MainWindow::FindNextCommand(SearchDirection direction) {
  if (ActiveEdit() == nullptr) return;
  if (Finder().Search().what.isEmpty()) {
    Finder().Open(false);
  } else {
    Finder().FindNext(direction);
  }
}

// The dialog is made when it is first asked for, and works on whichever
// text window is active; F3 and Shift+F3 work in it as well.
FindDialog& MainWindow::Finder() {
  if (findDialog_ == nullptr) {
    findDialog_ = new FindDialog([this] { return ActiveEdit(); }, this);
    findDialog_->addAction(Action(ID_EDIT_FIND_NEXT));
    findDialog_->addAction(Action(ID_EDIT_FIND_PREVIOUS));
    connect(findDialog_, &FindDialog::Reported, this, [this](const QString& message) {
      message.isEmpty() ? statusBar()->clearMessage() : statusBar()->showMessage(message);
    });
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] {
      if (findDialog_ != nullptr) findDialog_->TargetChanged();
    });
  }
  return *findDialog_;
}

// ---- windows

// Minimized windows line up along the bottom edge, left to right.
void MainWindow::ArrangeIconsCommand() {
  int x = 0;
  for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
    if (!child->isMinimized()) continue;
    child->move(x, mdiArea_->viewport()->height() - child->height());
    x += child->width();
  }
}

// The active window alone on the whole screen, or back again; F11 and Esc
// work while the menus are hidden, as every command's key does.
void MainWindow::FullScreenCommand() {
  if (fullScreen_->Active()) {
    fullScreen_->Leave();
  } else if (ChildWindow* child = ActiveChild(); child != nullptr && DocumentChildOf(child)) {
    fullScreen_->Enter(*child);
  }
  UpdateDocumentCommands();
}

// Another window chosen (Ctrl+F6, a program's DISPLAYVIEW) takes the screen
// in its place; with none left, full screen ends.
void MainWindow::FollowInFullScreen() {
  if (!fullScreen_->Active() || fullScreen_->Changing()) return;
  ChildWindow* child = ActiveChild();
  if (child != nullptr && DocumentChildOf(child)) {
    fullScreen_->Enter(*child);
  } else if (fullScreen_->Shown() == nullptr) {
    fullScreen_->Leave();
  }
  UpdateDocumentCommands();
}

void MainWindow::ZoomCommand(int steps) {
  auto* text = dynamic_cast<TextView*>(ActiveDocumentWindow());
  if (text == nullptr) return;
  if (auto* control = dynamic_cast<TextEditControl*>(&text->Edit())) control->Zoom(steps);
}

// ---- help and the application

void MainWindow::HelpCommand() {
  if (auto* text = dynamic_cast<TextView*>(ActiveDocumentWindow())) {
    text->ContextHelp();
  } else {
    ShowHelpIndex();
  }
}

// The help browser is made when help is first asked for; its pages are made
// from the help folder among the data files.
HelpBrowser& MainWindow::Help() {
  if (helpBrowser_ == nullptr) {
    helpBrowser_ =
        std::make_unique<HelpBrowser>(DataDirectory(platform_.ExecutableDirectory()) + "help/");
  }
  return *helpBrowser_;
}

void MainWindow::ShowHelpContext(std::uint32_t context) { Help().ShowContext(context); }

void MainWindow::ShowHelpIndex() { Help().ShowIndex(); }

void MainWindow::BringHelpToFront() {
  if (helpBrowser_ != nullptr && helpBrowser_->isVisible()) helpBrowser_->BringToFront();
}

void MainWindow::CloseHelp() {
  if (helpBrowser_ != nullptr) helpBrowser_->close();
}

void MainWindow::AboutCommand() { AboutDialog::Show(this); }

// The close request arrives at the window's close handling, which asks
// the same guard again: a program may have started in between.
void MainWindow::ExitCommand() {
  if (workspace_ != nullptr && !workspace_->CanQuit()) return;
  CloseHelp();
  QTimer::singleShot(0, this, &QWidget::close);
}

}  // namespace varnel
