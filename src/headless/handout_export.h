// varnel-run's --pdf: the document's handout written as one PDF file after
// the run, replacing an old file of that name only once written in full.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "platform/page_device.h"

namespace varnel {

class Document;
class Platform;

// False, after a line on err, when the file could not be written or the
// pictures could not be painted, or when a stop was asked for
// (Platform::StopRequested) before the file was whole; the old file then
// stays as it was and no temporary file is left.
bool ExportHandout(Platform& platform, const Document& document, const std::string& path,
                   std::optional<PageSize> size, Rendering rendering, std::ostream& err);

}  // namespace varnel
