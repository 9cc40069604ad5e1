// The module's one entry: the toolkit over Qt Gui that varnel-run loads
// when it makes its first picture.
#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QString>

#include "headless/picture_toolkit.h"
#include "headless/qt/gui_application.h"
#include "headless/qt/painting_thread.h"
#include "qtcanvas/font_family.h"
#include "qtcanvas/image_canvas.h"
#include "qtcanvas/pdf_pages.h"

namespace varnel {

namespace {

// Building stops when the two limits differ, so a change to one has to be made to the other as
// well.
static_assert(MAX_IMAGE_BYTES == MAX_BITMAP_BYTES, "the toolkit's bitmaps are images");

// The size is passed along because PNG data holds zero bytes; building the string from the pointer
// alone would end it at the first of them.
std::string BytesOf(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

class QtPictureToolkit : public PictureToolkit {
 public:
  std::unique_ptr<BitmapCanvas> MakeBitmap(int width, int height, Rendering rendering) override {
    // Null here means that an application exists which is not a Gui application; a fatal problem
    // of Qt's does not come back at all.
    if (!EnsureGuiApplication()) return nullptr;
    return ImageCanvas::Make(width, height, HEADLESS_PIXELS_PER_INCH, rendering);
  }

  std::optional<std::string> FindFontFamily(std::string_view face) const override {
    return FindInstalledFontFamily(face);
  }

  std::optional<std::string> EncodePng(const BitmapCanvas& bitmap) const override {
    // Only this module's own kind of canvas carries an image to encode, so a bitmap of another
    // class gives no PNG rather than an invalid cast.
    const auto* canvas = dynamic_cast<const ImageCanvas*>(&bitmap);
    if (canvas == nullptr) return std::nullopt;
    QByteArray bytes;
    // The buffer writes into bytes, which is declared first so that it outlives both the buffer
    // and the writer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(canvas->Image())) return std::nullopt;
    return BytesOf(bytes);
  }

  std::unique_ptr<PageDevice> MakePdf(std::optional<PageSize> size, Rendering rendering,
                                      const std::string& documentName,
                                      std::function<bool(std::string_view)> write) override {
    if (!EnsureGuiApplication()) return nullptr;
    // The locale's page size stands in only when the caller gives none, though value_or works it
    // out either way.
    return std::make_unique<PdfPages>(size.value_or(LocalePageSize()), rendering, documentName,
                                      std::move(write));
  }

  bool RunPainting(const std::function<void()>& work, std::string& problem) override {
    if (!EnsureGuiApplication()) {
      problem = "another application than a Qt Gui application is running";
      return false;
    }
    // The order matters: the fonts are loaded here on the calling thread, before the painting
    // thread with its small stack starts. When loading fails, the && skips the painting, work is
    // never run, and problem keeps the reason LoadFonts gave.
    return LoadFonts(problem) && RunOnPaintingThread(work, problem);
  }
};

}  // namespace

}  // namespace varnel

// C linkage keeps the exported name unmangled, so that it can be looked up by that plain name once
// the module is loaded. Each call gives the same toolkit, which the module owns; the caller must
// not delete it.
extern "C" __attribute__((visibility("default"))) varnel::PictureToolkit* VarnelPictureToolkit() {
  static varnel::QtPictureToolkit toolkit;
  return &toolkit;
}
