// What the workbench's platform gives the bitmap export and the font
// lookup: memory bitmaps in the screen's resolution, and the installed
// font families found by the same rule as the headless pictures.
#pragma once

#include <memory>

#include "platform/canvas.h"
#include "qtcanvas/font_family.h"

namespace varnel {

// A white 24-bit bitmap of width × height pixels at the primary screen's
// resolution, rendering as asked; null for a size of no pixels, one beyond
// the bitmap limit, or without a Gui application.
std::unique_ptr<BitmapCanvas> MakeScreenBitmap(int width, int height, Rendering rendering);

// The pixels per logical inch of the primary screen (96 without one).
int ScreenPixelsPerInch();

}  // namespace varnel
