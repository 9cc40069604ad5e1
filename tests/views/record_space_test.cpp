// Lines clipped to the record area: the move to where a line enters, the
// line to where it leaves, and nothing for a line that misses the area.
#include "views/record_space.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel {
namespace {

// Clips lines to a record area, renders each result as a short text and compares it with the text
// expected, then checks the mapping from world coordinates to the area and the rounding to whole
// units. Each row of the case table holds one line, its area and that expected text, and a single
// parameterized test runs them all. Rows whose text is empty stand for lines that record nothing.
struct LineCase {
  const char* name;
  DoublePoint start;
  DoublePoint end;
  RecordArea area;
  const char* records;  // "M x,y" for the move, "L x,y" for the line
};

// A flag that is off adds nothing, so a line that misses the area comes out as the empty string.
// The text shows six decimals, which hides an error of 4e-12 in a coordinate, yet a missing move
// still shows. A negative zero would print with its sign and fail to match.
std::string Recorded(const ClippedLine& clipped) {
  std::string records;
  auto add = [&records](const char* kind, DoublePoint p) {
    if (!records.empty()) records += "; ";
    records += std::string(kind) + std::to_string(p.x) + "," + std::to_string(p.y);
  };
  if (clipped.move) add("M ", clipped.moveTo);
  if (clipped.line) add("L ", clipped.lineTo);
  return records;
}

// Width and height differ, so a mix-up of the two axes changes the expected points.
constexpr RecordArea SMALL{100.0, 50.0};
constexpr RecordArea FULL{30000.0, 30000.0};

class ClipLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ClipLineTest, RecordsTheEntryAndThePartInside) {
  const LineCase& c = GetParam();
  EXPECT_EQ(c.records, Recorded(ClipLine(c.start, c.end, c.area)));
}

// std::to_string gives six decimals.
#define P(x, y) #x ".000000," #y ".000000"

// P pastes its arguments as text, so they must be whole-number literals. The edge belongs to the
// area: a start on it needs no move, and an end on it still records a line. When two edges are
// passed, the later entry or earlier exit counts: from -10,-20 to 20,10 the line is at y = -10
// when x = 0, still outside, and enters at 10,0. Names must be unique, since they become test
// names.
INSTANTIATE_TEST_SUITE_P(
    Lines, ClipLineTest,
    ::testing::Values(
        LineCase{"Inside", {10, 10}, {20, 20}, SMALL, "L " P(20, 20)},
        LineCase{"EntersFromTheLeft", {-10, 10}, {10, 10}, SMALL, "M " P(0, 10) "; L " P(10, 10)},
        LineCase{"EntersFromAbove", {10, -10}, {10, 10}, SMALL, "M " P(10, 0) "; L " P(10, 10)},
        LineCase{
            "EntersFromTheRight", {110, 10}, {90, 10}, SMALL, "M " P(100, 10) "; L " P(90, 10)},
        LineCase{"EntersFromBelow", {10, 60}, {10, 40}, SMALL, "M " P(10, 50) "; L " P(10, 40)},
        LineCase{"LeavesToTheLeft", {10, 10}, {-10, 10}, SMALL, "L " P(0, 10)},
        LineCase{"LeavesUpward", {10, 10}, {10, -10}, SMALL, "L " P(10, 0)},
        LineCase{"LeavesToTheRight", {90, 10}, {110, 10}, SMALL, "L " P(100, 10)},
        LineCase{"LeavesDownward", {10, 40}, {10, 60}, SMALL, "L " P(10, 50)},
        LineCase{
            "CrossesLeftToRight", {-10, 20}, {110, 20}, SMALL, "M " P(0, 20) "; L " P(100, 20)},
        LineCase{"CrossesTopToBottom", {50, -10}, {50, 60}, SMALL, "M " P(50, 0) "; L " P(50, 50)},
        LineCase{
            "CrossesCornerToCorner", {-10, -5}, {110, 55}, SMALL, "M " P(0, 0) "; L " P(100, 50)},
        LineCase{"EntersLeftOfTheAreaAboveItThenFromAbove",
                 {-10, -20},
                 {20, 10},
                 SMALL,
                 "M " P(10, 0) "; L " P(20, 10)},
        LineCase{
            "LeavesRightOfTheAreaBelowItThenDownward", {90, 40}, {110, 80}, SMALL, "L " P(95, 50)},
        LineCase{"LeavesThroughTheCorner", {90, 40}, {120, 70}, SMALL, "L " P(100, 50)},
        LineCase{"EndsOnTheLeftEdge", {-10, 10}, {0, 10}, SMALL, "M " P(0, 10) "; L " P(0, 10)},
        LineCase{"RunsAlongTheLeftEdge", {0, 10}, {0, 40}, SMALL, "L " P(0, 40)},
        LineCase{"StartsOnTheEdgeGoingOut", {0, 10}, {-10, 10}, SMALL, "L " P(0, 10)},
        LineCase{"LeftOfTheArea", {-10, 10}, {-5, 40}, SMALL, ""},
        LineCase{"AboveTheArea", {10, -10}, {90, -5}, SMALL, ""},
        LineCase{"BelowAndRightOfTheArea", {110, 60}, {200, 51}, SMALL, ""},
        LineCase{"PassesByTheCorner", {-20, 10}, {10, -20}, SMALL, ""},
        LineCase{"JustLeftOfZeroHasNoMargin", {-0.4, 0}, {-0.4, 5}, SMALL, ""},
        // Computed as written, the entry lands 4e-12 right of the corner and
        // the line would be recorded without its move.
        LineCase{"IntoTheCornerFromFarAway",
                 {-98584.4572343377, 70433.10711136856},
                 {30000, 30000},
                 FULL,
                 "M " P(30000, 30000) "; L " P(30000, 30000)},
        // Products of points this far away overflow: the entry cannot be
        // computed, and the pen only moves to the end.
        LineCase{"FromBeyondOverflow", {1e308, 1e308}, {50, 25}, SMALL, "M " P(50, 25)},
        LineCase{"ToBeyondOverflow", {10, 10}, {1e308, 5e307}, SMALL, ""}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

#undef P

TEST(RecordSpaceTest, WorldWindowsMapOntoTheAreaAndPointsRoundHalfUp) {
  // The world's y grows upward and the area's downward. For 0.5,0.5 x is (0.5 + 1) / 2 * 100 = 75
  // and y is (1 - 0.5) / 2 * 50 = 12.5.
  const DoubleRect world{-1, 1, 1, -1};
  EXPECT_EQ((DoublePoint{0, 0}), MapToRecordArea(world, SMALL, {-1, 1}));
  EXPECT_EQ((DoublePoint{100, 50}), MapToRecordArea(world, SMALL, {1, -1}));
  EXPECT_EQ((DoublePoint{75, 12.5}), MapToRecordArea(world, SMALL, {0.5, 0.5}));
  // A world of zero width gives a result that is not finite, which callers can detect with
  // IsFinite, even for a point on the window's own edge.
  EXPECT_FALSE(IsFinite(MapToRecordArea({0, 0, 0, 1}, SMALL, {0, 0})));
  EXPECT_FALSE(IsFinite(MapToRecordArea({0, 0, 0, 1}, SMALL, {1, 0})));
  // The expected values equal adding 0.5 and cutting toward zero: -0.6 becomes -0.1 and then 0,
  // and -32700 becomes -32699.5 and then -32699.
  const struct {
    double f;
    int rounded;
  } cases[] = {{0, 0},    {0.49, 0},  {0.5, 1},         {-0.4, 0},      {-0.5, 0},
               {-0.6, 0}, {-1.5, -1}, {-32700, -32699}, {32700, 32700}, {29999.5, 30000}};
  for (const auto& c : cases) EXPECT_EQ(c.rounded, RoundToRecord(c.f)) << c.f;
}

}  // namespace
}  // namespace varnel
