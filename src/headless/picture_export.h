// varnel-run's export of a graphics window: the picture rendered afresh at
// a given size, written as the bitmap export's BMP file and as a PNG file
// of the same pixels.
#pragma once

#include <iosfwd>
#include <string>

#include "views/drawing_list.h"

namespace varnel {

class Platform;

// Writes basePath + ".bmp" and basePath + ".png", and with svg also
// basePath + ".svg", each replacing an old file only once written in full.
// A bitmap that cannot be made is told in the bitmap export's message box; a
// file that cannot be written on err. False when a file was not written; a
// stop asked for meanwhile (Platform::StopRequested) ends the export
// before its next file, without a message of its own.
bool ExportPicture(Platform& platform, const DrawingList& list, const DoubleRect& clipWindow,
                   int width, int height, bool svg, const std::string& basePath, std::ostream& err);

}  // namespace varnel
