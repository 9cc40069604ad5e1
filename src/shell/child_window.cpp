#include "shell/child_window.h"

#include <QCloseEvent>

namespace varnel {

ChildWindow::ChildWindow(QWidget* content) {
  setWidget(content);
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void ChildWindow::closeEvent(QCloseEvent* event) {
  if (!onCloseRequest || documentWindow == nullptr) {
    event->accept();
    return;
  }
  // The frame goes only with its view; the handler destroys both if the
  // document lets the window close.
  event->ignore();
  onCloseRequest(*this);
}

}  // namespace varnel
