/*
 * Takes the main window and one child to full screen and back again. Enter records how the window,
 * its bars and the child stood before it changes them; Leave, and an Enter for another child, put
 * the old child back through PutChildBack. The recorded values count only from the first Enter to
 * the next Leave.
 */
#include "shell/full_screen_mode.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QToolBar>

#include "shell/child_window.h"

namespace varnel {

namespace {

QList<QToolBar*> ToolBarsOf(QMainWindow& window) { return window.findChildren<QToolBar*>(); }

}  // namespace

void FullScreenMode::Enter(ChildWindow& child) {
  if (active_ && child_ == &child) return;
  const QScopedValueRollback changing(changing_, true);
  if (!active_) {
    // Recorded on the first entry only: on a switch between children the bars are already hidden,
    // and that would pass for their old state.
    windowStates_ = window_.windowState();
    menuBarShown_ = window_.menuBar()->isVisible();
    statusBarShown_ = window_.statusBar()->isVisible();
    toolBarsShown_ = false;
    for (QToolBar* bar : ToolBarsOf(window_)) toolBarsShown_ = toolBarsShown_ || bar->isVisible();
    window_.menuBar()->hide();
    window_.statusBar()->hide();
    for (QToolBar* bar : ToolBarsOf(window_)) bar->hide();
    window_.showFullScreen();
    active_ = true;
  } else {
    // Must run before the child fields below are overwritten, since it reads them.
    PutChildBack();
  }
  child_ = &child;
  childStates_ = child.windowState();
  childFlags_ = child.windowFlags();
  childGeometry_ =
      child.isMaximized() || child.isMinimized() ? child.normalGeometry() : child.geometry();
  child.presentedStates = childStates_;
  child.setWindowFlags(childFlags_ | Qt::FramelessWindowHint);
  child.showMaximized();
  child.setFocus();
}

void FullScreenMode::Leave() {
  if (!active_) return;
  const QScopedValueRollback changing(changing_, true);
  active_ = false;
  PutChildBack();
  window_.menuBar()->setVisible(menuBarShown_);
  window_.statusBar()->setVisible(statusBarShown_);
  for (QToolBar* bar : ToolBarsOf(window_)) bar->setVisible(toolBarsShown_);
  window_.setWindowState(windowStates_);
}

void FullScreenMode::PutChildBack() {
  ChildWindow* child = child_;
  child_ = nullptr;
  // Null too once the child was destroyed; Leave then still restores the main window.
  if (child == nullptr) return;
  child->presentedStates.reset();
  child->setWindowFlags(childFlags_);
  // Normal first, so that the geometry becomes the restored size, which a later maximize keeps.
  child->showNormal();
  child->setGeometry(childGeometry_);
  if (childStates_ & Qt::WindowMaximized) {
    child->showMaximized();
  } else if (childStates_ & Qt::WindowMinimized) {
    child->showMinimized();
  } else {
    child->show();
  }
}

}  // namespace varnel
