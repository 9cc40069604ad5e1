// A child frame in the main window's client area: it holds the widget of one
// document window. Its caption belongs to the program, and closing it is the
// document's decision, not the frame's.
#pragma once

#include <QMdiSubWindow>
#include <functional>
#include <optional>

namespace varnel {

class Document;
class DocumentWindow;

class ChildWindow : public QMdiSubWindow {
  Q_OBJECT

 public:
  explicit ChildWindow(QWidget* content);

  // The document window shown here and its document: set by the window
  // factory once the view exists.
  DocumentWindow* documentWindow = nullptr;
  Document* document = nullptr;

  // Called in place of closing when the user closes the frame. Whoever
  // decides destroys the view, and with it this frame, or leaves both be.
  std::function<void(ChildWindow&)> onCloseRequest;

  // While the window is shown full screen, the states it had before: its
  // placement is told as it was, not as full screen made it.
  std::optional<Qt::WindowStates> presentedStates;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// The child window of sub-window when it holds a document window; a frame
// whose view has gone waits hidden for its deletion and holds none.
inline ChildWindow* DocumentChildOf(QMdiSubWindow* window) {
  auto* child = qobject_cast<ChildWindow*>(window);
  return child != nullptr && child->documentWindow != nullptr ? child : nullptr;
}

}  // namespace varnel
