#include "shell/mdi_frame_window.h"

#include <QEvent>
#include <QMdiArea>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <limits>

#include "shell/file_names.h"
#include "shell/program_text.h"

namespace varnel {

namespace {

// The least of a window that must stay inside the area: enough of the title
// bar to take hold of it.
constexpr int REACHABLE_PIXELS = 48;
constexpr int MIN_WIDTH = 120;
constexpr int MIN_HEIGHT = 60;

std::int16_t Clamp16(int value) {
  return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}

// The show commands of the layout files: those that minimize, the one that
// maximizes; anything else (hidden, shown as it was) gives a normal window.
bool ShowsMinimized(int show) { return show == 2 || show == 6 || show == 7; }
bool ShowsMaximized(int show) { return show == WindowPlacement::SHOW_MAXIMIZED; }

}  // namespace

MdiFrameWindow::MdiFrameWindow(ChildWindow& window) : window_(&window), normal_(window.geometry()) {
  kept_.values = {0, WindowPlacement::SHOW_NORMAL, -1, -1, -1, -1, 0, 0, 0, 0};
  window.installEventFilter(this);
}

MdiFrameWindow::~MdiFrameWindow() {
  if (window_ == nullptr) return;
  window_->removeEventFilter(this);
  // The view this frame belongs to is going: closing the window from now
  // on is no document's business.
  window_->documentWindow = nullptr;
  window_->document = nullptr;
  window_->hide();
  window_->deleteLater();
}

std::string MdiFrameWindow::Caption() const { return caption_; }

void MdiFrameWindow::SetCaption(std::string_view viewTitle, std::string_view documentTitle) {
  caption_ = std::string(viewTitle) + " - " + std::string(documentTitle);
  if (window_ == nullptr) return;
  window_->setWindowTitle(Latin1ToWidget(viewTitle) + QStringLiteral(" - ") +
                          FileNameToWidget(documentTitle));
}

bool MdiFrameWindow::IsNormal() const {
  return window_ != nullptr && !window_->isMinimized() && !window_->isMaximized();
}

// Moves and resizes of a normal window are where it is restored to later;
// those that minimizing and maximizing make are not.
bool MdiFrameWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
      IsNormal()) {
    normal_ = window_->geometry();
  }
  return QObject::eventFilter(watched, event);
}

WindowPlacement MdiFrameWindow::Placement() const {
  WindowPlacement placement = kept_;
  const Qt::WindowStates states = window_ == nullptr         ? Qt::WindowNoState
                                  : window_->presentedStates ? *window_->presentedStates
                                                             : window_->windowState();
  const bool normal = !(states & (Qt::WindowMinimized | Qt::WindowMaximized));
  if (normal) {
    placement.values[WindowPlacement::SHOW_COMMAND] = WindowPlacement::SHOW_NORMAL;
  } else {
    placement.values[WindowPlacement::SHOW_COMMAND] = (states & Qt::WindowMinimized)
                                                          ? WindowPlacement::SHOW_MINIMIZED
                                                          : WindowPlacement::SHOW_MAXIMIZED;
  }
  const QRect rect = IsNormal() ? window_->geometry() : normal_;
  placement.values[WindowPlacement::LEFT] = Clamp16(rect.left());
  placement.values[WindowPlacement::TOP] = Clamp16(rect.top());
  placement.values[WindowPlacement::RIGHT] = Clamp16(rect.left() + rect.width());
  placement.values[WindowPlacement::BOTTOM] = Clamp16(rect.top() + rect.height());
  return placement;
}

// Windows are placed while the main window is still being shown and laid
// out, when its area is smaller than it will be: the area is taken as at
// least the screen it is on, so that a layout saved with the main window
// maximized comes back as it was.
QSize MdiFrameWindow::AreaSize() const {
  const QMdiArea* area = window_->mdiArea();
  QSize size = area != nullptr ? area->viewport()->size() : QSize();
  if (const QScreen* screen = window_->screen()) {
    size = size.expandedTo(screen->availableGeometry().size());
  }
  return size;
}

QRect MdiFrameWindow::ReachableRect(const QRect& rect) const {
  const QSize area = AreaSize();
  const int width = std::clamp(rect.width(), MIN_WIDTH, std::max(area.width(), MIN_WIDTH));
  const int height = std::clamp(rect.height(), MIN_HEIGHT, std::max(area.height(), MIN_HEIGHT));
  // No larger than the area, and the title bar inside it: the top within the
  // area, and some of the width on either side of the area's edges.
  const int left =
      std::clamp(rect.left(), REACHABLE_PIXELS - width, area.width() - REACHABLE_PIXELS);
  const int top = std::clamp(rect.top(), 0, std::max(area.height() - REACHABLE_PIXELS, 0));
  return QRect(left, top, width, height);
}

void MdiFrameWindow::SetPlacement(const WindowPlacement& placement) {
  if (window_ == nullptr) return;
  const auto& v = placement.values;
  kept_ = placement;
  // Widths of the layout file come from 16-bit values, so they fit an int.
  const QRect wanted(v[WindowPlacement::LEFT], v[WindowPlacement::TOP],
                     v[WindowPlacement::RIGHT] - v[WindowPlacement::LEFT],
                     v[WindowPlacement::BOTTOM] - v[WindowPlacement::TOP]);
  const QRect rect = ReachableRect(wanted);
  const int show = v[WindowPlacement::SHOW_COMMAND];
  if (!IsNormal()) window_->showNormal();
  window_->setGeometry(rect);
  normal_ = rect;
  if (ShowsMinimized(show)) {
    window_->showMinimized();
  } else if (ShowsMaximized(show)) {
    window_->showMaximized();
  }
}

void MdiFrameWindow::Activate() {
  if (window_ == nullptr) return;
  if (window_->isMinimized()) window_->showNormal();
  if (QMdiArea* area = window_->mdiArea()) area->setActiveSubWindow(window_);
  window_->raise();
}

}  // namespace varnel
