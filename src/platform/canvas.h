// The device a graphics view's picture is painted on: the window, a
// printer's page, a memory bitmap. The painting routine replays drawing
// records through these calls only; the workbench implements them over
// QPainter, the headless runner over a QImage, the tests by recording them.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/font_description.h"

namespace varnel {

// How a device renders what is painted on it; the workbench's windows and
// printing, and each picture file of varnel-run, make their device with
// one of these.
struct Rendering {
  // Lines and letters with smoothed edges, for the screen, paper and slides.
  // Off, every pixel is the pen's or what lay below: the exact pixels of
  // the bitmap export, the same on every machine with the same fonts.
  bool antialias = false;
  // Device pixels per pixel of the picture (a screen of double density, an
  // export at twice its size): the picture is painted again at that
  // resolution, so it looks the same, only sharper.
  double scale = 1.0;
};

// Colours are passed as drawing records hold them: red in bits 0-7, green
// in 8-15, blue in 16-23; the painting routine has cleared bits 24-31.
class Canvas {
 public:
  virtual ~Canvas() = default;

  // The horizontal pixels per logical inch of the device.
  virtual int PixelsPerInch() const = 0;
  // A printer's page gets pen widths and font sizes in true points.
  virtual bool IsPrinter() const { return false; }
  // Rendering::scale of the device: the painting routine fills target
  // sizes times this many pixels, and the pen, the font and the fill it
  // starts with grow with it.
  virtual double DeviceScale() const { return 1.0; }

  // The painting routine saves the device's pen, font and colours before it
  // paints and restores them when done; saves nest.
  virtual void SaveState() = 0;
  virtual void RestoreState() = 0;

  // A solid pen; width 0 draws the thinnest line the device has.
  virtual void SetPen(int width, std::uint32_t colour) = 0;
  // Moves the current point; LineTo draws from it with the pen and moves it.
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;

  // Text with its top-left corner at (x, y), in the font and text colour,
  // on a transparent background. Bytes are the 8-bit text programs hold.
  virtual void DrawText(int x, int y, std::string_view text) = 0;
  virtual void SetTextColor(std::uint32_t colour) = 0;
  virtual void SetBackgroundColor(std::uint32_t colour) = 0;

  // A solid fill of left..right × top..bottom, right and bottom excluded.
  virtual void FillRect(int left, int top, int right, int bottom, std::uint32_t colour) = 0;

  // Makes the font described and selects it; false when it cannot be made,
  // the current font then stays.
  virtual bool SetFont(const FontDescription& font) = 0;
};

// An off-screen picture: the bitmap export paints on it and then reads its
// pixels.
class BitmapCanvas : public Canvas {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Row y, 0 the top row, as Width() × 3 bytes: blue, green, red per pixel.
  virtual void ReadRow(int y, std::uint8_t* bgr) const = 0;
};

}  // namespace varnel
