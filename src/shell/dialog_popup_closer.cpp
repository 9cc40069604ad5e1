#include "shell/dialog_popup_closer.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace varnel {

namespace {

bool IsModalWindow(const QObject* object) {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget != nullptr && widget->isWindow() && widget->isModal();
}

}  // namespace

DialogPopupCloser::DialogPopupCloser(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
}

// A modal dialog leaves no other window to open popups from: whatever is
// still open when it hides was opened from it. The popups go before the
// window manager's focus change reaches the event loop.
bool DialogPopupCloser::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && IsModalWindow(watched)) {
    while (QWidget* popup = QApplication::activePopupWidget()) {
      if (!popup->close() || QApplication::activePopupWidget() == popup) break;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace varnel
