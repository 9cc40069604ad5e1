#include "shell/graphics_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "qtcanvas/painter_canvas.h"
#include "shell/smooth_pictures_setting.h"
#include "views/graphics_view.h"

namespace varnel {

namespace {

// The screen canvas: the retained picture, drawn on in the screen's own
// pixels.
class PictureCanvas : public PainterCanvas<Canvas> {
 public:
  PictureCanvas(QImage& picture, int pixelsPerInch, Rendering rendering)
      : PainterCanvas(pixelsPerInch, rendering), picture_(picture) {}
  ~PictureCanvas() override { EndPainting(); }

 private:
  QPaintDevice& Device() override { return picture_; }

  QImage& picture_;
};

}  // namespace

GraphicsWidget::GraphicsWidget(QWidget* parent) : QWidget(parent) {
  // Every pixel comes from the picture: Qt need not clear the window first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphicsWidget::SetView(GraphicsView* view) {
  view_ = view;
  Invalidate(true);
}

void GraphicsWidget::Invalidate(bool erase) {
  erasePending_ = erasePending_ || erase;
  update();
}

void GraphicsWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Invalidate(true);
}

// The picture is made at the size the screen shows it, in device pixels,
// and the drawing is painted at that resolution: on a screen of double
// density its lines and letters are as sharp as the screen can show them.
// The picture then has no ratio of its own, so the painter on it works in
// device pixels.
void GraphicsWidget::PaintPicture() {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  if (picture_.size() != pixels || pictureRatio_ != ratio) {
    picture_ = QImage(pixels, QImage::Format_RGB32);
    pictureRatio_ = ratio;
    erasePending_ = true;
  }
  if (picture_.isNull()) return;
  if (erasePending_) {
    picture_.fill(Qt::white);
    erasePending_ = false;
    if (view_ != nullptr) view_->BackgroundErased();
  }
  if (view_ == nullptr) return;
  PictureCanvas canvas(picture_, logicalDpiX(), WorkbenchRendering(ratio));
  view_->PaintOn(canvas);
}

void GraphicsWidget::paintEvent(QPaintEvent* event) {
  PaintPicture();
  QPainter painter(this);
  if (picture_.isNull()) {
    painter.fillRect(event->rect(), Qt::white);
    return;
  }
  painter.drawImage(QRectF(QPointF(0, 0), QSizeF(picture_.size()) / pictureRatio_), picture_);
}

GraphicsWidgetSurface::~GraphicsWidgetSurface() {
  if (widget_ != nullptr) widget_->SetView(nullptr);
}

void GraphicsWidgetSurface::Invalidate(bool erase) {
  if (widget_ != nullptr) widget_->Invalidate(erase);
}

int GraphicsWidgetSurface::ClientWidth() const { return widget_ == nullptr ? 0 : widget_->width(); }

int GraphicsWidgetSurface::ClientHeight() const {
  return widget_ == nullptr ? 0 : widget_->height();
}

}  // namespace varnel
