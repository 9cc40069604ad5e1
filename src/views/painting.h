// Replaying a graphics view's drawing records onto a device. The window
// paints incrementally, from the record the last paint stopped at; after an
// erase, for every printed page and for the bitmap export, everything is
// replayed from the first record.
#pragma once

#include "platform/canvas.h"
#include "views/drawing_list.h"
#include "views/paint_state.h"

namespace varnel {

class Platform;

// A picture shown this many pixels wide shows pen widths and font sizes at
// their nominal point size; on the screen and in bitmaps they grow and
// shrink with the picture, on paper they stay true points.
inline constexpr double NOMINAL_PICTURE_WIDTH = 600.0;

// Paints the records from state.paintedUpTo (all of them when it is
// negative) on canvas. The record area, the clip window's width and height,
// is scaled uniformly to fit the target from the device's origin: the
// client area clientWidth × clientHeight, or the given rectangle once when
// state.useGivenRect is set or the device is a printer, each times the
// device's scale in its pixels. A list that ends in
// a font face without its size record is painted up to that record, where
// the next paint resumes. The device's pen and font are restored when done.
void PaintDrawing(const DrawingList& list, const DoubleRect& clipWindow, PaintState& state,
                  int clientWidth, int clientHeight, Canvas& canvas, const Platform& platform);

}  // namespace varnel
