// Where new document windows come from: the workbench makes child frames in
// its main window, the headless runner keeps them in memory.
#pragma once

#include <memory>

#include "platform/edit_control.h"
#include "platform/frame_window.h"

namespace varnel {

// A text window's platform parts: the frame, and the edit control it shows.
struct TextWindowParts {
  std::unique_ptr<FrameWindow> frame;
  std::unique_ptr<EditControl> edit;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // A new, shown child frame holding an edit control; both empty when the
  // window cannot be made.
  virtual TextWindowParts MakeTextWindow() = 0;
};

}  // namespace varnel
