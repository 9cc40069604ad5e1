#include "headless/picture_export.h"

#include <memory>
#include <optional>
#include <ostream>

#include "headless/picture_toolkit.h"
#include "platform/file_save.h"
#include "platform/platform.h"
#include "views/bitmap_export.h"
#include "views/bmp_file.h"
#include "views/paint_state.h"

namespace varnel {

namespace {

bool WriteBmp(const BitmapCanvas& bitmap, const std::string& path) {
  FileReplacement file(path);
  return file.IsOpen() &&
         WriteBmpFile(bitmap, [&file](std::string_view piece) { return file.Write(piece); }) &&
         file.Commit();
}

bool WritePng(const BitmapCanvas& bitmap, const std::string& path) {
  std::string problem;
  const PictureToolkit* toolkit = LoadPictureToolkit(problem);
  const std::optional<std::string> png =
      toolkit != nullptr ? toolkit->EncodePng(bitmap) : std::nullopt;
  if (!png) return false;
  FileReplacement file(path);
  return file.Write(*png) && file.Commit();
}

// The same picture as drawing commands, which scale without steps.
bool WriteSvg(Platform& platform, const DrawingList& list, const DoubleRect& clipWindow, int width,
              int height, const std::string& path) {
  std::string problem;
  PictureToolkit* toolkit = LoadPictureToolkit(problem);
  if (toolkit == nullptr) return false;
  const std::optional<std::string> svg = toolkit->RenderSvg(width, height, [&](Canvas& canvas) {
    PaintState state;
    PaintWholeDrawing(list, clipWindow, state, width, height, canvas, platform);
  });
  if (!svg || platform.StopRequested()) return false;
  FileReplacement file(path);
  return file.Write(*svg) && file.Commit();
}

}  // namespace

bool ExportPicture(Platform& platform, const DrawingList& list, const DoubleRect& clipWindow,
                   int width, int height, bool svg, const std::string& basePath,
                   std::ostream& err) {
  // The window's own paint state is left alone: the export paints from
  // scratch with one of its own.
  PaintState state;
  const std::unique_ptr<BitmapCanvas> bitmap =
      RenderDrawing(platform, list, clipWindow, state, width, height);
  if (!bitmap) {
    platform.ShowMessage("Could not create the bitmap, use smaller width and height values.",
                         MessageButtons::Ok, MessageIcon::Stop, HELP_NONE);
    return false;
  }
  for (const auto& [extension, write] :
       {std::pair{".bmp", &WriteBmp}, std::pair{".png", &WritePng}}) {
    // A stop breaks the painting off: half a picture is not written.
    if (platform.StopRequested()) return false;
    if (!write(*bitmap, basePath + extension)) {
      err << "varnel-run: cannot write " << basePath << extension << "\n";
      return false;
    }
  }
  if (svg && !WriteSvg(platform, list, clipWindow, width, height, basePath + ".svg")) {
    if (!platform.StopRequested()) err << "varnel-run: cannot write " << basePath << ".svg\n";
    return false;
  }
  return true;
}

}  // namespace varnel
