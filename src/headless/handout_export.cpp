/*
 * Streams a document's handout as PDF pieces into a FileReplacement and commits it only once the
 * painting ran, no stop is pending and the pages finished whole. Every earlier return skips the
 * commit and puts one line on err, its reason carried up in problem or written.
 */
#include "headless/handout_export.h"

#include <new>
#include <ostream>

#include "headless/picture_toolkit.h"
#include "platform/file_save.h"
#include "platform/platform.h"
#include "views/handout.h"

namespace varnel {

namespace {

// Paints the whole handout into file where the toolkit paints; false with
// the reason when the toolkit cannot be loaded or cannot paint.
bool PaintFile(Platform& platform, const Document& document, std::optional<PageSize> size,
               Rendering rendering, FileReplacement& file, bool& written, std::string& problem) {
  // Captures by reference, which holds because RunPainting waits for the work before returning.
  auto paint = [&] {
    const Handout handout = HandoutOf(document);
    // Not null here: paint runs only through the toolkit loaded below.
    std::unique_ptr<PageDevice> pages = LoadedPictureToolkit()->MakePdf(
        size, rendering, handout.documentName,
        [&file](std::string_view piece) { return file.Write(piece); });
    // written stays false, so the caller reports a file it cannot write, not a painting problem.
    if (!pages) return;
    const bool whole = PaintHandout(handout, *pages, platform);
    // Finish stands first so that it runs even after an incomplete painting.
    written = pages->Finish() && whole;
  };
  PictureToolkit* toolkit = LoadPictureToolkit(problem);
  return toolkit != nullptr && toolkit->RunPainting(paint, problem);
}

bool WriteHandout(Platform& platform, const Document& document, const std::string& path,
                  std::optional<PageSize> size, Rendering rendering, std::ostream& err) {
  FileReplacement file(path);
  if (!file.IsOpen()) {
    err << "varnel-run: cannot write " << path << "\n";
    return false;
  }
  bool written = false;
  std::string problem;
  if (!PaintFile(platform, document, size, rendering, file, written, problem)) {
    err << "varnel-run: cannot paint " << path << ": " << problem << "\n";
    return false;
  }
  // A stop breaks the painting off: half a handout is not written.
  if (platform.StopRequested()) {
    err << "varnel-run: the PDF export to " << path << " was stopped\n";
    return false;
  }
  // Tested after the stop, which could otherwise be told as a write error.
  if (!written || !file.Commit()) {
    err << "varnel-run: cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

bool ExportHandout(Platform& platform, const Document& document, const std::string& path,
                   std::optional<PageSize> size, Rendering rendering, std::ostream& err) {
  // Also catches a bad_alloc from paint, which RunPainting throws again on this side.
  try {
    return WriteHandout(platform, document, path, size, rendering, err);
  } catch (const std::bad_alloc&) {
    err << "varnel-run: not enough memory for the PDF file " << path << "\n";
    return false;
  }
}

}  // namespace varnel
