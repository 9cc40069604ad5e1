// The document windows of the workbench: child windows in the main window's
// MDI area, and the factory that makes the views over them and ties each
// child window to its view and document.
#pragma once

#include <QMdiArea>
#include <functional>
#include <memory>

#include "documents/window_factory.h"
#include "platform/window_system.h"
#include "shell/child_window.h"
#include "views/view_factory.h"

namespace varnel {

class QtWindowSystem : public WindowSystem {
 public:
  explicit QtWindowSystem(QMdiArea& area) : area_(area) {}

  // A shown child window in the area with a QPlainTextEdit, or with a
  // GraphicsWidget; the child window owns the widget.
  TextWindowParts MakeTextWindow() override;
  GraphicsWindowParts MakeGraphicsWindow() override;

 private:
  ChildWindow& AddWindow(QWidget* content);

  QMdiArea& area_;
  int made_ = 0;
};

class ShellWindowFactory : public WindowFactory {
 public:
  explicit ShellWindowFactory(WindowSystem& windows) : views_(windows) {}

  std::unique_ptr<DocumentWindow> MakeTextWindow(Document& document) override;
  std::unique_ptr<DocumentWindow> MakeGraphicsWindow(Document& document) override;

  // Called with every child window once its view exists and is linked to
  // it: where the main window connects its close handling and menus.
  std::function<void(ChildWindow&)> onWindowMade;

 private:
  std::unique_ptr<DocumentWindow> Linked(std::unique_ptr<DocumentWindow> window,
                                         Document& document);

  ViewFactory views_;
};

}  // namespace varnel
