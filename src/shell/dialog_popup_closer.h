// Closes the popups a modal dialog leaves open when it goes. A file dialog
// accepts a typed name from inside its completion list's key handling, and
// the list stays open until the dialog is destroyed. While any popup is
// open Qt takes the window manager's focus coming back to the main window
// for a stale event and ignores it: the main window is then never Qt's
// active window, and clicks give no window the focus and activate no
// document window until another dialog has come and gone.
#pragma once

#include <QObject>

namespace varnel {

class DialogPopupCloser : public QObject {
  Q_OBJECT

 public:
  // Watches every widget of the application while it exists.
  explicit DialogPopupCloser(QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace varnel
