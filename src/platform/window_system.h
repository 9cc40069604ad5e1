// Where new document windows come from: the workbench makes child frames in
// its main window, the headless runner keeps them in memory.
#pragma once

#include <memory>

#include "platform/edit_control.h"
#include "platform/frame_window.h"
#include "platform/graphics_surface.h"

namespace varnel {

// A text window's platform parts: the frame, and the edit control it shows.
struct TextWindowParts {
  std::unique_ptr<FrameWindow> frame;
  std::unique_ptr<EditControl> edit;
};

// A graphics window's platform parts: the frame, and the surface inside it.
struct GraphicsWindowParts {
  std::unique_ptr<FrameWindow> frame;
  std::unique_ptr<GraphicsSurface> surface;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // A new, shown child frame holding an edit control; both empty when the
  // window cannot be made.
  virtual TextWindowParts MakeTextWindow() = 0;
  // A new, shown child frame holding a surface to paint a picture on; both
  // empty when the window cannot be made.
  virtual GraphicsWindowParts MakeGraphicsWindow() = 0;
};

}  // namespace varnel
