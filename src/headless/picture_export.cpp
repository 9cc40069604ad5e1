#include "headless/picture_export.h"

#include <memory>
#include <new>
#include <optional>
#include <ostream>

#include "headless/picture_toolkit.h"
#include "headless/svg_canvas.h"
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

bool WritePng(const std::optional<std::string>& png, const std::string& path) {
  if (!png) return false;
  FileReplacement file(path);
  return file.Write(*png) && file.Commit();
}

// The drawing painted afresh on a bitmap; null when none can be made.
std::unique_ptr<BitmapCanvas> Render(Platform& platform, const DrawingList& list,
                                     const DoubleRect& clipWindow, const PictureOptions& options,
                                     bool antialias) {
  // The window's own paint state is left alone: the export paints from
  // scratch with one of its own.
  PaintState state;
  return RenderDrawing(platform, list, clipWindow, state, options.width, options.height,
                       Rendering{.antialias = antialias, .scale = options.scale});
}

// The exact bitmap, and the PNG file encoded from a smooth one painted
// after it (or from the exact one), where the toolkit paints; the bitmap is
// null when either cannot be made. False with the reason when the toolkit
// cannot be loaded or cannot paint.
bool PaintBitmap(Platform& platform, const DrawingList& list, const DoubleRect& clipWindow,
                 const PictureOptions& options, std::unique_ptr<BitmapCanvas>& bitmap,
                 std::optional<std::string>& png, std::string& problem) {
  auto paint = [&] {
    bitmap = Render(platform, list, clipWindow, options, false);
    const PictureToolkit* toolkit = LoadedPictureToolkit();
    if (!bitmap || toolkit == nullptr) return;
    if (!options.antialias) {
      png = toolkit->EncodePng(*bitmap);
      return;
    }
    if (platform.StopRequested()) return;
    const std::unique_ptr<BitmapCanvas> smooth = Render(platform, list, clipWindow, options, true);
    if (smooth) {
      png = toolkit->EncodePng(*smooth);
    } else {
      bitmap.reset();
    }
  };
  PictureToolkit* toolkit = LoadPictureToolkit(problem);
  return toolkit != nullptr && toolkit->RunPainting(paint, problem);
}

// The same picture as drawing commands, which scale without steps, written
// to the file while they are painted.
bool WriteSvg(const Platform& platform, const DrawingList& list, const DoubleRect& clipWindow,
              const PictureOptions& options, const std::string& path) {
  FileReplacement file(path);
  if (!file.IsOpen()) return false;
  SvgCanvas canvas(DevicePixels(options.width, options.scale),
                   DevicePixels(options.height, options.scale), HEADLESS_PIXELS_PER_INCH,
                   Rendering{.antialias = options.antialias, .scale = options.scale},
                   [&file](std::string_view piece) { return file.Write(piece); });
  PaintState state;
  PaintWholeDrawing(list, clipWindow, state, options.width, options.height, canvas, platform);
  // A picture whose painting a stop broke off is not written.
  return canvas.Finish() && !platform.StopRequested() && file.Commit();
}

// The bitmap, the PNG file and with svg the SVG file of one window.
bool ExportFiles(Platform& platform, const DrawingList& list, const DoubleRect& clipWindow,
                 const PictureOptions& options, const std::string& basePath, std::ostream& err) {
  std::unique_ptr<BitmapCanvas> bitmap;
  std::optional<std::string> png;
  std::string problem;
  if (!PaintBitmap(platform, list, clipWindow, options, bitmap, png, problem)) {
    err << "varnel-run: cannot paint " << basePath << ".bmp: " << problem << "\n";
    return false;
  }
  if (!bitmap) {
    platform.ShowMessage("Could not create the bitmap, use smaller width and height values.",
                         MessageButtons::Ok, MessageIcon::Stop, HELP_NONE);
    return false;
  }
  // A stop breaks the painting off: half a picture is not written.
  if (platform.StopRequested()) return false;
  if (!WriteBmp(*bitmap, basePath + ".bmp")) {
    err << "varnel-run: cannot write " << basePath << ".bmp\n";
    return false;
  }
  if (platform.StopRequested()) return false;
  if (!WritePng(png, basePath + ".png")) {
    err << "varnel-run: cannot write " << basePath << ".png\n";
    return false;
  }
  if (options.svg && !WriteSvg(platform, list, clipWindow, options, basePath + ".svg")) {
    if (!platform.StopRequested()) err << "varnel-run: cannot write " << basePath << ".svg\n";
    return false;
  }
  return true;
}

}  // namespace

bool ExportPicture(Platform& platform, const DrawingList& list, const DoubleRect& clipWindow,
                   const PictureOptions& options, const std::string& basePath, std::ostream& err) {
  // A picture that cannot have its memory is a picture not made; the run
  // goes on to the next file.
  try {
    return ExportFiles(platform, list, clipWindow, options, basePath, err);
  } catch (const std::bad_alloc&) {
    err << "varnel-run: not enough memory for the picture " << basePath << "\n";
    return false;
  }
}

}  // namespace varnel
