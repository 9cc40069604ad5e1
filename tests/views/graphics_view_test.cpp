// The graphics view's drawing model: how world points become records, how
// lines are clipped, where texts go, the attribute records, the clip
// window's refusals, and when the window is asked to repaint.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "documents/document_fixture.h"
#include "script/state_codes.h"
#include "support/drawing_records.h"
#include "support/recording_canvas.h"

namespace varnel::testing {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// ---- the view

class GraphicsViewTest : public DocumentFixture {
 protected:
  // A fatal assertion here keeps the test body from running, so the tests can use the document
  // without checking it. The size check also guards the index 1 that View() passes on.
  void SetUp() override {
    document = OpenWithGraphicsViews("EXECVIEWTEMPLATES(0)", {""});
    ASSERT_NE(nullptr, document);
    ASSERT_EQ(2u, document->Windows().size());
  }

  // The view is looked up in the document at each call, at window index 1, so the fixture holds no
  // reference of its own to keep up to date.
  GraphicsView& View() const { return GraphicsWindow(*document, 1); }
  // The records as one line of text, joined by "; ". The letters are M for a move, L for a line, T
  // for a text, C and B for the pen and background colours, P for the pen width, F for a font face
  // and S for size/style.
  std::string Records() const { return DescribeRecords(View().Drawing()); }

  Document* document = nullptr;
};

// The device position starts at -10,-10, just outside the record area, so a first line or text has
// to write a move of its own. The painted mark of 0 equals the empty list's count, which is why a
// fresh view has nothing to paint.
TEST_F(GraphicsViewTest, ANewViewStartsAsAResetOneWithoutRecords) {
  GraphicsView& view = View();
  EXPECT_EQ("V0 - doc.vnl", view.Frame().Caption());
  EXPECT_EQ(DEFAULT_WINDOW, view.ClipWindow());
  EXPECT_EQ(DEFAULT_WINDOW, view.WorldWindow());
  EXPECT_EQ(DEFAULT_WINDOW, view.ClipLimits());
  EXPECT_EQ((DoublePoint{-10, -10}), view.DevicePos());
  EXPECT_EQ((DoublePoint{0, 0}), view.WorldPos());
  EXPECT_EQ(15, view.UpdateMask());
  EXPECT_FALSE(view.Drawing().HasStorage());
  EXPECT_EQ(0, view.Paint().paintedUpTo);
  EXPECT_EQ(COLOUR_BLACK, view.Paint().paintPenColor);
  EXPECT_EQ(COLOUR_WHITE, view.Paint().paintBkColor);
  EXPECT_TRUE(view.IsGraphicsWindow());
  EXPECT_FALSE(view.IsMainInput());
  EXPECT_EQ("", view.WindowText());
}

TEST_F(GraphicsViewTest, ClearDrawingStartsEveryPictureWithTheSameRecords) {
  GraphicsView& view = View();
  // These steps change everything that clearing could reset: the world window, both positions and
  // the update mask. The checks below then tell what goes back to its start from what stays.
  view.SetWindowExtent(1, 2, 3, 4);
  view.MoveToWorld(2, 3);
  view.SetUpdateFrequency(2);
  EXPECT_TRUE(view.ClearDrawing());
  // Unlike ResetDrawing, which leaves the list empty, clearing writes five attribute records, so a
  // paint from the first record sets colours, pen and font itself.
  EXPECT_EQ("B 255,255,255; C 0,0,0; P 1; F 'Fixedsys'; S 1200/0", Records());
  EXPECT_EQ(DEFAULT_WINDOW, view.WorldWindow());
  EXPECT_EQ((DoublePoint{-10, -10}), view.DevicePos());
  // -1 marks that nothing of the list is on the window, so the next paint has to be a full one. A
  // mark of 0 would mean an incremental paint from the first record.
  EXPECT_EQ(-1, view.Paint().paintedUpTo);
  // The program's own settings stay.
  EXPECT_EQ((DoublePoint{2, 3}), view.WorldPos());
  // A frequency of 2 gives the mask 2^2 - 1 = 3.
  EXPECT_EQ(3, view.UpdateMask());
  // Nothing is repainted until the next refresh.
  EXPECT_EQ(0, SurfaceOf(view).plainInvalidations);
}

// A step of the view, as a program would call it.
struct Step {
  enum Kind { Move, Line, Text, WorldWindow, ClipWindow } kind;
  // Coordinates that a kind doesn't use stay 0: a move or a line reads a and b, the two window
  // kinds read all four, and a text reads none.
  double a = 0, b = 0, c = 0, d = 0;
  const char* text = "";
};

Step MoveTo(double x, double y) { return {Step::Move, x, y}; }
Step LineTo(double x, double y) { return {Step::Line, x, y}; }
Step Print(const char* text) { return {Step::Text, 0, 0, 0, 0, text}; }
Step WindowExt(double x1, double y1, double x2, double y2) {
  return {Step::WorldWindow, x1, y1, x2, y2};
}
Step Clip(double x1, double y1, double x2, double y2) { return {Step::ClipWindow, x1, y1, x2, y2}; }

// The name becomes part of the test's name, so it has to be made of letters and digits and be
// unique within its suite. The position is the view's unrounded one, which can differ from the
// last record: a move to 6,7.5 is recorded as 6,8 but ends at 7.5.
struct DrawingCase {
  const char* name;
  std::vector<Step> steps;
  const char* records;
  DoublePoint devicePos;
};

class DrawingCaseTest : public GraphicsViewTest,
                        public ::testing::WithParamInterface<DrawingCase> {};

TEST_P(DrawingCaseTest, RecordsAndEndsWhereItShould) {
  GraphicsView& view = View();
  // The expected strings list only what the steps add, so each case has to start from an empty
  // list and the default windows.
  view.ResetDrawing();
  for (const Step& step : GetParam().steps) {
    switch (step.kind) {
      case Step::Move:
        view.MoveToWorld(step.a, step.b);
        break;
      case Step::Line:
        view.LineToWorld(step.a, step.b);
        break;
      case Step::Text:
        view.DrawTextHere(step.text);
        break;
      case Step::WorldWindow:
        view.SetWindowExtent(step.a, step.b, step.c, step.d);
        break;
      case Step::ClipWindow:
        // The steps carry doubles for the sake of one common struct. Clip windows take whole
        // numbers, and the cases give only values that the casts keep exactly.
        view.SetClipWindow(static_cast<std::int32_t>(step.a), static_cast<std::int32_t>(step.b),
                           static_cast<std::int32_t>(step.c), static_cast<std::int32_t>(step.d));
        break;
    }
  }
  EXPECT_EQ(GetParam().records, Records());
  const DoublePoint at = view.DevicePos();
  // Scaling through the world window can leave a rounding error in the last bits, so the positions
  // are compared with a tolerance of a few units in the last place.
  EXPECT_DOUBLE_EQ(GetParam().devicePos.x, at.x);
  EXPECT_DOUBLE_EQ(GetParam().devicePos.y, at.y);
  // Dropped, clipped or unplaceable points are no errors: the document's state has to stay 0 in
  // all cases.
  EXPECT_EQ(0, document->state);
}

// A move is dropped if neither coordinate is more than one unit from the last position taken.
// After 100,200 the move to 101,201 goes, but 102,201 is 2 away in x and stays. Rounding adds a
// half and truncates. A point up to half a unit outside the area is still recorded; further out,
// only the position changes. Scaling follows (x - x1) / (x2 - x1) times the clip window's width:
// with the width 640, x = 15000 of 30000 gives 320, counted from the clip window's own corner.
INSTANTIATE_TEST_SUITE_P(
    Moves, DrawingCaseTest,
    ::testing::Values(
        DrawingCase{"MoveIsRecorded", {MoveTo(100, 200)}, "M 100,200", {100, 200}},
        DrawingCase{"MoveOfLessThanAUnitIsDropped",
                    {MoveTo(100, 200), MoveTo(100.4, 200.4)},
                    "M 100,200",
                    {100, 200}},
        DrawingCase{"DroppedMovesAreMeasuredFromTheLastOneTaken",
                    {MoveTo(100, 200), MoveTo(101, 201), MoveTo(102, 201)},
                    "M 100,200; M 102,201",
                    {102, 201}},
        DrawingCase{"OneUnitOneWayAndMoreTheOther",
                    {MoveTo(5, 5), MoveTo(6, 7.5)},
                    "M 5,5; M 6,8",
                    {6, 7.5}},
        DrawingCase{"NearTheStartingPointIsDropped", {MoveTo(-9, -9)}, "", {-10, -10}},
        DrawingCase{"RoundsHalfUp", {MoveTo(100.5, 7.49)}, "M 101,7", {100.5, 7.49}},
        DrawingCase{"WithinTheMarginLeftOfZero", {MoveTo(-0.4, 0)}, "M 0,0", {-0.4, 0}},
        DrawingCase{
            "WithinTheMarginRightOfTheEdge", {MoveTo(30000.5, 5)}, "M 30001,5", {30000.5, 5}},
        DrawingCase{"BeyondTheMarginIsNotRecordedButTaken", {MoveTo(-0.6, 100)}, "", {-0.6, 100}},
        DrawingCase{"FarOutsideIsTaken", {MoveTo(40000, 10)}, "", {40000, 10}},
        DrawingCase{"YUpwardWorldWindow",
                    {WindowExt(0, 1, 1, 0), MoveTo(1, 1), MoveTo(0, 0)},
                    "M 30000,0; M 0,30000",
                    {0, 30000}},
        DrawingCase{"CentredWorldWindow",
                    {WindowExt(-1, -1, 1, 1), MoveTo(0, 0), MoveTo(-1, 1)},
                    "M 15000,15000; M 0,30000",
                    {0, 30000}},
        DrawingCase{"ClipWindowSetsTheRecordArea",
                    {Clip(100, 100, 740, 580), MoveTo(15000, 15000), MoveTo(30000, 0)},
                    "M 320,240; M 640,0",
                    {640, 0}}),
    [](const ::testing::TestParamInfo<DrawingCase>& info) { return info.param.name; });

// A line is cut at the edges of the record area, and a move is written where the visible part
// doesn't start at the recorded pen. From -100,100 to 100,200 the line crosses x = 0 halfway, at y
// = 150, hence the extra move. In the 300 by 200 window the pen comes from -10,-10 and climbs 210
// over 160, so at x = 0 it is at -10 + 10 * 210 / 160 = 3.125, recorded as 3. Lines get no
// half-unit margin: one along x = -0.4 leaves no record, yet the pen moves.
INSTANTIATE_TEST_SUITE_P(
    Lines, DrawingCaseTest,
    ::testing::Values(
        DrawingCase{"FirstLineAfterAResetBeginsWithAMove",
                    {LineTo(100, 100)},
                    "M 0,0; L 100,100",
                    {100, 100}},
        DrawingCase{"LinesContinueFromTheLastPoint",
                    {LineTo(100, 100), LineTo(200, 100), LineTo(200, 300)},
                    "M 0,0; L 100,100; L 200,100; L 200,300",
                    {200, 300}},
        DrawingCase{
            "ShortLineIsDropped", {MoveTo(100, 100), LineTo(101, 99)}, "M 100,100", {100, 100}},
        DrawingCase{"LeavingAndComingBack",
                    {MoveTo(100, 100), LineTo(-100, 100), LineTo(100, 200)},
                    "M 100,100; L 0,100; M 0,150; L 100,200",
                    {100, 200}},
        DrawingCase{"LeftOfZeroAfterAMoveInTheMargin",
                    {MoveTo(-0.4, 0), LineTo(-0.4, 5)},
                    "M 0,0",
                    {-0.4, 5}},
        DrawingCase{
            "EntirelyOutside", {MoveTo(-500, -500), LineTo(-100, 40000)}, "", {-100, 40000}},
        DrawingCase{"IntoTheCornerFromFarAway",
                    {MoveTo(-98584.4572343377, 70433.10711136856), LineTo(30000, 30000)},
                    "M 30000,30000; L 30000,30000",
                    {30000, 30000}},
        DrawingCase{"ScaledIntoASmallClipWindow",
                    {Clip(0, 0, 300, 200), LineTo(15000, 30000)},
                    "M 0,3; L 150,200",
                    {150, 200}}),
    [](const ::testing::TestParamInfo<DrawingCase>& info) { return info.param.name; });

// A point that has no place in the record area is never recorded, and the
// pen stays where it was; what follows draws from there.
INSTANTIATE_TEST_SUITE_P(
    PointsWithoutAPlace, DrawingCaseTest,
    ::testing::Values(
        DrawingCase{"NaN",
                    {MoveTo(100, 100), MoveTo(NaN, 5), LineTo(5, NaN), LineTo(200, 100)},
                    "M 100,100; L 200,100",
                    {200, 100}},
        DrawingCase{
            "Infinite",
            {MoveTo(100, 100), MoveTo(INF, 5), LineTo(-INF, 0), LineTo(0, INF), LineTo(200, 100)},
            "M 100,100; L 200,100",
            {200, 100}},
        DrawingCase{
            "NoWidth",
            {MoveTo(100, 100), WindowExt(5, 0, 5, 1), MoveTo(5, 0.5), LineTo(6, 0.5), LineTo(4, 1)},
            "M 100,100",
            {100, 100}},
        DrawingCase{"NoHeight",
                    {MoveTo(100, 100), WindowExt(0, 3, 1, 3), LineTo(0.5, 3), MoveTo(1, 2)},
                    "M 100,100",
                    {100, 100}},
        DrawingCase{"TooNarrowToDivideBy",
                    {WindowExt(0, 0, 1e-320, 1), MoveTo(0, 0.5), LineTo(1e-320, 0)},
                    "",
                    {-10, -10}},
        DrawingCase{
            "InfiniteWorldWindow", {WindowExt(-INF, 0, INF, 1), MoveTo(0, 0.5)}, "", {-10, -10}},
        DrawingCase{"TextAfterAPointWithoutAPlace",
                    {MoveTo(100, 100), MoveTo(NaN, NaN), Print("x")},
                    "M 100,100; T 'x'",
                    {100, 100}}),
    [](const ::testing::TestParamInfo<DrawingCase>& info) { return info.param.name; });

// A text is drawn at the current point, which it doesn't change. If that point is outside the
// record area, even by the margin's 0.4, a move is written first, with each coordinate held to
// 32700 either way. Adding a half and truncating toward zero turns -32700 into -32699 and the
// starting -10 into -9.
INSTANTIATE_TEST_SUITE_P(
    Texts, DrawingCaseTest,
    ::testing::Values(
        DrawingCase{"InsideAtTheLastPoint",
                    {MoveTo(100, 200), Print("ab")},
                    "M 100,200; T 'ab'",
                    {100, 200}},
        DrawingCase{"TwoTextsShareThePoint",
                    {MoveTo(100, 200), Print("a"), Print("b")},
                    "M 100,200; T 'a'; T 'b'",
                    {100, 200}},
        DrawingCase{"AfterAResetAMoveOfItsOwn", {Print("x")}, "M -9,-9; T 'x'", {-10, -10}},
        DrawingCase{"FarRightIsPlacedAtTheLimit",
                    {MoveTo(40000, 10), Print("x")},
                    "M 32700,10; T 'x'",
                    {40000, 10}},
        DrawingCase{"FarUpLeftIsPlacedAtTheLimit",
                    {MoveTo(-40000, -1e300), Print("x")},
                    "M -32699,-32699; T 'x'",
                    {-40000, -1e300}},
        DrawingCase{"InTheMarginGetsAMoveOfItsOwn",
                    {MoveTo(-0.4, 0), Print("x")},
                    "M 0,0; M 0,0; T 'x'",
                    {-0.4, 0}},
        DrawingCase{"EmptyText", {MoveTo(10, 10), Print("")}, "M 10,10; T ''", {10, 10}}),
    [](const ::testing::TestParamInfo<DrawingCase>& info) { return info.param.name; });

// Every call leaves a record, even if it repeats the value before it, as the two records of width
// 0 show.
TEST_F(GraphicsViewTest, AttributeRecordsAreClampedAsTheyAreRecorded) {
  GraphicsView& view = View();
  view.ResetDrawing();
  view.SetPenColor(255, 128, 1);
  // Colour parts are not held to a range but cut to their low eight bits: 256 becomes 0, -1 and
  // 511 become 255, and 0x12345 in the next call becomes 0x45 = 69.
  view.SetPenColor(256, -1, 511);
  view.SetBackgroundColor(0x12345, 7, 0x7FFFFFFF);
  // Widths are held to 0 to 100 points. NaN has no place in that range and becomes 0, while the
  // infinities go to the nearest end.
  for (double width : {-5.0, 0.0, 1.5, 100.0, 250.0, NaN, INF, -INF}) view.SetPenWidth(width);
  view.SetGraphFont("Arial", 12.0, 0);
  // Sizes are stored in hundredths of a point without rounding up, so 12.345 becomes 1234, and are
  // held to 100 to 32000; NaN takes the lower end. The style keeps its low sixteen bits: 0x12345
  // becomes 0x2345 = 9029, and -1 becomes 65535.
  view.SetGraphFont("", 12.345, 0x12345);
  view.SetGraphFont("Small", 0.5, -1);
  view.SetGraphFont("Big", 1000.0, 7);
  view.SetGraphFont("None", NaN, 0);
  EXPECT_EQ(
      "C 255,128,1; C 0,255,255; B 69,7,255; "
      "P 0; P 0; P 1.5; P 100; P 100; P 0; P 100; P 0; "
      "F 'Arial'; S 1200/0; F ''; S 1234/9029; F 'Small'; S 100/65535; F 'Big'; S 32000/7; "
      "F 'None'; S 100/0",
      Records());
}

// Saving the picture as a bitmap leaves the window's paint where it was:
// the next paint draws only the new records, at the window's scale.
TEST_F(GraphicsViewTest, SaveContentsLeavesTheWindowsPaintAsItWas) {
  // These two records give the window's paint a position and a painted mark that a bitmap of
  // another size would visibly change.
  View().MoveToWorld(100, 100);
  View().LineToWorld(20000, 20000);
  RecordingCanvas window(800, 600);
  View().PaintOn(window);
  // This has to be a copy taken before saving. A reference would follow the view's state and make
  // the comparisons below true whatever happened.
  const PaintState painted = View().Paint();
  platform.makeBitmaps = true;
  // The answers are given in the order of the questions: first the bitmap's size, then the name of
  // the file.
  platform.inputAnswers = {"64,48", "picture.bmp"};
  View().SaveContents();
  EXPECT_EQ((std::vector<std::string>{"The BMP file has been saved successfully."}),
            platform.Texts());
  EXPECT_EQ(painted.paintedUpTo, View().Paint().paintedUpTo);
  EXPECT_EQ(painted.paintX, View().Paint().paintX);
  EXPECT_EQ(painted.paintPenWidth, View().Paint().paintPenWidth);
  EXPECT_EQ(painted.paintFont, View().Paint().paintFont);
  // If the flag stayed set, the next paint of the window would be scaled to the bitmap's rectangle
  // instead of the client area.
  EXPECT_FALSE(View().Paint().useGivenRect);
}

// The mask is 2^n - 1, with n held to 0 to 16: 4 gives 15, the value a new view has, and 20 gives
// the same 65535 as 16.
TEST_F(GraphicsViewTest, UpdateFrequencyIsAPowerOfTwoUpToSixteen) {
  const struct {
    std::int32_t n;
    std::uint16_t mask;
  } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {4, 15}, {15, 32767}, {16, 65535}, {20, 65535}};
  for (const auto& c : cases) {
    View().SetUpdateFrequency(c.n);
    EXPECT_EQ(c.mask, View().UpdateMask()) << c.n;
  }
}

// A corner has to lie within 0 to 29999, and the second has to be greater than the first in both
// directions, so an empty or reversed rectangle is refused. The row from INT32_MIN to INT32_MAX
// has a width that 32 bits can't hold, so a check by subtraction would be wrong there.
TEST_F(GraphicsViewTest, ClipWindowMustLieWithinTheLimitsAndComeFirst) {
  const struct {
    std::int32_t x1, y1, x2, y2;
    int state;
  } rectangles[] = {
      {0, 0, 30000, 30000, STATE_INVALID_CLIP_WINDOW},
      {0, 0, 29999, 30000, STATE_INVALID_CLIP_WINDOW},
      {-1, 0, 100, 100, STATE_INVALID_CLIP_WINDOW},
      {0, -1, 100, 100, STATE_INVALID_CLIP_WINDOW},
      {100, 0, 100, 50, STATE_INVALID_CLIP_WINDOW},
      {100, 0, 50, 50, STATE_INVALID_CLIP_WINDOW},
      {0, 50, 100, 50, STATE_INVALID_CLIP_WINDOW},
      {0, 60, 100, 50, STATE_INVALID_CLIP_WINDOW},
      {INT32_MIN, 0, INT32_MAX, 10, STATE_INVALID_CLIP_WINDOW},
      {0, 0, 29999, 29999, STATE_OK},
      {29998, 29998, 29999, 29999, STATE_OK},
      {10, 20, 300, 400, STATE_OK},
  };
  GraphicsView& view = View();
  for (const auto& r : rectangles) {
    // An accepted rectangle would otherwise stay and spoil the check that a refused one leaves the
    // default window.
    view.ResetDrawing();
    document->state = STATE_OK;
    view.SetClipWindow(r.x1, r.y1, r.x2, r.y2);
    EXPECT_EQ(r.state, document->state) << r.x1 << "," << r.y1 << "," << r.x2 << "," << r.y2;
    const DoubleRect expected =
        r.state == STATE_OK ? DoubleRect{double(r.x1), double(r.y1), double(r.x2), double(r.y2)}
                            : DEFAULT_WINDOW;
    EXPECT_EQ(expected, view.ClipWindow());
  }
}

// Recorded points are already scaled to the clip window of their time, so a change after the first
// point would put old and new records on different scales. Attribute records hold no points and
// don't block it, nor does a move too far outside to be recorded.
TEST_F(GraphicsViewTest, ClipWindowIsRefusedOnceAMoveLineOrTextIsRecorded) {
  GraphicsView& view = View();
  struct Drawn {
    const char* name;
    // Plain function pointers suffice because the lambdas capture nothing; each gets its view as
    // an argument.
    void (*draw)(GraphicsView&);
    int state;
  } cases[] = {
      {"nothing", [](GraphicsView&) {}, STATE_OK},
      {"attributes",
       [](GraphicsView& v) {
         v.ClearDrawing();
         v.SetPenColor(1, 2, 3);
         v.SetPenWidth(2);
       },
       STATE_OK},
      {"a move outside", [](GraphicsView& v) { v.MoveToWorld(-100, -100); }, STATE_OK},
      {"a move", [](GraphicsView& v) { v.MoveToWorld(100, 100); }, STATE_NO_CLIP_WINDOW},
      {"a line", [](GraphicsView& v) { v.LineToWorld(100, 100); }, STATE_NO_CLIP_WINDOW},
      {"a text", [](GraphicsView& v) { v.DrawTextHere("x"); }, STATE_NO_CLIP_WINDOW},
  };
  for (const Drawn& c : cases) {
    view.ResetDrawing();
    document->state = STATE_OK;
    c.draw(view);
    view.SetClipWindow(0, 0, 640, 480);
    EXPECT_EQ(c.state, document->state) << c.name;
    EXPECT_EQ(c.state == STATE_OK ? (DoubleRect{0, 0, 640, 480}) : DEFAULT_WINDOW,
              view.ClipWindow())
        << c.name;
  }
  // A rectangle out of bounds is refused as such, drawing or not.
  document->state = STATE_OK;
  // The last case has left a text in the list, so both reasons for a refusal apply here. The
  // bounds are checked first, and their state is the one reported.
  view.SetClipWindow(0, 0, 30000, 10);
  EXPECT_EQ(STATE_INVALID_CLIP_WINDOW, document->state);
}

// Indices 0 to 3, 4 to 7 and 8 to 11 give x1, y1, x2, y2 of the three rectangles in turn. An index
// out of range is held to the nearest end: -5 reads entry 0, and 99 reads entry 11, the world
// window's y2 of 4.
TEST_F(GraphicsViewTest, WindowSizesAreNumberedLimitsClipWindowWorldWindow) {
  GraphicsView& view = View();
  view.ResetDrawing();
  // The world window may be reversed, here from 1.5 to -3, and comes back with its corners in the
  // order given.
  view.SetWindowExtent(1.5, 2, -3, 4);
  view.SetClipWindow(10, 20, 300, 400);
  const struct {
    std::int32_t i;
    double value;
  } cases[] = {{-5, 0},  {INT32_MIN, 0}, {0, 0},   {1, 0},   {2, 30000},    {3, 30000},
               {4, 10},  {5, 20},        {6, 300}, {7, 400}, {8, 1.5},      {9, 2},
               {10, -3}, {11, 4},        {12, 4},  {99, 4},  {INT32_MAX, 4}};
  for (const auto& c : cases) EXPECT_EQ(c.value, view.GetWindowSize(c.i)) << c.i;
}

TEST_F(GraphicsViewTest, RefreshAsksForARepaintOnlyOfWhatIsNotPainted) {
  GraphicsView& view = View();
  MemoryGraphicsSurface& surface = SurfaceOf(view);
  view.RefreshView();  // a new view: nothing recorded, nothing to paint
  EXPECT_EQ(0, surface.plainInvalidations);
  view.MoveToWorld(10, 10);
  // Opening the document may have pumped messages already, so the refresh is measured from here
  // instead of from zero.
  const int pumps = platform.pumpCount;
  view.RefreshView();
  EXPECT_EQ(1, surface.plainInvalidations);
  EXPECT_EQ(pumps + 1, platform.pumpCount);
  // One record is in the list, so a mark of 1 says that it is painted. The next refresh and the
  // flush then have nothing to ask for.
  view.Paint().paintedUpTo = 1;  // as a paint leaves it
  view.RefreshView();
  EXPECT_EQ(1, surface.plainInvalidations);
  view.Flush();
  EXPECT_EQ(1, surface.plainInvalidations);
  // A refresh only adds to the picture, so it mustn't erase what is already on the window.
  EXPECT_EQ(0, surface.erasingInvalidations);
}

// Clearing the contents goes further than ClearDrawing: the list ends up without records or
// storage, the window is erased at once, and the mark of -1 makes the next paint a full one.
TEST_F(GraphicsViewTest, ClearAllEmptiesTheListAndErasesTheWindow) {
  GraphicsView& view = View();
  view.ClearDrawing();
  view.MoveToWorld(10, 10);
  view.ClearContents();
  EXPECT_EQ(0u, view.Drawing().Count());
  EXPECT_FALSE(view.Drawing().HasStorage());
  EXPECT_EQ(1, SurfaceOf(view).erasingInvalidations);
  EXPECT_EQ(-1, view.Paint().paintedUpTo);
}

}  // namespace
}  // namespace varnel::testing
