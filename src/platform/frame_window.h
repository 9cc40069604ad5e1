// The child frame around one document window: its caption and its placement
// in the main window's client area.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnel {

// The ten numbers a layout file keeps for a window, in this order: flags,
// show command, minimized x and y, maximized x and y, and the normal
// rectangle's left, top, right and bottom.
struct WindowPlacement {
  enum Field { FLAGS, SHOW_COMMAND, MIN_X, MIN_Y, MAX_X, MAX_Y, LEFT, TOP, RIGHT, BOTTOM };
  static constexpr int SHOW_NORMAL = 1;
  static constexpr int SHOW_MINIMIZED = 2;
  static constexpr int SHOW_MAXIMIZED = 3;

  std::array<std::int16_t, 10> values{};

  bool operator==(const WindowPlacement&) const = default;
};

// "flags,show,minX,minY,maxX,maxY,left,top,right,bottom" in decimal.
std::string FormatPlacement(const WindowPlacement& placement);

// The placement a layout file holds, or nothing unless the text is exactly
// ten comma-separated integers. Values beyond 16 bits are clamped to them.
std::optional<WindowPlacement> ParsePlacement(std::string_view text);

class FrameWindow {
 public:
  virtual ~FrameWindow() = default;

  // The caption names the window's view and then its document, joined by
  // " - ". The two are told apart because they are not the same kind of
  // text: a view's title is 8-bit text of the template, a document's title
  // a file name in the system's own encoding.
  virtual void SetCaption(std::string_view viewTitle, std::string_view documentTitle) = 0;
  // The caption's bytes as set, the two parts joined.
  virtual std::string Caption() const = 0;

  virtual WindowPlacement Placement() const = 0;
  virtual void SetPlacement(const WindowPlacement& placement) = 0;

  // Restores the window if it is minimized and brings it to the front.
  virtual void Activate() = 0;
};

}  // namespace varnel
