// A bitmap of 24-bit colours that the painting routine draws on through
// QPainter. Made for exact rendering, the same drawing gives the same
// pixels on every machine with the same fonts.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "qtcanvas/painter_canvas.h"

namespace varnel {

// Bitmaps above this many bytes are refused: a size typed by mistake must
// not take the machine's memory.
inline constexpr std::uint64_t MAX_IMAGE_BYTES = std::uint64_t{1} << 30;

class ImageCanvas : public PainterCanvas<BitmapCanvas> {
 public:
  // A white bitmap of width × height pixels for a screen of that
  // resolution, rendering as asked; null when its bytes would exceed
  // MAX_IMAGE_BYTES or cannot be allocated. Needs the Gui application.
  static std::unique_ptr<ImageCanvas> Make(int width, int height, int pixelsPerInch,
                                           Rendering rendering);
  ~ImageCanvas() override { EndPainting(); }

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void ReadRow(int y, std::uint8_t* bgr) const override;

  // QPainter draws straight into the image's pixels, so they are current
  // while a paint is still open.
  const QImage& Image() const { return image_; }

 private:
  ImageCanvas(QImage image, int pixelsPerInch, Rendering rendering);
  QPaintDevice& Device() override { return image_; }

  QImage image_;
};

}  // namespace varnel
