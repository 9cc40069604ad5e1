// Full screen, for a projector: the active child window alone on the whole
// screen, without the main window's bars or the child's frame. The child is
// shown maximized in the area, so its picture is painted again at the size
// of the screen from its drawing list. Leaving puts the main window, its
// bars and the child back as they were.
#pragma once

#include <QPointer>
#include <QRect>
#include <Qt>

class QMainWindow;
class QMdiSubWindow;

namespace varnel {

class ChildWindow;

class FullScreenMode {
 public:
  explicit FullScreenMode(QMainWindow& window) : window_(window) {}

  bool Active() const { return active_; }
  // True while Enter or Leave rearranges windows: the activations that
  // makes are not the user's.
  bool Changing() const { return changing_; }
  // Shows child alone on the whole screen; with another child already
  // shown so, that one goes back first.
  void Enter(ChildWindow& child);
  void Leave();
  // The child shown, null when none is (or it has gone).
  ChildWindow* Shown() const { return child_; }

 private:
  void PutChildBack();

  QMainWindow& window_;
  bool active_ = false;
  bool changing_ = false;
  // The main window and its bars as they were.
  Qt::WindowStates windowStates_;
  bool menuBarShown_ = true;
  bool toolBarsShown_ = true;
  bool statusBarShown_ = true;
  // The child as it was.
  QPointer<ChildWindow> child_;
  Qt::WindowStates childStates_;
  Qt::WindowFlags childFlags_;
  QRect childGeometry_;
};

}  // namespace varnel
