// The frame of a document window as the document sees it: caption and
// placement of the child window it sits in, in the main window's client
// area. The frame goes with its view, and the child window goes with it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <string>
#include <string_view>

#include "platform/frame_window.h"
#include "shell/child_window.h"

namespace varnel {

class MdiFrameWindow : public QObject, public FrameWindow {
  Q_OBJECT

 public:
  // The child window must already be in its area.
  explicit MdiFrameWindow(ChildWindow& window);
  // Hides the child window and deletes it once control is back in the event
  // loop: the view, and this frame with it, may go from inside the child
  // window's own close handling.
  ~MdiFrameWindow() override;

  std::string Caption() const override;
  void SetCaption(std::string_view viewTitle, std::string_view documentTitle) override;

  // The normal rectangle is kept while the window is minimized or maximized,
  // and the flags and the minimized and maximized positions are given back
  // as they were set: a layout file read and written again stays as it was.
  WindowPlacement Placement() const override;
  // A rectangle wholly outside the area, too small or too large is moved and
  // sized so that the window can still be reached and dragged.
  void SetPlacement(const WindowPlacement& placement) override;

  void Activate() override;

  // Null once the child window is gone.
  ChildWindow* Window() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsNormal() const;
  QSize AreaSize() const;
  QRect ReachableRect(const QRect& rect) const;

  QPointer<ChildWindow> window_;
  // Where the window stands when it is neither minimized nor maximized.
  QRect normal_;
  WindowPlacement kept_;
  std::string caption_;
};

}  // namespace varnel
