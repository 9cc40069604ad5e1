// varnel-run's export of a graphics window: the picture rendered afresh at
// a given size, written as the bitmap export's BMP file and as a PNG file,
// and on request as an SVG file.
#pragma once

#include <iosfwd>
#include <string>

#include "views/drawing_list.h"

namespace varnel {

class Platform;

// How the pictures of an export are made.
struct PictureOptions {
  // The size of the picture, which is the size of the window the programs
  // drew in.
  int width = 800;
  int height = 600;
  // Every file has scale times the pixels each way, painted again at that
  // resolution.
  double scale = 1.0;
  // The PNG and SVG files smoothed; the BMP file is always exact. Off, the
  // PNG file holds the BMP file's pixels.
  bool antialias = true;
  bool svg = false;  // an SVG file too
};

// Writes basePath + ".bmp" and basePath + ".png", and with options.svg also
// basePath + ".svg", each replacing an old file only once written in full.
// A bitmap that cannot be made is told in the bitmap export's message box; a
// file that cannot be written on err. False when a file was not written; a
// stop asked for meanwhile (Platform::StopRequested) ends the export
// before its next file, without a message of its own.
bool ExportPicture(Platform& platform, const DrawingList& list, const DoubleRect& clipWindow,
                   const PictureOptions& options, const std::string& basePath, std::ostream& err);

}  // namespace varnel
