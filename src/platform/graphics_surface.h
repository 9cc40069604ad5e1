// The window a graphics view shows its picture in. The view never draws on
// it while a program runs: it asks for a repaint, and the window paints the
// view's retained drawing when the platform gets round to it.
#pragma once

namespace varnel {

class GraphicsSurface {
 public:
  virtual ~GraphicsSurface() = default;

  // Asks for the whole window to be painted again. With erase the window is
  // cleared first and the whole drawing is replayed; without, only what was
  // recorded since the last paint is drawn on top.
  virtual void Invalidate(bool erase) = 0;

  // The size of the area the picture is painted into, in pixels.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
};

}  // namespace varnel
