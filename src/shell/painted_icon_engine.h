// An icon that is painted at the size it is asked for instead of scaled from
// a stored bitmap: crisp at the toolbar's 16 × 15 and at every device pixel
// ratio of a high-density screen.
#pragma once

#include <QIconEngine>
#include <QRectF>
#include <functional>

class QPainter;

namespace varnel {

class PaintedIconEngine : public QIconEngine {
 public:
  // Paints the image into target, in device-independent pixels.
  using Painting = std::function<void(QPainter& painter, const QRectF& target)>;

  PaintedIconEngine(Painting painting, QString key);

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  // size is in device pixels (QIcon passes the logical size times scale).
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override;
  QString key() const override;

 private:
  Painting painting_;
  QString key_;
};

}  // namespace varnel
