#include "qtcanvas/image_canvas.h"

#include <utility>

namespace varnel {

namespace {

// Exact pixels are only ever copied from the pen or the fill, which 24-bit
// rows take as fast as any. Blending edges into them is several times slower
// than into 32-bit pixels, the format Qt's painter is made for.
QImage::Format FormatFor(Rendering rendering) {
  return rendering.antialias ? QImage::Format_RGB32 : QImage::Format_RGB888;
}

// As QImage lays out its rows: each padded to 4 bytes.
std::uint64_t ImageBytes(int width, int height, QImage::Format format) {
  const std::uint64_t bytesPerPixel = format == QImage::Format_RGB32 ? 4 : 3;
  const std::uint64_t row = (static_cast<std::uint64_t>(width) * bytesPerPixel + 3) / 4 * 4;
  return row * static_cast<std::uint64_t>(height);
}

}  // namespace

std::unique_ptr<ImageCanvas> ImageCanvas::Make(int width, int height, int pixelsPerInch,
                                               Rendering rendering) {
  const QImage::Format format = FormatFor(rendering);
  if (width < 1 || height < 1 || ImageBytes(width, height, format) > MAX_IMAGE_BYTES) {
    return nullptr;
  }
  QImage image(width, height, format);
  if (image.isNull()) return nullptr;
  image.fill(Qt::white);
  return std::unique_ptr<ImageCanvas>(new ImageCanvas(std::move(image), pixelsPerInch, rendering));
}

ImageCanvas::ImageCanvas(QImage image, int pixelsPerInch, Rendering rendering)
    : PainterCanvas(pixelsPerInch, rendering), image_(std::move(image)) {}

void ImageCanvas::ReadRow(int y, std::uint8_t* bgr) const {
  if (y < 0 || y >= image_.height()) return;
  if (image_.format() == QImage::Format_RGB32) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    for (int x = 0; x < image_.width(); ++x, bgr += 3) {
      bgr[0] = static_cast<std::uint8_t>(qBlue(pixels[x]));
      bgr[1] = static_cast<std::uint8_t>(qGreen(pixels[x]));
      bgr[2] = static_cast<std::uint8_t>(qRed(pixels[x]));
    }
    return;
  }
  const uchar* rgb = image_.constScanLine(y);
  for (int x = 0; x < image_.width(); ++x, rgb += 3, bgr += 3) {
    bgr[0] = rgb[2];
    bgr[1] = rgb[1];
    bgr[2] = rgb[0];
  }
}

}  // namespace varnel
