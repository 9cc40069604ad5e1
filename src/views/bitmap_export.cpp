/*
 * Turns a drawing list into a bitmap at a chosen size, and from there into a BMP file.
 * SaveDrawingContents runs the command in order: it asks for size and name, parses the size, opens
 * the replacement file, renders, writes and commits, and the first step that fails ends it.
 * RenderDrawing does the painting through PaintWholeDrawing, which changes the caller's PaintState
 * and does not restore it.
 */
#include "views/bitmap_export.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "library/leading_number.h"
#include "platform/file_save.h"
#include "platform/platform.h"
#include "views/bmp_file.h"
#include "views/painting.h"

namespace varnel {

namespace {

void Refuse(Platform& platform, std::string_view text) {
  platform.ShowMessage(text, MessageButtons::Ok, MessageIcon::Stop, HELP_NONE);
}

// The copy into a string gives the number a terminating null, which a piece cut out of a longer
// view lacks.
int LowSixteenBits(std::string_view text) {
  return static_cast<std::int16_t>(LeadingInteger(std::string(text).c_str()));
}

// Asks for the size, then for the name; false when the user gave up or the
// size has no ','.
bool AskSizeAndName(Platform& platform, std::string& sizeText, std::string& name) {
  if (!platform.AskUserInput("Enter the width and height of the bitmap separated by ','.",
                             sizeText) ||
      sizeText.empty()) {
    return false;
  }
  // A missing comma is remembered but reported only after the name has been asked for, so both
  // questions come before the refusal.
  const bool separated = sizeText.find(',') != std::string::npos;
  const bool named = platform.AskUserInput("Enter the name of the bitmap.", name) && !name.empty();
  if (!separated) Refuse(platform, "Separate the number by ','.");
  return separated && named;
}

}  // namespace

BitmapSize ParseBitmapSize(std::string_view text) {
  const std::size_t comma = text.find(',');
  BitmapSize size;
  size.width = LowSixteenBits(text.substr(0, comma));
  // Without a comma the height stays 0, which SaveDrawingContents refuses.
  if (comma != std::string_view::npos) size.height = LowSixteenBits(text.substr(comma + 1));
  return size;
}

void PaintWholeDrawing(const DrawingList& list, const DoubleRect& clipWindow, PaintState& state,
                       int width, int height, Canvas& canvas, const Platform& platform) {
  state.paintedUpTo = -1;
  state.useGivenRect = true;
  state.givenWidth = width;
  state.givenHeight = height;
  PaintDrawing(list, clipWindow, state, width, height, canvas, platform);
}

int DevicePixels(int pictureSize, double scale) {
  if (pictureSize < 1) return 0;
  const double pixels = std::round(pictureSize * scale);
  // Written as a negation so that NaN also ends up as 1. A side of 3 at scale 0.1 rounds to 0 and
  // becomes 1 too.
  if (!(pixels >= 1.0)) return 1;
  // The limit is tested before the cast, because converting a double beyond int's range is
  // undefined.
  return pixels >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(pixels);
}

std::unique_ptr<BitmapCanvas> RenderDrawing(Platform& platform, const DrawingList& list,
                                            const DoubleRect& clipWindow, PaintState& state,
                                            int width, int height, Rendering rendering) {
  std::unique_ptr<BitmapCanvas> bitmap = platform.MakeBitmap(
      DevicePixels(width, rendering.scale), DevicePixels(height, rendering.scale), rendering);
  if (!bitmap) return nullptr;
  // The painting gets the unscaled size although the bitmap has the scaled one: 200 wide at scale
  // 1.5 is painted as 200 on 300 pixels.
  PaintWholeDrawing(list, clipWindow, state, width, height, *bitmap, platform);
  return bitmap;
}

void SaveDrawingContents(Platform& platform, const DrawingList& list, const DoubleRect& clipWindow,
                         PaintState& state) {
  if (list.Count() == 0) return Refuse(platform, "There is nothing to save.");
  std::string sizeText;
  std::string name;
  if (!AskSizeAndName(platform, sizeText, name)) return;
  const BitmapSize size = ParseBitmapSize(sizeText);
  // Tested after the wrap to 16 bits: 40000 is refused as negative, while 65636 passes as 100.
  if (size.width <= 0 || size.height <= 0) {
    return Refuse(platform, "You did not enter valid numbers.");
  }
  // Opened before rendering, so a name that cannot be used is refused while the view's paint state
  // is still untouched.
  FileReplacement file(name);
  if (!file.IsOpen()) return Refuse(platform, "Could not create file.");
  const std::unique_ptr<BitmapCanvas> bitmap =
      RenderDrawing(platform, list, clipWindow, state, size.width, size.height, Rendering{});
  if (!bitmap) {
    return Refuse(platform, "Could not create the bitmap, use smaller width and height values.");
  }
  // A write that fails is told as the file that could not be made, never as
  // a success: the old file of that name is still there.
  const bool written =
      WriteBmpFile(*bitmap, [&file](std::string_view piece) { return file.Write(piece); });
  // Commit is reached only when every piece was written.
  if (!written || !file.Commit()) return Refuse(platform, "Could not create file.");
  platform.ShowMessage("The BMP file has been saved successfully.", MessageButtons::Ok,
                       MessageIcon::None, HELP_NONE);
}

}  // namespace varnel
