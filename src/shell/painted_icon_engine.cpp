/*
 * Renders an icon by running a stored painting function on a fresh transparent image. Painting on
 * a widget and asking for a pixmap both end in scaledPixmap, which works in device pixels while
 * the painting function sees device-independent ones. Nothing is cached here, so the painting runs
 * again on every call.
 */
#include "shell/painted_icon_engine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <utility>

namespace varnel {

namespace {

// A disabled button shows its image faded to grey, as toolkits draw disabled
// images; the painting itself knows nothing of modes.
void FadeToGrey(QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = line[x];
      // Opaque white has alpha 255 and grey 255; both become 102, which keeps the pixel valid as
      // premultiplied.
      const int alpha = qAlpha(pixel) * 2 / 5;
      // Premultiplied: the grey must not exceed the new alpha.
      const int grey = qGray(pixel) * 2 / 5;
      line[x] = qRgba(grey, grey, grey, alpha);
    }
  }
}

}  // namespace

PaintedIconEngine::PaintedIconEngine(Painting painting, QString key)
    : painting_(std::move(painting)), key_(std::move(key)) {}

void PaintedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
  // rect is in logical units, so its size is multiplied by the device's ratio to get one image
  // pixel per screen pixel.
  const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
  painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
}

QPixmap PaintedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  return scaledPixmap(size, mode, state, 1.0);
}

QPixmap PaintedIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                        qreal scale) {
  (void)state;
  if (size.isEmpty() || scale <= 0) return QPixmap();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // With size 32 × 30 and scale 2 the target is 16 × 15, and the painter's scaling fills the
    // whole image.
    painting_(painter, QRectF(QPointF(0, 0), QSizeF(size) / scale));
  }
  if (mode == QIcon::Disabled) FadeToGrey(image);
  QPixmap pixmap = QPixmap::fromImage(std::move(image));
  // Without the ratio the pixmap would count as twice as large at scale 2.
  pixmap.setDevicePixelRatio(scale);
  return pixmap;
}

QSize PaintedIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  (void)mode;
  (void)state;
  return size;
}

QIconEngine* PaintedIconEngine::clone() const { return new PaintedIconEngine(painting_, key_); }

QString PaintedIconEngine::key() const { return key_; }

}  // namespace varnel
