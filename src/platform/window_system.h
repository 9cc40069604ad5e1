// Where new document windows come from: the workbench makes child frames in
// its main window, the headless runner keeps them in memory.
#pragma once

#include <memory>

#include "platform/edit_control.h"
#include "platform/frame_window.h"
#include "platform/graphics_surface.h"

namespace varnel {

// Where a new window goes until its layout says otherwise, as the desktop
// places new document windows: from the area's top left, each a title bar
// further down and right than the last, and back at the top left after ten.
inline constexpr int NEW_WINDOW_WIDTH = 480;
inline constexpr int NEW_WINDOW_HEIGHT = 320;
inline constexpr int NEW_WINDOW_STEP = 24;
inline constexpr int NEW_WINDOW_STEPS = 10;

// How far the new window made after `made` others lies from the top left,
// across and down alike.
constexpr int NewWindowOffset(int made) { return made % NEW_WINDOW_STEPS * NEW_WINDOW_STEP; }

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
