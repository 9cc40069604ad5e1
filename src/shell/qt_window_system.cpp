/*
 * Builds document windows in two stages. QtWindowSystem puts a new widget into a child window of
 * the MDI area and wraps both for the views. ShellWindowFactory takes the finished view from its
 * ViewFactory, finds the child window again through the view's frame, and links the two before
 * announcing the window.
 */
#include "shell/qt_window_system.h"

#include <QPlainTextEdit>

#include "shell/graphics_widget.h"
#include "shell/mdi_frame_window.h"
#include "shell/text_edit_control.h"
#include "views/graphics_view.h"

namespace varnel {

// Placed by the area itself, where it overlapped least, a new window could
// lie half outside the area beside windows a layout had spread over it.
ChildWindow& QtWindowSystem::AddWindow(QWidget* content) {
  auto* window = new ChildWindow(content);
  area_.addSubWindow(window);
  // made_ only grows, so closing a window does not give its offset to the next one.
  const int offset = NewWindowOffset(made_++);
  window->setGeometry(offset, offset, NEW_WINDOW_WIDTH, NEW_WINDOW_HEIGHT);
  window->show();
  return *window;
}

TextWindowParts QtWindowSystem::MakeTextWindow() {
  auto* edit = new QPlainTextEdit;
  ChildWindow& window = AddWindow(edit);
  // The parts own only these wrappers; the widget itself stays with the child window.
  return TextWindowParts{std::make_unique<MdiFrameWindow>(window),
                         std::make_unique<TextEditControl>(*edit)};
}

GraphicsWindowParts QtWindowSystem::MakeGraphicsWindow() {
  auto* picture = new GraphicsWidget;
  ChildWindow& window = AddWindow(picture);
  return GraphicsWindowParts{std::make_unique<MdiFrameWindow>(window),
                             std::make_unique<GraphicsWidgetSurface>(*picture)};
}

std::unique_ptr<DocumentWindow> ShellWindowFactory::MakeTextWindow(Document& document) {
  return Linked(views_.MakeTextWindow(document), document);
}

std::unique_ptr<DocumentWindow> ShellWindowFactory::MakeGraphicsWindow(Document& document) {
  return Linked(views_.MakeGraphicsWindow(document), document);
}

std::unique_ptr<DocumentWindow> ShellWindowFactory::Linked(std::unique_ptr<DocumentWindow> window,
                                                           Document& document) {
  if (window == nullptr) return nullptr;
  auto* frame = dynamic_cast<MdiFrameWindow*>(&window->Frame());
  ChildWindow* child = frame != nullptr ? frame->Window() : nullptr;
  // A window with another kind of frame, or whose child window is gone, is returned unlinked and
  // not announced.
  if (child == nullptr) return window;
  // Plain links without ownership: the view goes on to the caller in the unique_ptr.
  child->documentWindow = window.get();
  child->document = &document;
  if (window->IsGraphicsWindow()) {
    // The cast relies on IsGraphicsWindow being true only for a GraphicsView.
    auto& view = static_cast<GraphicsView&>(*window);
    if (auto* surface = dynamic_cast<GraphicsWidgetSurface*>(&view.Surface())) {
      if (GraphicsWidget* widget = surface->Widget()) widget->SetView(&view);
    }
  }
  // Comes last, so that the handler finds the view and document already set.
  if (onWindowMade) onWindowMade(*child);
  return window;
}

}  // namespace varnel
