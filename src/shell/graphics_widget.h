// The window a graphics view's picture is shown in. It keeps the picture in
// an image of its own, in the screen's device pixels: a paint asked for
// without erase draws only the records added since the last paint onto that
// image, and an erase, a resize, the first show or a change of the Smooth
// Pictures setting clears it and replays the whole drawing. The window then
// only copies the image to the screen.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/graphics_surface.h"

namespace varnel {

class GraphicsView;

class GraphicsWidget : public QWidget {
  Q_OBJECT

 public:
  explicit GraphicsWidget(QWidget* parent = nullptr);

  // The view whose drawing is painted, once it exists; null paints white.
  void SetView(GraphicsView* view);
  GraphicsView* View() const { return view_; }

  // Any number of calls between two paints make one paint; an erase asked
  // for by any of them makes it a full replay.
  void Invalidate(bool erase);

  // The picture as the last paint left it, in device pixels: the widget's
  // size times PictureRatio().
  const QImage& Picture() const { return picture_; }
  qreal PictureRatio() const { return pictureRatio_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PaintPicture();

  GraphicsView* view_ = nullptr;
  QImage picture_;
  qreal pictureRatio_ = 1.0;
  bool erasePending_ = true;
};

// What the view sees of its window. The widget belongs to its child window,
// which may go first: then nothing is painted and the size is 0.
class GraphicsWidgetSurface : public GraphicsSurface {
 public:
  explicit GraphicsWidgetSurface(GraphicsWidget& widget) : widget_(&widget) {}
  // The surface goes with its view: the widget, which may stay a little
  // longer, must not paint the view any more.
  ~GraphicsWidgetSurface() override;
  GraphicsWidgetSurface(const GraphicsWidgetSurface&) = delete;
  GraphicsWidgetSurface& operator=(const GraphicsWidgetSurface&) = delete;

  void Invalidate(bool erase) override;
  // The widget's size in its own pixels: the view's coordinates stay those
  // of the widget, whatever the screen's device pixel ratio.
  int ClientWidth() const override;
  int ClientHeight() const override;

  GraphicsWidget* Widget() const { return widget_; }

 private:
  QPointer<GraphicsWidget> widget_;
};

}  // namespace varnel
