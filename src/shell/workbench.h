// Everything the workbench is made of, in the order it must be made and
// taken down: the platform, the main window, the child windows' factory and
// the workspace of open documents. Documents go first at the end, while the
// window they show in still exists.
#pragma once

#include <memory>
#include <string>

#include "shell/shell_platform.h"

namespace varnel {

class DialogPopupCloser;
class MainWindow;
class QtWindowSystem;
class ShellWindowFactory;
class Workspace;

class Workbench {
 public:
  Workbench(std::string executableDirectory, std::string commandLine);
  ~Workbench();
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  ShellPlatform& Platform() { return platform_; }
  MainWindow& Window() const { return *mainWindow_; }
  Workspace& GetWorkspace() const { return *workspace_; }

  // Shows the main window maximized, then opens the command line's
  // document, or runs the Open command when there is none.
  void Start();

 private:
  ShellPlatform platform_;
  std::unique_ptr<DialogPopupCloser> popupCloser_;
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<QtWindowSystem> windows_;
  std::unique_ptr<ShellWindowFactory> factory_;
  std::unique_ptr<Workspace> workspace_;
};

}  // namespace varnel
