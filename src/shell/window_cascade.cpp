#include "shell/window_cascade.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>

namespace varnel {

namespace {

// One title bar and frame: what each window of the cascade shows of the
// one behind it.
int CascadeStep(const QMdiSubWindow& window) {
  const QStyle* style = window.style();
  return style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) +
         style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
}

}  // namespace

// Minimized windows keep their icons; maximized ones take part as normal
// windows, in the order they are stacked. When more windows come than
// steps fit, the cascade starts again at the top left corner.
void CascadeWindows(QMdiArea& area) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : area.subWindowList(QMdiArea::StackingOrder)) {
    if (window->isVisible() && !window->isMinimized()) windows.append(window);
  }
  if (windows.isEmpty()) return;
  // The active window goes last, in front, where nothing covers it.
  QMdiSubWindow* active = area.activeSubWindow();
  if (windows.removeOne(active)) windows.append(active);
  const QSize room = area.viewport()->size();
  const int step = std::max(CascadeStep(*windows.front()), 1);
  const int last = static_cast<int>(windows.size()) - 1;
  const int width = std::max(room.width() - step * last, room.width() / 2);
  const int height = std::max(room.height() - step * last, room.height() / 2);
  const int steps = std::max(std::min(room.width() - width, room.height() - height) / step, 0) + 1;
  int i = 0;
  for (QMdiSubWindow* window : windows) {
    if (window->isMaximized()) window->showNormal();
    const int offset = (i % steps) * step;
    window->setGeometry(offset, offset, width, height);
    window->raise();
    ++i;
  }
  if (active != nullptr) area.setActiveSubWindow(active);
}

}  // namespace varnel
