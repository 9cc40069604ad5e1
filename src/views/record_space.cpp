#include "views/record_space.h"

#include <algorithm>
#include <cmath>

namespace varnel {

bool RecordArea::Holds(DoublePoint p) const {
  return p.x >= 0.0 && p.x <= width && p.y >= 0.0 && p.y <= height;
}

bool RecordArea::HoldsWithMargin(DoublePoint p) const {
  return p.x >= -0.5 && p.x <= width + 0.5 && p.y >= -0.5 && p.y <= height + 0.5;
}

DoublePoint MapToRecordArea(const DoubleRect& world, RecordArea area, DoublePoint p) {
  return {area.width / (world.x2 - world.x1) * (p.x - world.x1),
          area.height / (world.y2 - world.y1) * (p.y - world.y1)};
}

bool IsFinite(DoublePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

int RoundToRecord(double f) { return static_cast<int>(std::trunc(f + 0.5)); }

std::uint32_t PackRounded(DoublePoint p) {
  return DrawingList::PackPoint(RoundToRecord(p.x), RoundToRecord(p.y));
}

namespace {

// Each step works on the start as the steps before it left it.
bool ClipStart(DoublePoint& s, DoublePoint e, RecordArea area) {
  const double w = area.width;
  const double h = area.height;
  bool clipped = false;
  if (s.x < 0 && e.x >= 0) {
    s.y = (s.y * e.x - s.x * e.y) / (e.x - s.x);
    s.x = 0;
    clipped = true;
  }
  if (s.y < 0 && e.y >= 0) {
    s.x = (s.x * e.y - s.y * e.x) / (e.y - s.y);
    s.y = 0;
    clipped = true;
  }
  if (s.x > w && e.x <= w) {
    s.y = (e.y * (s.x - w) + s.y * (w - e.x)) / (s.x - e.x);
    s.x = w;
    clipped = true;
  }
  if (s.y > h && e.y <= h) {
    s.x = (e.x * (s.y - h) + s.x * (h - e.y)) / (s.y - e.y);
    s.y = h;
    clipped = true;
  }
  return clipped;
}

void ClipEnd(DoublePoint s, DoublePoint& e, RecordArea area) {
  const double w = area.width;
  const double h = area.height;
  if (e.x < 0 && s.x >= 0) {
    e.y = (s.x * e.y - s.y * e.x) / (s.x - e.x);
    e.x = 0;
  }
  if (e.y < 0 && s.y >= 0) {
    e.x = (s.y * e.x - s.x * e.y) / (s.y - e.y);
    e.y = 0;
  }
  if (e.x > w && s.x <= w) {
    e.y = (s.y * (e.x - w) + e.y * (w - s.x)) / (e.x - s.x);
    e.x = w;
  }
  if (e.y > h && s.y <= h) {
    e.x = (s.x * (e.y - h) + e.x * (h - s.y)) / (e.y - s.y);
    e.y = h;
  }
}

DoublePoint Limited(DoublePoint p, RecordArea area) {
  return {std::clamp(p.x, 0.0, area.width), std::clamp(p.y, 0.0, area.height)};
}

}  // namespace

// Computed exactly, a clipped line's two ends lie either both in the area or
// both outside it. In doubles one of them can land a rounding error outside
// (a line into a corner): the line would then be recorded without the move
// to its entry, and drawn from wherever the last record left the pen. Such
// an end is put back into the area. For points so far away that the
// products overflow, an end that cannot be computed draws nothing; the pen
// is still moved where the line ends in the area.
ClippedLine ClipLine(DoublePoint start, DoublePoint end, RecordArea area) {
  ClippedLine clipped;
  const bool startClipped = ClipStart(start, end, area);
  ClipEnd(start, end, area);
  if (!area.Holds(start) && !area.Holds(end)) return clipped;
  if (!IsFinite(start) || !IsFinite(end)) {
    clipped.move = IsFinite(end) || startClipped;
    clipped.moveTo = IsFinite(end) ? Limited(end, area) : Limited(start, area);
    return clipped;
  }
  clipped.move = startClipped;
  clipped.moveTo = Limited(start, area);
  clipped.line = true;
  clipped.lineTo = Limited(end, area);
  return clipped;
}

}  // namespace varnel
