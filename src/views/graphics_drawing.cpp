// What the drawing functions do to a graphics view: moves and lines mapped
// from world coordinates and clipped to the record area, texts at the
// current point, and the records of colours, pen widths and fonts.
#include <algorithm>
#include <bit>
#include <cmath>

#include "documents/document.h"
#include "script/state_codes.h"
#include "views/graphics_view.h"
#include "views/view_font.h"

namespace varnel {

namespace {

constexpr int LARGEST_UPDATE_FREQUENCY = 16;
// A text's move keeps its coordinates within what a record holds.
constexpr double TEXT_MOVE_LIMIT = 32700.0;

// Clamped to low..high; NaN, which is neither below nor above, counts as low.
double Clamped(double value, double low, double high) {
  if (!(value >= low)) return low;
  return value > high ? high : value;
}

}  // namespace

std::uint32_t FontSizeValue(double points, std::int32_t style) {
  const auto hundredths = static_cast<std::uint32_t>(ClampFontPoints(points) * 100.0);
  return hundredths | (static_cast<std::uint32_t>(style) & 0xFFFF) << 16;
}

DoublePoint GraphicsView::Mapped(double x, double y) const {
  return MapToRecordArea(worldWindow_, Area(), {x, y});
}

// Steps of at most one unit both ways are dropped, measured from the last
// position taken.
bool GraphicsView::IsNearDevicePos(DoublePoint p) const {
  return std::abs(devicePos_.x - p.x) <= 1.0 && std::abs(devicePos_.y - p.y) <= 1.0;
}

// A point that has no place in the record area (a coordinate that is NaN or
// infinite, or a world window of no width or height, which divides by zero)
// is never recorded and leaves the current position where it was; the
// world position is still the one the program gave.
void GraphicsView::MoveToWorld(double x, double y) {
  worldPos_ = {x, y};
  const DoublePoint to = Mapped(x, y);
  if (!IsFinite(to) || IsNearDevicePos(to)) return;
  if (Area().HoldsWithMargin(to)) RecordOp(OP_MOVE, PackRounded(to));
  devicePos_ = to;
}

// The line continues from where the previous record left the pen when its
// start lies in the area; from outside it begins with a move to its entry.
void GraphicsView::LineToWorld(double x, double y) {
  worldPos_ = {x, y};
  const DoublePoint to = Mapped(x, y);
  if (!IsFinite(to) || IsNearDevicePos(to)) return;
  const ClippedLine clipped = ClipLine(devicePos_, to, Area());
  if (!clipped.move || RecordOp(OP_MOVE, PackRounded(clipped.moveTo))) {
    if (clipped.line) RecordOp(OP_LINE, PackRounded(clipped.lineTo));
  }
  devicePos_ = to;
}

// The text's top-left corner is at the current position; from outside the
// area the text is placed by a move of its own.
void GraphicsView::DrawTextHere(std::string_view text) {
  if (!Area().Holds(devicePos_)) {
    const DoublePoint at{std::clamp(devicePos_.x, -TEXT_MOVE_LIMIT, TEXT_MOVE_LIMIT),
                         std::clamp(devicePos_.y, -TEXT_MOVE_LIMIT, TEXT_MOVE_LIMIT)};
    if (!RecordOp(OP_MOVE, PackRounded(at))) return;
  }
  RecordText(OP_TEXT, text);
}

// Not checked: a degenerate window makes every later point one that is not
// recorded. The records already made keep their places.
void GraphicsView::SetWindowExtent(double x1, double y1, double x2, double y2) {
  worldWindow_ = {x1, y1, x2, y2};
}

bool GraphicsView::HoldsDrawnRecord() const {
  for (std::size_t i = 0; i < list_.Count(); ++i) {
    const std::uint8_t opcode = list_.Opcode(i);
    if (opcode == OP_MOVE || opcode == OP_LINE || opcode == OP_TEXT) return true;
  }
  return false;
}

// The far edges lie below the limits: 29999 is the largest right edge.
bool GraphicsView::IsClipWindowAllowed(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                       std::int32_t y2) const {
  return x1 < x2 && x1 >= clipLimits_.x1 && x2 < clipLimits_.x2 && y1 < y2 &&
         y1 >= clipLimits_.y1 && y2 < clipLimits_.y2;
}

void GraphicsView::SetClipWindow(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                 std::int32_t y2) {
  Document& document = GetDocument();
  if (!IsClipWindowAllowed(x1, y1, x2, y2)) {
    document.state = STATE_INVALID_CLIP_WINDOW;
    return;
  }
  if (HoldsDrawnRecord()) {
    document.state = STATE_NO_CLIP_WINDOW;
    return;
  }
  clipWindow_ = {static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
                 static_cast<double>(y2)};
}

double GraphicsView::GetWindowSize(std::int32_t i) const {
  const DoubleRect* rects[] = {&clipLimits_, &clipWindow_, &worldWindow_};
  const int n = std::clamp(i, 0, 11);
  const DoubleRect& rect = *rects[n / 4];
  switch (n % 4) {
    case 0:
      return rect.x1;
    case 1:
      return rect.y1;
    case 2:
      return rect.x2;
    default:
      return rect.y2;
  }
}

void GraphicsView::SetPenWidth(double points) {
  const auto width = static_cast<float>(Clamped(points, 0.0, LARGEST_PEN_WIDTH));
  RecordOp(OP_PENWIDTH, std::bit_cast<std::uint32_t>(width));
}

// Only the low 8 bits of each component count.
bool GraphicsView::RecordColor(std::uint8_t opcode, std::int32_t red, std::int32_t green,
                               std::int32_t blue) {
  const std::uint32_t value = (static_cast<std::uint32_t>(red) & 0xFF) |
                              (static_cast<std::uint32_t>(green) & 0xFF) << 8 |
                              (static_cast<std::uint32_t>(blue) & 0xFF) << 16;
  return RecordOp(opcode, value);
}

void GraphicsView::SetPenColor(std::int32_t red, std::int32_t green, std::int32_t blue) {
  RecordColor(OP_COLOR, red, green, blue);
}

void GraphicsView::SetBackgroundColor(std::int32_t red, std::int32_t green, std::int32_t blue) {
  RecordColor(OP_BKCOLOR, red, green, blue);
}

void GraphicsView::SetGraphFont(std::string_view face, double points, std::int32_t style) {
  if (RecordText(OP_FONTFACE, face)) RecordOp(OP_FONTSIZE, FontSizeValue(points, style));
}

void GraphicsView::SetUpdateFrequency(std::int32_t n) {
  const int exponent = std::clamp(n, 0, LARGEST_UPDATE_FREQUENCY);
  updateMask_ = static_cast<std::uint16_t>((1U << exponent) - 1);
}

}  // namespace varnel
