/*
 * Builds the shell's parts in member order, handing later ones references to earlier ones, then
 * ties them together with callbacks and opens the first document. The order in which the members
 * are declared is therefore part of the logic, and the destructor takes the dependent parts down
 * in reverse.
 */
#include "shell/workbench.h"

#include <QTimer>

#include "documents/workspace.h"
#include "shell/dialog_popup_closer.h"
#include "shell/file_names.h"
#include "shell/main_window.h"
#include "shell/qt_window_system.h"
#include "views/view_functions.h"

namespace varnel {

Workbench::Workbench(std::string executableDirectory, std::string commandLine)
    : platform_(std::move(executableDirectory), std::move(commandLine)),
      popupCloser_(std::make_unique<DialogPopupCloser>()),
      mainWindow_(std::make_unique<MainWindow>(platform_)),
      windows_(std::make_unique<QtWindowSystem>(mainWindow_->MdiArea())),
      factory_(std::make_unique<ShellWindowFactory>(*windows_)),
      workspace_(std::make_unique<Workspace>(platform_, *factory_)) {
  RegisterViewFunctions();
  platform_.SetDialogParent(mainWindow_.get());
  // The callbacks look mainWindow_ up when they are called, not when they are set.
  platform_.SetHelpViewer([this](std::uint32_t context) { mainWindow_->ShowHelpContext(context); },
                          [this] { mainWindow_->BringHelpToFront(); });
  factory_->onWindowMade = [this](ChildWindow& child) { mainWindow_->WindowMade(child); };
  mainWindow_->SetWorkspace(*workspace_);
}

Workbench::~Workbench() {
  workspace_.reset();
  factory_.reset();
  windows_.reset();
  mainWindow_.reset();
}

void Workbench::Start() {
  mainWindow_->showMaximized();
  const std::string& path = platform_.CommandLine();
  // The timer has the main window as its context, so it is dropped if that window is destroyed
  // before the event loop runs.
  if (path.empty()) {
    // The window is painted first, then asks for a document.
    QTimer::singleShot(0, mainWindow_.get(), [this] { mainWindow_->OpenCommand(); });
  } else {
    mainWindow_->OpenDocumentFile(FileNameToWidget(path));
  }
}

}  // namespace varnel
