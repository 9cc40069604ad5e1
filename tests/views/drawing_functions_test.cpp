// The drawing functions and the view functions on graphics views, run by
// programs of documents: where they act and where they do nothing, the view
// program's run, the view's commands, and a picture's way through a save
// and a reopening.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "documents/document_fixture.h"
#include "headless/batch_run.h"
#include "script/state_codes.h"
#include "support/drawing_records.h"
#include "views/drawing_file.h"

namespace varnel::testing {
namespace {

constexpr const char* CLEARED = "B 255,255,255; C 0,0,0; P 1; F 'Fixedsys'; S 1200/0";

std::string Cleared(const std::string& then) { return std::string(CLEARED) + "; " + then; }

class DrawingFunctionsTest : public DocumentFixture {
 protected:
  // A document whose one view is a graphics view running program.
  GraphicsView& OpenGraph(const std::string& program,
                          const std::string& mainInput = "EXECVIEWTEMPLATES(0)") {
    document = OpenWithGraphicsViews(mainInput, {program});
    EXPECT_NE(nullptr, document);
    return GraphicsWindow(*document, 1);
  }

  std::string Records() const { return DescribeRecords(GraphicsWindow(*document, 1).Drawing()); }

  Document* document = nullptr;
};

TEST_F(DrawingFunctionsTest, EveryFunctionRecordsInAGraphicsViewsProgram) {
  GraphicsView& view = OpenGraph(
      "CLIPWINDOW(0, 0, 1000, 1000); WINDOWEXT(0, 0, 100, 100); MOVETO(10, 10); "
      "LINETO(20, 10); RLINETO(0, 10); RMOVETO(5, 5); FGRCOLOR(255, 0, 0); BGRCOLOR(0, 0, 255); "
      "PENSIZE(2.5); CHANGEFONT(\"Arial\", 10.5, 1); x := PRINT(\"a\"); PRINTF(\"%s\", x); "
      "PRINT(GETWINSIZE(6) + GETWINSIZE(99)); UPDFREQUENCY(3)");
  document->Execute();
  EXPECT_EQ(0, document->state);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(Cleared("M 100,100; L 200,100; L 200,200; M 250,250; C 255,0,0; B 0,0,255; P 2.5; "
                    "F 'Arial'; S 1050/1; T '\"a\"'; T 'a'; T '1100'"),
            Records());
  EXPECT_EQ((DoubleRect{0, 0, 1000, 1000}), view.ClipWindow());
  EXPECT_EQ((DoublePoint{25, 25}), view.WorldPos());
  EXPECT_EQ(7, view.UpdateMask());
}

// In a text view's program, or in the main program, the drawing functions
// do nothing: the CLIPWINDOW that would be refused is not even looked at.
TEST_F(DrawingFunctionsTest, ElsewhereTheyDoNothing) {
  const std::string drawing =
      "MOVETO(1, 2); LINETO(3, 4); RMOVETO(1, 1); RLINETO(1, 1); FGRCOLOR(1, 2, 3); "
      "BGRCOLOR(1, 2, 3); PENSIZE(2); WINDOWEXT(0, 0, 0, 0); CLIPWINDOW(0, 0, 30000, 30000); "
      "UPDFREQUENCY(3); ";
  const std::string result = "VALID(MOVETO(1, 2)) + GETWINSIZE(3)";
  Document* texts = OpenWithViews("EXECVIEWTEMPLATES(0); " + drawing + result,
                                  {drawing + "PRINT(" + result + ")"});
  ASSERT_NE(nullptr, texts);
  texts->Execute();
  EXPECT_EQ(0, texts->state);
  EXPECT_EQ("0", TextWindow(*texts, 1).WindowText());
  EXPECT_TRUE(platform.boxes.empty());

  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(0, RunProgramBatch(drawing + result, in, out, err, {VARNEL_RUNTIME_DIR, ""}));
  EXPECT_EQ("0\n", out.str());
  EXPECT_EQ("", err.str());
}

TEST_F(DrawingFunctionsTest, ArgumentsAreCheckedBeforeAnyOfItActs) {
  const struct {
    const char* program;
    int state;
  } cases[] = {
      {"LINETO(1, 2)", STATE_OK},
      {"MOVETO(1.5, \"x\")", STATE_INVALID_TYPE},
      {"CLIPWINDOW(0.0, 0, 10, 10)", STATE_INVALID_TYPE},
      {"FGRCOLOR(1, 2, 3.0)", STATE_INVALID_TYPE},
      {"BGRCOLOR(1.0, 2, 3)", STATE_INVALID_TYPE},
      {"UPDFREQUENCY(1.0)", STATE_INVALID_TYPE},
      {"GETWINSIZE(1.0)", STATE_INVALID_TYPE},
      {"CHANGEFONT(\"a\", 10, 1)", STATE_OK},
  };
  for (const auto& c : cases) {
    GraphicsView& view = OpenGraph(c.program);
    document->Execute();
    EXPECT_EQ(c.state, document->state) << c.program;
    EXPECT_TRUE(view.Drawing().HasStorage());
    workspace.CloseDocument(*document);
  }
}

TEST_F(DrawingFunctionsTest, ARefusedClipWindowStopsTheViewAndTheMainProgram) {
  OpenGraph("CLIPWINDOW(0, 0, 30000, 30000); MOVETO(5, 5)",
            "EXECVIEWTEMPLATES(0); SENDMSG(\"not reached\")");
  document->Execute();
  EXPECT_EQ(STATE_INVALID_CLIP_WINDOW, document->state);
  ASSERT_EQ(1u, platform.boxes.size());
  EXPECT_EQ(0u, platform.boxes[0].text.rfind("Invalid ClipWindow size.", 0));
  EXPECT_EQ(HELP_ERROR_REPORT + STATE_INVALID_CLIP_WINDOW, platform.boxes[0].helpContext);
  EXPECT_EQ(CLEARED, Records());
}

// A second run draws on top of the first picture: its CLIPWINDOW then comes
// too late, unless the program clears the view first.
TEST_F(DrawingFunctionsTest, ASecondRunDrawsOnTopOfTheFirst) {
  OpenGraph("MOVETO(5, 5); LINETO(100, 5)");
  document->Execute();
  document->Execute();
  EXPECT_EQ(Cleared("M 5,5; L 100,5; M 5,5; L 100,5"), Records());

  folder.WriteFile("v0.prg", "CLIPWINDOW(0, 0, 640, 480); MOVETO(15000, 15000)");
  document->Execute();
  EXPECT_EQ(STATE_NO_CLIP_WINDOW, document->state);
  ASSERT_EQ(1u, platform.boxes.size());
  EXPECT_EQ(0u, platform.boxes[0].text.rfind(
                    "Use the ClipWindow function before drawing to the screen.", 0));

  folder.WriteFile("v0.prg", "CLEARVIEW(0); CLIPWINDOW(0, 0, 640, 480); MOVETO(15000, 15000)");
  document->Execute();
  EXPECT_EQ(0, document->state);
  EXPECT_EQ(Cleared("M 320,240"), Records());
}

TEST_F(DrawingFunctionsTest, AfterClearAllARunStartsFromACleanPicture) {
  GraphicsView& view = OpenGraph("MOVETO(5, 5)");
  document->Execute();
  document->ClearAll();
  EXPECT_EQ("", Records());
  EXPECT_EQ(1, SurfaceOf(view).erasingInvalidations);
  document->Execute();
  EXPECT_EQ(Cleared("M 5,5"), Records());
}

TEST_F(DrawingFunctionsTest, EachRunStartsWithThePaintDefaults) {
  GraphicsView& view = OpenGraph("FGRCOLOR(1, 2, 3)");
  view.Paint().paintPenColor = 0x123456;
  view.Paint().paintBkColor = 0x654321;
  view.Paint().paintPenWidth = 7;
  document->Execute();
  EXPECT_EQ(COLOUR_BLACK, view.Paint().paintPenColor);
  EXPECT_EQ(COLOUR_WHITE, view.Paint().paintBkColor);
  EXPECT_EQ(1, view.Paint().paintPenWidth);
}

TEST_F(DrawingFunctionsTest, WithoutAProgramFileTheSetupTextRuns) {
  GraphicsView& view = OpenGraph("");
  std::filesystem::remove(folder.Root() / "v0.prg");
  view.configText = "MOVETO(5, 5); PRINT(1)";
  document->Execute();
  EXPECT_EQ(0, document->state);
  // The search falls back on the empty default0.prg.
  EXPECT_EQ(Cleared("M 5,5; T '1'"), Records());
}

TEST_F(DrawingFunctionsTest, DisplayViewAndTheEndOfARunRepaint) {
  GraphicsView& view = OpenGraph("MOVETO(5, 5); DISPLAYVIEW(0); MOVETO(50, 5)");
  MemoryGraphicsSurface& surface = SurfaceOf(view);
  std::vector<std::size_t> repaintedAt;
  platform.onPump = [&] {
    if (surface.plainInvalidations > static_cast<int>(repaintedAt.size())) {
      repaintedAt.push_back(view.Drawing().Count());
    }
  };
  document->Execute();
  EXPECT_EQ((std::vector<std::size_t>{6, 7}), repaintedAt);

  // The main program's DISPLAYVIEW repaints every view.
  platform.onPump = nullptr;
  document->SetMainInput("DISPLAYVIEW(0)");
  document->Execute();
  EXPECT_EQ(2 + 2, surface.plainInvalidations);  // DISPLAYVIEW, then the end of the run
  EXPECT_EQ(0, surface.erasingInvalidations);
}

TEST_F(DrawingFunctionsTest, ComputeExpressionDrawsInTheViewAndRepaints) {
  GraphicsView& view = OpenGraph("MOVETO(5, 5)");
  platform.inputAnswers = {"LINETO(100, 100); 42"};
  view.ComputeExpression();  // the view's program never ran: nothing to run in
  EXPECT_TRUE(platform.prompts.empty());

  document->Execute();
  const int repaints = SurfaceOf(view).plainInvalidations;
  view.ComputeExpression();
  EXPECT_EQ(Cleared("M 5,5; L 100,100"), Records());
  EXPECT_EQ((std::vector<std::string>{"The program returned:\n42"}), platform.Texts());
  EXPECT_EQ(repaints + 1, SurfaceOf(view).plainInvalidations);

  {
    const Document::RunScope running(*document);
    view.ComputeExpression();
  }
  EXPECT_EQ("Another program is still running.", platform.boxes.back().text);
  EXPECT_EQ(MessageIcon::Stop, platform.boxes.back().icon);
}

TEST_F(DrawingFunctionsTest, ConfigureEditsTheSetupText) {
  GraphicsView& view = OpenGraph("");
  platform.setupAnswers = {std::nullopt, "MOVETO(1, 1)"};
  view.Configure();
  EXPECT_EQ("", view.configText);
  EXPECT_FALSE(document->Modified());
  view.Configure();
  EXPECT_EQ("MOVETO(1, 1)", view.configText);
  EXPECT_TRUE(document->Modified());
}

// The stored picture comes back record for record, but without its clip
// window: a program that sets one without clearing the view first is then
// refused.
TEST_F(DrawingFunctionsTest, APictureSurvivesSaveAndReopen) {
  GraphicsView& view = OpenGraph(
      "CLIPWINDOW(0, 0, 640, 480); WINDOWEXT(0, 1, 1, 0); MOVETO(0.5, 0.5); LINETO(1, 1); "
      "CHANGEFONT(\"Courier\", 300, 2); PRINTF(\"%s\", \"label\"); FGRCOLOR(10, 20, 30); "
      "PENSIZE(3)");
  view.configText = "graph setup";
  document->Execute();
  ASSERT_EQ(0, document->state);
  const std::string drawn = Records();
  EXPECT_EQ(Cleared("M 320,240; L 640,0; F 'Courier'; S 30000/2; T 'label'; C 10,20,30; P 3"),
            drawn);
  ASSERT_TRUE(document->Save(document->PathName()));
  EXPECT_EQ(EncodeDrawing(view.Drawing()), folder.ReadFile("doc.vs1"));
  EXPECT_EQ("graph setup", folder.ReadFile("doc.vw1"));

  workspace.CloseDocument(*document);
  document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  ASSERT_EQ(2u, document->Windows().size());
  GraphicsView& restored = GraphicsWindow(*document, 1);
  EXPECT_EQ(drawn, Records());
  // The layout keeps the clip window, so the picture is scaled as before.
  EXPECT_EQ((DoubleRect{0, 0, 640, 480}), restored.ClipWindow());
  EXPECT_EQ("graph setup", restored.configText);
  EXPECT_EQ(-1, restored.Paint().paintedUpTo);
  // Loading repaints once, erasing, and never in steps.
  EXPECT_EQ(1, SurfaceOf(restored).erasingInvalidations);
  EXPECT_EQ(0, SurfaceOf(restored).plainInvalidations);

  document->Execute();
  EXPECT_EQ(STATE_NO_CLIP_WINDOW, document->state);
  EXPECT_EQ(drawn, Records());
}

TEST_F(DrawingFunctionsTest, ADamagedContentsFileOpensWithWhatItHolds) {
  OpenGraph("");
  document->Execute();
  ASSERT_TRUE(document->Save(document->PathName()));
  std::string bytes = folder.ReadFile("doc.vs1");
  ASSERT_FALSE(bytes.empty());
  bytes[0] = '\xFF';  // a count far beyond the file
  bytes[3] = '\x7F';
  folder.WriteFile("doc.vs1", bytes);
  workspace.CloseDocument(*document);
  document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  EXPECT_EQ("", Records());
  // A text file where the drawing was expected gives what is readable.
  folder.WriteFile("doc.vs1", "hello, world\r\n");
  workspace.CloseDocument(*document);
  document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  EXPECT_EQ("", Records());
  EXPECT_TRUE(platform.boxes.empty());
}

// In a program every updateMask + 1 records repaint what is new, and the
// end of the run repaints the rest. The cleared picture's five records come
// first, under the mask 15.
struct Cadence {
  const char* name;
  const char* frequency;  // UPDFREQUENCY's argument, or "" for none
  int records;
  int repaints;  // before the end of the run
};

class RefreshCadenceTest : public DrawingFunctionsTest,
                           public ::testing::WithParamInterface<Cadence> {};

TEST_P(RefreshCadenceTest, RepaintsEveryFewRecords) {
  const Cadence& c = GetParam();
  const std::string update = *c.frequency ? std::string("UPDFREQUENCY(") + c.frequency + "); " : "";
  GraphicsView& view =
      OpenGraph(update + "x := 100; i := 0; WHILE({i < " + std::to_string(c.records) +
                "}, {x := 210 - x; MOVETO(x, 100); i := i + 1})");
  MemoryGraphicsSurface& surface = SurfaceOf(view);
  std::vector<std::size_t> repaintedAt;
  platform.onPump = [&] {
    if (surface.plainInvalidations > static_cast<int>(repaintedAt.size())) {
      repaintedAt.push_back(view.Drawing().Count());
    }
  };
  document->Execute();
  EXPECT_EQ(0, document->state);
  EXPECT_EQ(5u + c.records, view.Drawing().Count());
  EXPECT_EQ(c.repaints + 1, surface.plainInvalidations);
  ASSERT_FALSE(repaintedAt.empty());
  EXPECT_EQ(5u + c.records, repaintedAt.back());
  EXPECT_EQ(0, surface.erasingInvalidations);
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, RefreshCadenceTest,
    ::testing::Values(Cadence{"DefaultOnce", "", 11, 1},      // at record 16
                      Cadence{"DefaultTwice", "", 27, 2},     // at 16 and 32
                      Cadence{"EveryRecord", "0", 10, 10},    //
                      Cadence{"EverySecond", "1", 10, 5},     // at 6, 8, 10, 12 and 14
                      Cadence{"EverySixteenth", "4", 32, 2},  // at 16 and 32
                      Cadence{"AboveSixteenCountsAsSixteen", "20", 1000, 0},
                      Cadence{"BelowZeroCountsAsZero", "-1", 3, 3}),
    [](const ::testing::TestParamInfo<Cadence>& info) { return info.param.name; });

}  // namespace
}  // namespace varnel::testing
