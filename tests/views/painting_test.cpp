// The painting routine: which device calls a list of records becomes, at
// which scale, in full and incremental paints, on screens, bitmaps and
// printers.
#include "views/painting.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/recording_canvas.h"
#include "support/recording_platform.h"

namespace varnel::testing {
namespace {

using Calls = std::vector<std::string>;

// At the 600 by 600 target most tests use, this window gives 600 / 30000 = 0.02 pixels per record
// unit, so 50 units make one pixel and expected points can be worked out by dividing by 50.
const DoubleRect DEFAULT_CLIP{0, 0, 30000, 30000};

// One record in readable form. Either value or text counts, depending on the opcode: AppendRecords
// drops the value of text and font face records and the text of the others.
struct Record {
  std::uint8_t opcode;
  std::uint32_t value;
  std::string text;
};

Record Move(int x, int y) { return {OP_MOVE, DrawingList::PackPoint(x, y), ""}; }
Record Line(int x, int y) { return {OP_LINE, DrawingList::PackPoint(x, y), ""}; }
Record Text(std::string text) { return {OP_TEXT, 0, std::move(text)}; }
Record Face(std::string face) { return {OP_FONTFACE, 0, std::move(face)}; }
// Size and style share one packed value, as the two coordinates of a point do. The size is in
// hundredths of a point, so 1200 is 12 points; style bit 1 is italic, 2 underline and 4
// strike-out.
Record Size(int hundredths, int style = 0) {
  return {OP_FONTSIZE, DrawingList::PackPoint(hundredths, style), ""};
}
// Colours keep red in the lowest byte, while the canvas log prints red first: 0x0000FF is logged
// as #ff0000.
Record Background(std::uint32_t colour) { return {OP_BKCOLOR, colour, ""}; }
Record Colour(std::uint32_t colour) { return {OP_COLOR, colour, ""}; }
// The width travels as the bit pattern of a float, not as a converted integer, so fractions,
// infinities and NaN all reach the painting routine unchanged.
Record PenWidth(float points) { return {OP_PENWIDTH, std::bit_cast<std::uint32_t>(points), ""}; }

// Text and face records must go in through AppendText because their string is kept by the list;
// every other kind, unknown opcodes included, is a plain 32-bit value.
void AppendRecords(DrawingList& list, std::initializer_list<Record> records) {
  for (const Record& record : records) {
    if (record.opcode == OP_TEXT || record.opcode == OP_FONTFACE) {
      list.AppendText(record.opcode, record.text);
    } else {
      list.Append(record.opcode, record.value);
    }
  }
}

DrawingList ListOf(std::initializer_list<Record> records) {
  DrawingList list;
  AppendRecords(list, records);
  return list;
}

// The records a cleared view starts with.
const std::initializer_list<Record> CLEARED = {Background(0xFFFFFF), Colour(0), PenWidth(1.0f),
                                               Face("Fixedsys"), Size(1200)};

// Fixedsys and Arial are installed, nothing else.
class TwoFontPlatform : public RecordingPlatform {
 public:
  // The match is exact and by case. An empty result is what makes the painting routine fall back
  // to the font it had before, as Helvetica does below.
  std::optional<std::string> FindFontFamily(std::string_view face) const override {
    if (face == "Fixedsys" || face == "Arial") return std::string(face);
    return std::nullopt;
  }
};

// A paint of list from scratch or from where state says.
struct Painter {
  // The state outlives a single paint, which is what lets a test follow a full paint with an
  // incremental one. Tests that need an unused state make a new Painter for each case.
  TwoFontPlatform platform;
  RecordingCanvas canvas;
  PaintState state;

  Calls Paint(const DrawingList& list, int width, int height,
              const DoubleRect& clip = DEFAULT_CLIP) {
    PaintDrawing(list, clip, state, width, height, canvas, platform);
    // Taking the calls also empties the log, so each result holds the calls of one paint and
    // indexes into it start at that paint's "save".
    return canvas.TakeCalls();
  }
  Calls FullPaint(const DrawingList& list, int width, int height,
                  const DoubleRect& clip = DEFAULT_CLIP) {
    // -1 asks for a full paint. Otherwise paintedUpTo is the number of records already painted,
    // and painting goes on from there.
    state.paintedUpTo = -1;
    return Paint(list, width, height, clip);
  }
};

// The calls before the first record of a full paint at 96 pixels per inch.
const Calls FULL_START = {"save",
                          "move 0 0",
                          "pen 1 #000000",
                          "font Fixedsys 16 ---",
                          "bkcolor #ffffff",
                          "textcolor #000000"};

// The first list is taken by value, so FULL_START stays intact for the other tests.
Calls Joined(Calls first, const Calls& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The stale red colour and width 7 must not show up in the first pen, which is black and 1 wide
// again. The colour record and the pen width record each make a pen, hence two equal pen calls in
// a row.
TEST(PaintingTest, AFullPaintResetsThePaintStateAndReplaysEveryRecord) {
  DrawingList list = ListOf(CLEARED);
  AppendRecords(list, {Move(100, 200), Line(30000, 15000), Text("abc")});
  Painter painter;
  painter.state.paintPenColor = 0x0000FF;
  painter.state.paintPenWidth = 7;
  painter.state.paintX = 50;
  // A full paint starts from the point the view painted last.
  Calls start = FULL_START;
  start[1] = "move 50 0";
  const Calls expected =
      Joined(start, {"bkcolor #ffffff", "fill 0 0 30000 30000 #ffffff", "textcolor #000000",
                     "pen 1 #000000", "pen 1 #000000", "font Fixedsys 16 ---", "move 2 4",
                     "line 600 300", "text 600 300 abc", "restore"});
  EXPECT_EQ(expected, painter.FullPaint(list, 600, 600));
  // Five records from CLEARED and three more make a count of 8.
  EXPECT_EQ(8, painter.state.paintedUpTo);
  EXPECT_EQ(600, painter.state.paintX);
  EXPECT_EQ(300, painter.state.paintY);
  EXPECT_EQ((FontDescription{"Fixedsys", 16}), painter.state.paintFont);
}

// With no records the device is still set up and restored, and the count moves from -1 to 0, so
// the next paint can be incremental.
TEST(PaintingTest, AnEmptyListOnlyPreparesAndRestoresTheDevice) {
  Painter painter;
  EXPECT_EQ(Joined(FULL_START, {"restore"}), painter.FullPaint(DrawingList(), 600, 600));
  EXPECT_EQ(0, painter.state.paintedUpTo);
}

// The scale is the smaller of width / clip width and height / clip height, used for both axes. For
// 1200 by 600 that is min(0.04, 0.02) = 0.02, so x 30000 lands on 600. Rounding adds a half and
// then truncates: 2.5 becomes 3, but -0.6 becomes -0.1 and then 0, and -2 becomes -1.5 and then
// -1. The small window has an extent of 300 by 200, so its scale is min(2, 3) = 2, and its corner
// is not subtracted from the point.
TEST(PaintingTest, TheRecordAreaIsScaledUniformlyToFitTheTarget) {
  const struct {
    const char* what;
    int clientWidth, clientHeight;
    DoubleRect clip;
    bool useGivenRect, printer;
    int givenWidth, givenHeight;
    int x, y;  // a record's point
    int px, py;
  } cases[] = {
      {"square target", 600, 600, DEFAULT_CLIP, false, false, 0, 0, 30000, 30000, 600, 600},
      {"wide target: the height decides", 1200, 600, DEFAULT_CLIP, false, false, 0, 0, 30000, 15000,
       600, 300},
      {"tall target: the width decides", 600, 1200, DEFAULT_CLIP, false, false, 0, 0, 15000, 30000,
       300, 600},
      {"2.5 rounds up", 600, 600, DEFAULT_CLIP, false, false, 0, 0, 125, 124, 3, 2},
      {"rounding truncates toward zero", 600, 600, DEFAULT_CLIP, false, false, 0, 0, -30, -100, 0,
       -1},
      {"a small clip window is drawn from the origin",
       600,
       600,
       {100, 100, 400, 300},
       false,
       false,
       0,
       0,
       300,
       200,
       600,
       400},
      {"the given rectangle instead of the client area", 600, 600, DEFAULT_CLIP, true, false, 300,
       300, 30000, 30000, 300, 300},
      {"a printer always takes the given rectangle", 600, 600, DEFAULT_CLIP, false, true, 4800,
       6000, 30000, 30000, 4800, 4800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Painter painter;
    painter.canvas.printer = c.printer;
    painter.state.useGivenRect = c.useGivenRect;
    painter.state.givenWidth = c.givenWidth;
    painter.state.givenHeight = c.givenHeight;
    const Calls calls =
        painter.FullPaint(ListOf({Line(c.x, c.y)}), c.clientWidth, c.clientHeight, c.clip);
    // FULL_START takes indexes 0 to 5, so the record's own call is at 6, followed by "restore".
    // The assertion stops the test before an index could run past the end.
    ASSERT_EQ(FULL_START.size() + 2, calls.size());
    EXPECT_EQ("line " + std::to_string(c.px) + " " + std::to_string(c.py), calls[6]);
    // The paint clears the request itself; a caller who wants the rectangle again must set the
    // flag again.
    EXPECT_FALSE(painter.state.useGivenRect);
  }
}

// The first paint scales by 300 / 30000 = 0.01. The second, with the width and height still in the
// state but the flag cleared, is back to the client area's 0.02.
TEST(PaintingTest, TheGivenRectangleServesOnePaintOnly) {
  Painter painter;
  painter.state.useGivenRect = true;
  painter.state.givenWidth = 300;
  painter.state.givenHeight = 300;
  const DrawingList list = ListOf({Line(30000, 30000)});
  EXPECT_EQ("line 300 300", painter.FullPaint(list, 600, 600)[6]);
  EXPECT_EQ("line 600 600", painter.FullPaint(list, 600, 600)[6]);
}

// Pixels are points * pixels per inch / 72, and on a screen also times target size / 600. So 3
// points at 96 are 4 pixels, 8 on a target of 1200 and 1 on one of 150. A printer leaves out the
// target factor: 3 * 600 / 72 = 25 on any page. Results round to the nearest pixel, as 10 points
// at 120 give 16.67 and then 17.
TEST(PaintingTest, PenWidthsAndFontSizesAreInPointsOfThePaintingUnit) {
  const struct {
    const char* what;
    int pixelsPerInch;
    bool printer;
    int targetSize;  // square, client area or given rectangle
    DoubleRect clip;
    float penPoints;
    int penPixels;
    int fontHundredths;
    int fontPixels;
  } cases[] = {
      {"600 pixels wide: nominal points", 96, false, 600, DEFAULT_CLIP, 3.0f, 4, 1200, 16},
      {"twice as wide: twice the size", 96, false, 1200, DEFAULT_CLIP, 3.0f, 8, 1200, 32},
      {"a quarter of it", 96, false, 150, DEFAULT_CLIP, 3.0f, 1, 1200, 4},
      {"the clip window does not change the unit",
       96,
       false,
       600,
       {0, 0, 300, 300},
       3.0f,
       4,
       1200,
       16},
      {"120 pixels per inch", 120, false, 600, DEFAULT_CLIP, 1.2f, 2, 1000, 17},
      {"a printer: true points whatever the page", 600, true, 4800, DEFAULT_CLIP, 3.0f, 25, 1200,
       100},
      {"a printer's small page", 600, true, 100, DEFAULT_CLIP, 1.0f, 8, 3200, 267},
      {"width 0", 96, false, 600, DEFAULT_CLIP, 0.0f, 0, 100, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Painter painter;
    painter.canvas.pixelsPerInch = c.pixelsPerInch;
    painter.canvas.printer = c.printer;
    // Set for every case, but only the printer cases use it, since useGivenRect stays false and
    // the screens take the client area passed below.
    painter.state.givenWidth = painter.state.givenHeight = c.targetSize;
    const DrawingList list = ListOf({PenWidth(c.penPoints), Face("Arial"), Size(c.fontHundredths)});
    const Calls calls = painter.FullPaint(list, c.targetSize, c.targetSize, c.clip);
    // Three records give only two calls before "restore", because a face makes no font until its
    // size arrives.
    ASSERT_EQ(FULL_START.size() + 3, calls.size());
    EXPECT_EQ("pen " + std::to_string(c.penPixels) + " #000000", calls[6]);
    EXPECT_EQ("font Arial " + std::to_string(c.fontPixels) + " ---", calls[7]);
    EXPECT_EQ(c.penPixels, painter.state.paintPenWidth);
  }
}

// A device of finer pixels (a screen of double density, an export at a
// scale) gets the same picture in its own pixels: the target, the points,
// the pens and fonts, the first pen and font and the background's fill
// all in as many of them, and no pen thinner than a pixel of the picture.
TEST(PaintingTest, ADeviceOfFinerPixelsPaintsTheSamePicture) {
  const DrawingList list =
      ListOf({Background(0xFFFFFF), PenWidth(3.0f), Move(0, 15000), Line(30000, 15000),
              PenWidth(0.1f), Line(15000, 0), Face("Arial"), Size(1200), Text("a")});
  const struct {
    double scale;
    Calls calls;
  } cases[] = {
      {1.0,
       {"save", "move 0 0", "pen 1 #000000", "font Fixedsys 16 ---", "bkcolor #ffffff",
        "textcolor #000000", "bkcolor #ffffff", "fill 0 0 30000 30000 #ffffff", "pen 2 #000000",
        "move 0 150", "line 300 150", "pen 0 #000000", "line 150 0", "font Arial 8 ---",
        "text 150 0 a", "restore"}},
      {2.0,
       {"save", "move 0 0", "pen 2 #000000", "font Fixedsys 32 ---", "bkcolor #ffffff",
        "textcolor #000000", "bkcolor #ffffff", "fill 0 0 32767 32767 #ffffff", "pen 4 #000000",
        "move 0 300", "line 600 300", "pen 2 #000000", "line 300 0", "font Arial 16 ---",
        "text 300 0 a", "restore"}},
      {1.5,
       {"save", "move 0 0", "pen 2 #000000", "font Fixedsys 24 ---", "bkcolor #ffffff",
        "textcolor #000000", "bkcolor #ffffff", "fill 0 0 32767 32767 #ffffff", "pen 3 #000000",
        "move 0 225", "line 450 225", "pen 2 #000000", "line 225 0", "font Arial 12 ---",
        "text 225 0 a", "restore"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    Painter painter;
    painter.canvas.deviceScale = c.scale;
    EXPECT_EQ(c.calls, painter.FullPaint(list, 300, 300));
  }
  // The fill covers the clip window in the picture's pixels, and so the
  // same part of the picture at any scale.
  Painter painter;
  painter.canvas.deviceScale = 2.0;
  const Calls calls = painter.FullPaint(ListOf({Background(0xFF0000)}), 300, 300, {0, 0, 100, 50});
  EXPECT_EQ("fill 0 0 200 100 #0000ff", calls[7]);
}

// The font set before the first record ignores the target size, unlike fonts from records: 12 *
// 600 / 72 = 100 pixels for a page of 100 and for a screen area of 10 alike.
TEST(PaintingTest, TheDefaultFontIsTwelveTruePointsOfTheDevice) {
  Painter painter;
  painter.canvas.pixelsPerInch = 600;
  painter.canvas.printer = true;
  painter.state.givenWidth = painter.state.givenHeight = 100;
  EXPECT_EQ("font Fixedsys 100 ---", painter.FullPaint(DrawingList(), 100, 100)[3]);
  painter.canvas.printer = false;
  EXPECT_EQ("font Fixedsys 100 ---", painter.FullPaint(DrawingList(), 10, 10)[3]);
}

// Each paint ends with "restore", which undoes the pen, font and colours on the device. An
// incremental paint must therefore set them from the state first, or the new line would be drawn
// from the wrong point with the wrong pen. The old records, background fill included, are not
// replayed, so what is on the screen stays.
TEST(PaintingTest, AnIncrementalPaintResumesWhereTheLastPaintStopped) {
  DrawingList list = ListOf(CLEARED);
  AppendRecords(list, {Colour(0x0000FF), PenWidth(3.0f), Move(100, 100), Line(200, 300)});
  Painter painter;
  painter.FullPaint(list, 600, 600);
  EXPECT_EQ(9, painter.state.paintedUpTo);

  AppendRecords(list, {Line(1000, 1000), Text("x")});
  // The device gets the view's pen, font and current point back, then only
  // the new records.
  EXPECT_EQ((Calls{"save", "move 4 6", "pen 4 #ff0000", "font Fixedsys 16 ---", "bkcolor #ffffff",
                   "textcolor #ff0000", "line 20 20", "text 20 20 x", "restore"}),
            painter.Paint(list, 600, 600));
  // Nothing was appended after this paint, so the next one only prepares and restores the device,
  // starting from the new current point 20 20.
  EXPECT_EQ(11, painter.state.paintedUpTo);
  EXPECT_EQ((Calls{"save", "move 20 20", "pen 4 #ff0000", "font Fixedsys 16 ---", "bkcolor #ffffff",
                   "textcolor #ff0000", "restore"}),
            painter.Paint(list, 600, 600));
}

// A face and its size form one font change and may arrive in separate paints. The count stops at
// 1, before the face, so that the next paint reads the pair together; counting the face as painted
// would leave the size on its own, and lone sizes are skipped.
TEST(PaintingTest, ATrailingFontFaceWaitsForItsSizeRecord) {
  DrawingList list = ListOf({Move(500, 500), Face("Arial")});
  Painter painter;
  EXPECT_EQ(Joined(FULL_START, {"move 10 10", "restore"}), painter.FullPaint(list, 600, 600));
  EXPECT_EQ(1, painter.state.paintedUpTo);

  AppendRecords(list, {Size(2400, 1), Text("a")});
  EXPECT_EQ((Calls{"save", "move 10 10", "pen 1 #000000", "font Fixedsys 16 ---", "bkcolor #ffffff",
                   "textcolor #000000", "font Arial 32 i--", "text 10 10 a", "restore"}),
            painter.Paint(list, 600, 600));
  EXPECT_EQ(4, painter.state.paintedUpTo);
  EXPECT_EQ((FontDescription{"Arial", 32, true}), painter.state.paintFont);
}

// The two failures differ in the log. A face that is not installed is never asked of the canvas,
// which gets the previous font again; a face the canvas refuses is tried once and the previous
// font stays selected. Text is drawn in either case.
TEST(PaintingTest, FontsThatCannotBeHadLeaveThePreviousFont) {
  Painter painter;
  painter.canvas.refusedFaces = {"Arial"};
  const DrawingList list =
      ListOf({Face("Helvetica"), Size(2400, 7), Text("a"), Face("Arial"), Size(2400), Text("b"),
              Face("Fixedsys"), Size(2400, 6 | 8), Text("c")});
  EXPECT_EQ(Joined(FULL_START,
                   {// not installed: the previous font is made again
                    "font Fixedsys 16 ---", "text 0 0 a",
                    // installed, but the device cannot make it
                    "font Arial 32 --- refused", "text 0 0 b",
                    // style bits beyond strike-out count for nothing
                    "font Fixedsys 32 -us", "text 0 0 c", "restore"}),
            painter.FullPaint(list, 600, 600));
  // Only a font that was really made enters the state. Style 6 | 8 keeps underline and strike-out,
  // and the 8 is dropped.
  EXPECT_EQ((FontDescription{"Fixedsys", 32, false, true, true}), painter.state.paintFont);
}

// The fill uses the clip window's own numbers, not the scale of the records: the second window
// scales points by 2, yet is filled at 100 100 400 300 as given.
TEST(PaintingTest, ABackgroundRecordFillsTheClipWindowInDeviceUnits) {
  const struct {
    DoubleRect clip;
    std::uint32_t value;
    const char* fill;
  } cases[] = {
      {DEFAULT_CLIP, 0x00FFFFFF, "fill 0 0 30000 30000 #ffffff"},
      {{100, 100, 400, 300}, 0x0000FF00, "fill 100 100 400 300 #00ff00"},
      // bits 24-31 are not a colour
      {DEFAULT_CLIP, 0xFF0000FF, "fill 0 0 30000 30000 #ff0000"},
  };
  for (const auto& c : cases) {
    Painter painter;
    const Calls calls =
        painter.FullPaint(ListOf({Background(c.value), Text("t")}), 600, 600, c.clip);
    ASSERT_EQ(FULL_START.size() + 4, calls.size());
    EXPECT_EQ("bkcolor " + ColourText(c.value & 0xFFFFFF), calls[6]);
    EXPECT_EQ(c.fill, calls[7]);
    // The masked colour is what gets stored, so a later incremental paint starts from the same
    // background colour that was shown.
    EXPECT_EQ(c.value & 0xFFFFFF, painter.state.paintBkColor);
  }
}

// Pen width and colour live in one pen, so changing the colour has to make the pen again at its 8
// pixels (6 * 96 / 72). The text colour follows the same record, and the top byte 0xAB is dropped.
TEST(PaintingTest, AColourRecordMakesANewPenOfTheCurrentWidth) {
  Painter painter;
  const DrawingList list = ListOf({PenWidth(6.0f), Colour(0x123456 | 0xAB000000)});
  EXPECT_EQ(Joined(FULL_START, {"pen 8 #000000", "textcolor #563412", "pen 8 #563412", "restore"}),
            painter.FullPaint(list, 600, 600));
  EXPECT_EQ(0x123456u, painter.state.paintPenColor);
}

// Skipped records make no device call but still count as painted, so the count reaches 7 and a
// damaged record cannot hold up those after it. The face that names no text takes the size after
// it along, and the font stays as it was.
TEST(PaintingTest, RecordsOfNoKindAndLoneSizesAreSkipped) {
  DrawingList list = ListOf({Size(1200, 1), Line(100, 100)});
  list.Append(200, 12345);
  list.Append(OP_TEXT, 99);  // names no text of the list
  list.Append(OP_FONTFACE, 99);
  list.Append(OP_FONTSIZE, 1200);
  AppendRecords(list, {Line(200, 200)});
  Painter painter;
  EXPECT_EQ(Joined(FULL_START, {"line 2 2", "line 4 4", "restore"}),
            painter.FullPaint(list, 600, 600));
  EXPECT_EQ(7, painter.state.paintedUpTo);
}

// Where no usable scale comes out (an empty, reversed, NaN or endless window, or a target of zero
// or less), points and pens both become 0. The tiny window gives a huge but finite scale, so the
// point is held to the 16-bit limits while the pen keeps 100 * 96 / 72 = 133 pixels. Fill edges
// are converted one by one: NaN becomes 0 and infinities the nearest limit.
TEST(PaintingTest, AbsurdScalesAndValuesStayWithinSixteenBits) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    DoubleRect clip;
    int width, height;
    const char* line;
    const char* pen;
    const char* fill;
  } cases[] = {
      {"an empty clip window",
       {0, 0, 0, 0},
       600,
       600,
       "line 0 0",
       "pen 0 #000000",
       "fill 0 0 0 0 #ffffff"},
      {"a reversed clip window",
       {300, 300, 0, 0},
       600,
       600,
       "line 0 0",
       "pen 0 #000000",
       "fill 300 300 0 0 #ffffff"},
      {"a tiny clip window",
       {0, 0, 1e-300, 1e-300},
       600,
       600,
       "line 32767 -32768",
       "pen 133 #000000",
       "fill 0 0 0 0 #ffffff"},
      {"a clip window of NaN",
       {nan, nan, nan, nan},
       600,
       600,
       "line 0 0",
       "pen 0 #000000",
       "fill 0 0 0 0 #ffffff"},
      {"an endless clip window",
       {-inf, -inf, inf, inf},
       600,
       600,
       "line 0 0",
       "pen 0 #000000",
       "fill -32768 -32768 32767 32767 #ffffff"},
      {"no target", DEFAULT_CLIP, 0, 0, "line 0 0", "pen 0 #000000",
       "fill 0 0 30000 30000 #ffffff"},
      {"a negative target", DEFAULT_CLIP, -600, -600, "line 0 0", "pen 0 #000000",
       "fill 0 0 30000 30000 #ffffff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Painter painter;
    // The line uses the two extremes of a signed 16-bit coordinate, the largest values a packed
    // point can carry.
    const Calls calls =
        painter.FullPaint(ListOf({Line(32767, -32768), PenWidth(100.0f), Background(0xFFFFFF)}),
                          c.width, c.height, c.clip);
    ASSERT_EQ(FULL_START.size() + 5, calls.size());
    EXPECT_EQ(c.line, calls[6]);
    EXPECT_EQ(c.pen, calls[7]);
    // Index 8 is the background colour call, which comes before its fill.
    EXPECT_EQ(c.fill, calls[9]);
  }
}

// Widths are held to 0 to 32767, with NaN counted as 0. The check has to come before the
// conversion to an integer, since converting a float that is out of range or NaN is undefined in
// C++.
TEST(PaintingTest, PenWidthsFromDamagedRecordsAreHeldToSizesADeviceCanTake) {
  const struct {
    float points;
    int pixels;
  } cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 32767},
      {-std::numeric_limits<float>::infinity(), 0},
      {-5.0f, 0},
      {1e30f, 32767},
  };
  for (const auto& c : cases) {
    Painter painter;
    EXPECT_EQ("pen " + std::to_string(c.pixels) + " #000000",
              painter.FullPaint(ListOf({PenWidth(c.points)}), 600, 600)[6])
        << c.points;
  }
  Painter painter;
  // Font sizes have the same lower bound: -32000 hundredths are -320 points, and the font is asked
  // for at height 0 instead of a negative one.
  EXPECT_EQ("font Arial 0 ---",
            painter.FullPaint(ListOf({Face("Arial"), Size(-32000)}), 600, 600)[6]);
}

}  // namespace
}  // namespace varnel::testing
