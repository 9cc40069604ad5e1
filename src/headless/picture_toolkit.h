// What the headless runner takes from Qt Gui to make pictures: bitmaps
// painted by QPainter, the installed fonts, the PNG encoder. It lives
// in a module of its own, loaded only when the first picture is made, so
// that a run that makes none starts without loading Qt at all.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/page_device.h"

namespace varnel {

// The screen a headless picture is made for.
inline constexpr int HEADLESS_PIXELS_PER_INCH = 96;

// Bitmaps above this many bytes are refused: a size typed by mistake must
// not take the machine's memory.
inline constexpr std::uint64_t MAX_BITMAP_BYTES = std::uint64_t{1} << 30;

class PictureToolkit {
 public:
  virtual ~PictureToolkit() = default;

  // A white 24-bit bitmap at the headless screen's resolution, rendering
  // as asked (exact rendering gives the same pixels everywhere); null when
  // it would exceed MAX_BITMAP_BYTES or cannot be had.
  virtual std::unique_ptr<BitmapCanvas> MakeBitmap(int width, int height, Rendering rendering) = 0;

  // The installed family of that name, spelled as installed, or nothing;
  // "Fixedsys" always, drawn in the system's fixed-width font. Before the
  // first bitmap the fonts are not known yet and the face is taken as given.
  virtual std::optional<std::string> FindFontFamily(std::string_view face) const = 0;

  // A bitmap of this toolkit's as a PNG file's bytes; nothing for any other.
  virtual std::optional<std::string> EncodePng(const BitmapCanvas& bitmap) const = 0;

  // A PDF file of pages of that size, or of the locale's size when none is
  // given, titled with the document's name and handed piece by piece to
  // write (false from it ends the writing); made and painted inside work
  // of RunPainting.
  virtual std::unique_ptr<PageDevice> MakePdf(std::optional<PageSize> size, Rendering rendering,
                                              const std::string& documentName,
                                              std::function<bool(std::string_view)> write) = 0;

  // Runs work, which makes bitmaps and encodes them, where the toolkit
  // paints without waiting for threads that may never start, and waits for
  // it; an exception of work's is thrown again here. False, with the reason
  // in problem, when the toolkit cannot paint at all; work then has not run.
  virtual bool RunPainting(const std::function<void()>& work, std::string& problem) = 0;
};

// The toolkit, loaded on the first call from the module beside the running
// executable (or, installed, in the library folder); null, with the reason in
// problem, when it cannot be loaded.
// Later calls return the same toolkit (or null again).
PictureToolkit* LoadPictureToolkit(std::string& problem);

// The toolkit if a call of LoadPictureToolkit has loaded it, else null.
PictureToolkit* LoadedPictureToolkit();

}  // namespace varnel
