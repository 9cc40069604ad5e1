#include "qtcanvas/image_canvas.h"

#include <utility>

namespace varnel {

namespace {

constexpr std::uint64_t BYTES_PER_PIXEL = 3;

// As QImage lays out 24-bit rows: each padded to 4 bytes.
std::uint64_t ImageBytes(int width, int height) {
  const std::uint64_t row = (static_cast<std::uint64_t>(width) * BYTES_PER_PIXEL + 3) / 4 * 4;
  return row * static_cast<std::uint64_t>(height);
}

}  // namespace

std::unique_ptr<ImageCanvas> ImageCanvas::Make(int width, int height, int pixelsPerInch,
                                               Rendering rendering) {
  if (width < 1 || height < 1 || ImageBytes(width, height) > MAX_IMAGE_BYTES) return nullptr;
  QImage image(width, height, QImage::Format_RGB888);
  if (image.isNull()) return nullptr;
  image.fill(Qt::white);
  return std::unique_ptr<ImageCanvas>(new ImageCanvas(std::move(image), pixelsPerInch, rendering));
}

ImageCanvas::ImageCanvas(QImage image, int pixelsPerInch, Rendering rendering)
    : PainterCanvas(pixelsPerInch, rendering), image_(std::move(image)) {}

void ImageCanvas::ReadRow(int y, std::uint8_t* bgr) const {
  if (y < 0 || y >= image_.height()) return;
  const uchar* rgb = image_.constScanLine(y);
  for (int x = 0; x < image_.width(); ++x, rgb += 3, bgr += 3) {
    bgr[0] = rgb[2];
    bgr[1] = rgb[1];
    bgr[2] = rgb[0];
  }
}

}  // namespace varnel
