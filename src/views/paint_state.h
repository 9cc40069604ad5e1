// What a graphics view remembers between two paints, so that a paint after
// an invalidation without erase draws only the records added since.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/font_description.h"

namespace varnel {

inline constexpr std::uint32_t COLOUR_BLACK = 0x000000;
inline constexpr std::uint32_t COLOUR_WHITE = 0xFFFFFF;

struct PaintState {
  // The next record to paint; negative: everything again from record 0.
  std::int32_t paintedUpTo = 0;
  int paintX = 0;  // the last painted point, in device pixels
  int paintY = 0;
  int paintPenWidth = 1;                       // pixels
  std::uint32_t paintPenColor = COLOUR_BLACK;  // red bits 0-7, green 8-15, blue 16-23
  std::uint32_t paintBkColor = COLOUR_WHITE;
  std::optional<FontDescription> paintFont;  // none until the first full paint
  // Paint once into givenRect instead of the window's client area (printing
  // and the bitmap export); only its width and height count.
  bool useGivenRect = false;
  int givenWidth = 0;
  int givenHeight = 0;
};

}  // namespace varnel
