#include "views/painting.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/platform.h"
#include "views/view_font.h"

namespace varnel {

namespace {

constexpr double POINTS_PER_INCH = 72.0;
// A picture of millions of records takes seconds to paint; a stop asked for
// meanwhile is looked at this often, which costs nothing measurable.
constexpr std::int32_t RECORDS_BETWEEN_STOP_CHECKS = 65536;
constexpr std::uint32_t COLOUR_BITS = 0xFFFFFF;

// Device coordinates, pen widths and font heights are held within 16 bits:
// a record far outside the clip window (a text's clamped move, a list read
// from a damaged file) or a scale from a degenerate clip window then never
// overflows an int nor asks a device for an absurd size.
constexpr double PIXEL_LOW = -32768.0;
constexpr double PIXEL_HIGH = 32767.0;

// The integer part of value, toward zero, within 16 bits; NaN gives 0.
int Truncate(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, PIXEL_LOW, PIXEL_HIGH));
}

int Round(double value) { return Truncate(value + 0.5); }

// A size never drawn below 0.
int RoundSize(double value) { return std::max(0, Round(value)); }

// How records become device pixels: coordinates by s, pen widths and font
// sizes in points by u (pixels per point). On a device of finer pixels no
// pen is thinner than one pixel of the picture, as none is on a device of
// the picture's own pixels.
struct PaintScale {
  double s = 0.0;
  double u = 0.0;
  int thinnestPen = 0;

  int PenPixels(double points) const { return std::max(thinnestPen, RoundSize(points * u)); }
};

PaintScale ScaleFor(const DoubleRect& clipWindow, int targetWidth, int targetHeight,
                    const Canvas& canvas) {
  const double width = clipWindow.x2 - clipWindow.x1;
  const double height = clipWindow.y2 - clipWindow.y1;
  const double pixels = canvas.DeviceScale();
  PaintScale scale;
  scale.s = std::min(targetWidth * pixels / width, targetHeight * pixels / height);
  // A degenerate clip window or target paints everything at the origin.
  if (!std::isfinite(scale.s) || scale.s < 0.0) scale.s = 0.0;
  const double pointsToPixels = canvas.PixelsPerInch() / POINTS_PER_INCH;
  scale.u = canvas.IsPrinter() ? pointsToPixels * pixels
                               : width / NOMINAL_PICTURE_WIDTH * scale.s * pointsToPixels;
  if (!std::isfinite(scale.u) || scale.u < 0.0) scale.u = 0.0;
  scale.thinnestPen = pixels > 1.0 ? RoundSize(pixels) : 0;
  return scale;
}

// After an erase: black pen one pixel wide, white background, and the
// default face at a true 12 points of the device, whatever the scale. A
// device of finer pixels (DeviceScale) gets them in as many of its own.
void StartFullRepaint(PaintState& state, const Canvas& canvas, const Platform& platform) {
  const double pixels = canvas.DeviceScale();
  state.paintedUpTo = 0;
  state.paintPenColor = COLOUR_BLACK;
  state.paintPenWidth = RoundSize(pixels);
  FontDescription start;
  start.height = Truncate(canvas.PixelsPerInch() * DEFAULT_FONT_POINTS / POINTS_PER_INCH * pixels);
  state.paintFont = LookUpFont(platform, DEFAULT_FONT_FACE, start.height, 0, start);
  state.paintBkColor = COLOUR_WHITE;
}

// The device as the last paint left the view: current point, pen, font and
// colours.
void PrepareDevice(const PaintState& state, Canvas& canvas) {
  canvas.SaveState();
  canvas.MoveTo(state.paintX, state.paintY);
  canvas.SetPen(state.paintPenWidth, state.paintPenColor);
  if (state.paintFont) canvas.SetFont(*state.paintFont);
  canvas.SetBackgroundColor(state.paintBkColor);
  canvas.SetTextColor(state.paintPenColor);
}

// Plays one record at a time onto the device, keeping the paint state.
class RecordPlayer {
 public:
  RecordPlayer(const DrawingList& list, const DoubleRect& clipWindow, PaintState& state,
               PaintScale scale, Canvas& canvas, const Platform& platform)
      : list_(list),
        clipWindow_(clipWindow),
        state_(state),
        scale_(scale),
        canvas_(canvas),
        platform_(platform) {}

  // Paints record i; false when the record must wait for the next paint.
  bool Play(std::size_t i) {
    const std::uint32_t value = list_.Value(i);
    switch (list_.Opcode(i)) {
      case OP_MOVE:
        TakePoint(value);
        canvas_.MoveTo(state_.paintX, state_.paintY);
        return true;
      case OP_LINE:
        TakePoint(value);
        canvas_.LineTo(state_.paintX, state_.paintY);
        return true;
      case OP_TEXT:
        if (list_.HasText(i)) canvas_.DrawText(state_.paintX, state_.paintY, list_.Text(i));
        return true;
      case OP_FONTFACE:
        return PlayFontFace(i);
      case OP_BKCOLOR:
        PlayBackground(value & COLOUR_BITS);
        return true;
      case OP_COLOR:
        state_.paintPenColor = value & COLOUR_BITS;
        canvas_.SetTextColor(state_.paintPenColor);
        canvas_.SetPen(state_.paintPenWidth, state_.paintPenColor);
        return true;
      case OP_PENWIDTH:
        state_.paintPenWidth = scale_.PenPixels(std::bit_cast<float>(value));
        canvas_.SetPen(state_.paintPenWidth, state_.paintPenColor);
        return true;
      default:  // OP_FONTSIZE by itself, or an opcode of no kind
        return true;
    }
  }

 private:
  void TakePoint(std::uint32_t value) {
    state_.paintX = Round(DrawingList::PointX(value) * scale_.s);
    state_.paintY = Round(DrawingList::PointY(value) * scale_.s);
  }

  // The face and the size record after it are taken together; a face whose
  // size record is not there yet waits. A face that is not installed, or a
  // font the device cannot make, leaves the previous font.
  bool PlayFontFace(std::size_t i) {
    if (i + 1 >= list_.Count()) return false;
    state_.paintedUpTo = static_cast<std::int32_t>(i + 1);
    if (!list_.HasText(i)) return true;
    const std::uint32_t size = list_.Value(i + 1);
    const int height = RoundSize(static_cast<std::int16_t>(size & 0xFFFF) * 0.01 * scale_.u);
    const auto style = static_cast<std::int32_t>(size >> 16);
    const FontDescription font = LookUpFont(platform_, list_.Text(i), height, style,
                                            state_.paintFont.value_or(FontDescription{}));
    if (canvas_.SetFont(font)) state_.paintFont = font;
    return true;
  }

  // The clip window is filled in picture pixels, not scaled to the target:
  // with the default window this covers the whole target and so erases
  // what was drawn.
  void PlayBackground(std::uint32_t colour) {
    state_.paintBkColor = colour;
    canvas_.SetBackgroundColor(colour);
    const double pixels = canvas_.DeviceScale();
    canvas_.FillRect(Truncate(clipWindow_.x1 * pixels), Truncate(clipWindow_.y1 * pixels),
                     Truncate(clipWindow_.x2 * pixels), Truncate(clipWindow_.y2 * pixels), colour);
  }

  const DrawingList& list_;
  const DoubleRect& clipWindow_;
  PaintState& state_;
  PaintScale scale_;
  Canvas& canvas_;
  const Platform& platform_;
};

}  // namespace

void PaintDrawing(const DrawingList& list, const DoubleRect& clipWindow, PaintState& state,
                  int clientWidth, int clientHeight, Canvas& canvas, const Platform& platform) {
  const bool given = state.useGivenRect || canvas.IsPrinter();
  state.useGivenRect = false;
  const PaintScale scale = ScaleFor(clipWindow, given ? state.givenWidth : clientWidth,
                                    given ? state.givenHeight : clientHeight, canvas);
  if (state.paintedUpTo < 0) StartFullRepaint(state, canvas, platform);
  PrepareDevice(state, canvas);
  RecordPlayer player(list, clipWindow, state, scale, canvas, platform);
  while (static_cast<std::size_t>(state.paintedUpTo) < list.Count() &&
         state.paintedUpTo < std::numeric_limits<std::int32_t>::max()) {
    if (state.paintedUpTo % RECORDS_BETWEEN_STOP_CHECKS == 0 && platform.StopRequested()) break;
    if (!player.Play(static_cast<std::size_t>(state.paintedUpTo))) break;
    ++state.paintedUpTo;
  }
  canvas.RestoreState();
}

}  // namespace varnel
