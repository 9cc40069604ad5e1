// Save Contents of a graphics view: the picture is rendered afresh from the
// drawing list into a bitmap of a size the user chooses and written as a
// BMP file, with exact rendering.
#pragma once

#include <memory>
#include <string_view>

#include "platform/canvas.h"
#include "views/drawing_list.h"
#include "views/paint_state.h"

namespace varnel {

class Platform;

// The size the user typed as "width,height": each the leading integer of
// its part, cut to its low 16 bits and read as signed, so that 40000 wraps
// to -25536. The text must hold a ','.
struct BitmapSize {
  int width = 0;
  int height = 0;
};
BitmapSize ParseBitmapSize(std::string_view text);

// The whole drawing painted afresh on canvas as a width × height picture,
// at the screen's scaling rules.
void PaintWholeDrawing(const DrawingList& list, const DoubleRect& clipWindow, PaintState& state,
                       int width, int height, Canvas& canvas, const Platform& platform);

// The pixels of one side of a picture of that many pixels at a scale: at
// least 1, unless the picture has none.
int DevicePixels(int pictureSize, double scale);

// A bitmap of the platform's, width × height times rendering.scale, with
// the whole drawing painted on it at the screen's scaling rules; the
// list's background record fills it. Null when the platform cannot make a
// bitmap of that size. The view's paint state then belongs to the bitmap
// until the window repaints in full.
std::unique_ptr<BitmapCanvas> RenderDrawing(Platform& platform, const DrawingList& list,
                                            const DoubleRect& clipWindow, PaintState& state,
                                            int width, int height, Rendering rendering);

// The command: asks for the size and the file name and writes the file,
// every refusal and the success told in a message box. The old file of that
// name stays until the new one is written completely.
void SaveDrawingContents(Platform& platform, const DrawingList& list, const DoubleRect& clipWindow,
                         PaintState& state);

}  // namespace varnel
