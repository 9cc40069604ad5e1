// The geometry of a graphics view's records: world points are mapped onto
// the area 0..W x 0..H of the clip window's size (y growing downward),
// stored rounded, and lines are clipped to that area before they are
// recorded.
#pragma once

#include "views/drawing_list.h"

namespace varnel {

struct DoublePoint {
  double x = 0.0;
  double y = 0.0;

  bool operator==(const DoublePoint&) const = default;
};

// The size of the record area: the clip window's width and height.
struct RecordArea {
  double width = 0.0;
  double height = 0.0;

  static RecordArea Of(const DoubleRect& clipWindow) {
    return {clipWindow.x2 - clipWindow.x1, clipWindow.y2 - clipWindow.y1};
  }
  // 0 <= x <= W and 0 <= y <= H: where lines are drawn.
  bool Holds(DoublePoint p) const;
  // Within half a unit of the area: where moves are recorded.
  bool HoldsWithMargin(DoublePoint p) const;
};

// world.x1 goes to the area's left edge and world.x2 to its right edge,
// world.y1 to the top and world.y2 to the bottom. A degenerate world window
// or a non-finite coordinate gives a non-finite point.
DoublePoint MapToRecordArea(const DoubleRect& world, RecordArea area, DoublePoint p);

bool IsFinite(DoublePoint p);

// The integer part of (f + 0.5), toward zero, for f well inside the 16 bits
// a record keeps.
int RoundToRecord(double f);
std::uint32_t PackRounded(DoublePoint p);

// What a line from start to end records: when any of it lies in the area, a
// move to where it enters (only when its start lay outside) and a line to
// where it leaves, or to its end.
struct ClippedLine {
  bool move = false;
  DoublePoint moveTo;
  bool line = false;
  DoublePoint lineTo;
};

ClippedLine ClipLine(DoublePoint start, DoublePoint end, RecordArea area);

}  // namespace varnel
