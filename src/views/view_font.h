// The font model of text views: a size in points becomes a cell height in
// pixels of the screen, and a face is taken only as the platform spells it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/font_description.h"

namespace varnel {

class Platform;

// Every text window starts with this font.
inline constexpr std::string_view DEFAULT_FONT_FACE = SYSTEM_FIXED_FACE;
inline constexpr double DEFAULT_FONT_POINTS = 12.0;

// Style bits; the others are ignored.
inline constexpr std::int32_t FONT_ITALIC = 1;
inline constexpr std::int32_t FONT_UNDERLINE = 2;
inline constexpr std::int32_t FONT_STRIKE_OUT = 4;

// Font sizes programs ask for, and that drawings hold, in points.
inline constexpr double SMALLEST_FONT_POINTS = 1.0;
inline constexpr double LARGEST_FONT_POINTS = 320.0;
// The cell height a text window's font gets, in pixels.
inline constexpr double SMALLEST_FONT_HEIGHT = 1.0;
inline constexpr double LARGEST_FONT_HEIGHT = 320.0;

// Font sizes programs ask for are kept within the sizes above; NaN counts
// as the smallest.
double ClampFontPoints(double points);

// pixelsPerInch × points / 72, kept within the heights above, truncated.
int FontHeight(int pixelsPerInch, double points);

// The font of the face's family as installed, at height with the style; the
// previous font unchanged when no such family exists or the installed name
// does not start with face exactly (capitals count).
FontDescription LookUpFont(const Platform& platform, std::string_view face, int height,
                           std::int32_t style, const FontDescription& previous);

}  // namespace varnel
