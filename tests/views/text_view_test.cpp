// The text view's font model, its F1 help, its commands, and the view
// functions where they act and where they do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "documents/document_fixture.h"
#include "headless/batch_run.h"
#include "views/context_help.h"
#include "views/view_font.h"

namespace varnel::testing {
namespace {

// Checks font sizing and lookup and the help context for a caret position directly, then opens
// documents on a recording platform to follow configuring, saving, fonts and flushing through a
// text view. Those document tests queue the user's answers on the platform first, act on the view
// or execute the document, and then read back the window text, the fonts and the message boxes.
// The last test runs view functions in programs without a document and compares output, errors and
// status.
TEST(ViewFontTest, HeightsStayWithinOneAndThreeHundredTwentyPixels) {
  // A point is 1/72 inch, so 12 * 96 / 72 = 16 pixels. By the same sum 0.5 points gives under one
  // pixel and 1000 points gives 1333, and both are brought to the nearest limit.
  EXPECT_EQ(16, FontHeight(96, 12.0));
  EXPECT_EQ(1, FontHeight(96, 0.5));
  EXPECT_EQ(320, FontHeight(96, 1000.0));
  // Comparisons with NaN are false, so limit checks alone could let it through; it has to end at
  // the lower limit.
  EXPECT_EQ(1, FontHeight(96, std::nan("")));
  EXPECT_EQ(1, FontHeight(96, -5.0));
}

// Answers as a system that substitutes fonts: a face that begins "Fixedsys", or an empty one,
// yields the full family name, and "courier" yields a name in different case. Other faces are not
// found.
class FontFamilies : public RecordingPlatform {
 public:
  std::optional<std::string> FindFontFamily(std::string_view face) const override {
    if (face.empty() || std::string("Fixedsys").rfind(face, 0) == 0) return "Fixedsys";
    if (face == "courier") return "Courier New";
    return std::nullopt;
  }
};

TEST(ViewFontTest, AFaceIsTakenOnlyAsInstalledAndSpelled) {
  FontFamilies platform;
  const FontDescription previous{"Previous", 10, false, false, false};
  // "Fix" is accepted because the family found begins with exactly those letters, and the full
  // family name is stored. The style 1 | 4 | 8 turns on the first and third switches and leaves
  // the second off.
  const FontDescription fixed = LookUpFont(platform, "Fix", 20, 1 | 4 | 8, previous);
  EXPECT_EQ((FontDescription{"Fixedsys", 20, true, false, true}), fixed);
  // A refused face keeps the whole previous font, so the new size of 20 is dropped too.
  EXPECT_EQ(previous, LookUpFont(platform, "Helvetica", 20, 0, previous));
  // Found, but under a name spelled otherwise.
  EXPECT_EQ(previous, LookUpFont(platform, "courier", 20, 2, previous));
}

TEST(ContextHelpTest, TheWordAtOrJustLeftOfTheCaretNamesTheFunction) {
  // The column counts from zero and may equal the line's length, as in "sin" at 3. Far past the
  // end, as at 480, no word is found. Names match in either case, and a word that is no function
  // gives HELP_NO_FUNCTION.
  const struct {
    const char* line;
    std::size_t column;
    std::uint32_t context;
  } cases[] = {
      {"x := strmid(a, 1, 2)", 11, HELP_FUNCTION_BASE + 13},  // on the parenthesis
      {"x := strmid(a, 1, 2)", 5, HELP_FUNCTION_BASE + 13},   // on its first letter
      {"x := strmid(a, 1, 2)", 8, HELP_FUNCTION_BASE + 13},   // inside
      {"SIN(x)", 0, HELP_FUNCTION_BASE + 0},
      {"ClearView(0)", 3, HELP_FUNCTION_BASE + 70},
      {"sin", 3, HELP_FUNCTION_BASE + 0},  // at the end of the line
      {"", 0, HELP_NO_FUNCTION},
      {"   ", 2, HELP_NO_FUNCTION},
      {"x := 1", 1, HELP_NO_FUNCTION},
      {"foo(1)", 1, HELP_NO_FUNCTION},
      {"sin", 480, HELP_NO_FUNCTION},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.context, FunctionHelpContext(c.line, c.column)) << c.line << " @" << c.column;
  }
}

using TextViewTest = DocumentFixture;

TEST_F(TextViewTest, F1UsesTheCaretOfTheEditControl) {
  folder.WriteFile("doc.vnl", "x := 1;\r\ny := POW(2, 3)");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  TextView& view = TextWindow(*document, 0);
  // The cast to a reference throws if the view has some other edit control, so the test fails here
  // instead of using a wrong object.
  auto& edit = dynamic_cast<MemoryEditControl&>(view.Edit());
  // The caret counts from the start of the whole text. The first line takes 7 characters plus
  // \r\n, so 9 is where the second line starts and 7 is the column in it.
  edit.caret = 9 + 7;  // on the parenthesis after POW
  EXPECT_EQ(HELP_FUNCTION_BASE + 11, view.CaretHelpContext());
  edit.caret = 3;
  EXPECT_EQ(HELP_NO_FUNCTION, view.CaretHelpContext());
}

TEST_F(TextViewTest, ConfigureEditsTheSetupTextOfOutputViewsOnly) {
  WriteTableDocument();
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  TextWindow(*document, 0).Configure();
  EXPECT_EQ((std::vector<std::string>{"The main input view does not need setting up."}),
            platform.Texts());
  // The cancelled answer comes first so that the document can be seen to stay unmodified; once the
  // second answer is stored, that could no longer be checked.
  platform.setupAnswers = {std::nullopt, "PRINT(1)"};
  TextView& table = TextWindow(*document, 2);
  table.Configure();
  EXPECT_EQ("", table.configText);
  EXPECT_FALSE(document->Modified());
  table.Configure();
  EXPECT_EQ("PRINT(1)", table.configText);
  EXPECT_TRUE(document->Modified());
}

TEST_F(TextViewTest, SaveContentsWritesTheWindowText) {
  WriteTableDocument("2");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->Execute();
  TextView& table = TextWindow(*document, 2);
  // One answer for each of the four SaveContents calls, in order. Only the first and last produce
  // a message, so an empty name and Cancel both end silently.
  platform.inputAnswers = {"table.txt", "", std::nullopt, "no/such/folder/x.txt"};
  table.SaveContents();
  EXPECT_EQ("1\r\n4\r\n", folder.ReadFile("table.txt"));
  table.SaveContents();  // an empty name
  table.SaveContents();  // Cancel
  table.SaveContents();
  EXPECT_EQ((std::vector<std::string>{"The text file has been saved successfully.",
                                      "Could not create file."}),
            platform.Texts());
  EXPECT_EQ(MessageIcon::Stop, platform.boxes[1].icon);
}

TEST_F(TextViewTest, FontsFollowChangeFontAndClearView) {
  Document* document = OpenWithViews(
      "EXECVIEWTEMPLATES(0)",
      {"CHANGEFONT(\"Courier\", 1000.0, 1); PRINT(POS(0)); PRINT(\"ab\"); PRINT(POS(0))"});
  ASSERT_NE(nullptr, document);
  TextView& view = TextWindow(*document, 1);
  EXPECT_EQ((FontDescription{"Fixedsys", 16, false, false, false}), view.LogFont());
  document->Execute();
  // POS(0) is -1 while the view is empty. After -1 and the quoted "ab" the text is 6 characters
  // long and POS(0) gives 5, the index of the last one.
  EXPECT_EQ("-1\"ab\"5", view.WindowText());
  EXPECT_EQ((FontDescription{"Courier", 320, true, false, false}), view.LogFont());
  const auto& edit = dynamic_cast<const MemoryEditControl&>(view.Edit());
  EXPECT_EQ(view.LogFont(), edit.Font());
  // The view's program is replaced on disk and the document executed again without reopening, so
  // the new text must be read at that run.
  folder.WriteFile("v0.prg", "CLEARVIEW(0); PRINT(1)");
  document->Execute();
  EXPECT_EQ("1", view.WindowText());
  EXPECT_EQ((FontDescription{"Fixedsys", 16, false, false, false}), view.LogFont());
}

TEST_F(TextViewTest, OutputReachesTheWindowOnlyWhenFlushed) {
  Document* document = OpenWithViews(
      "EXECVIEWTEMPLATES(0)",
      {"PRINT(\"abc\"); SENDMSG(\"one\"); PRINTF(\"%s\", \"de\"); SETCONFIG(\"seen\");"
       "PRINT(GETCONFIG(0)); DISPLAYVIEW(0); PRINTF(\"%s\", CHR(10)); SENDMSG(\"two\")"});
  ASSERT_NE(nullptr, document);
  TextView& view = TextWindow(*document, 1);
  std::vector<std::string> shown;
  // Takes a snapshot of the window at each pump, since the final text alone can't show when output
  // arrived.
  platform.onPump = [&] { shown.push_back(view.WindowText()); };
  document->Execute();
  EXPECT_EQ("\"abc\"de\"seen\"\r\n", view.WindowText());
  EXPECT_EQ("seen", view.configText);
  EXPECT_EQ((std::vector<std::string>{"one", "two"}), platform.Texts());
  // The first snapshot sought has "abc" without what follows SENDMSG; the second has everything
  // before DISPLAYVIEW but not the line break printed after it. Other snapshots may occur, so the
  // list is searched and not compared whole.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "\"abc\""), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "\"abc\"de\"seen\""), shown.end());
}

// Where a view function has nothing to act on it does nothing, and a PRINT
// in the main program still yields its value.
TEST(ViewFunctionsTest, InAProgramOfItsOwnTheyActAsInAMainProgram) {
  // The out column is the value of the last expression, which is why PRINTF shows 2.25 and not its
  // formatted text. ABORT ends the run with status 1 before the 6 is reached.
  const struct {
    const char* program;
    const char* out;
    const char* err;
    int status;
  } cases[] = {
      {"PRINT(1.5)", "1.5\n", "", 0},
      {"PRINTF(\"%5.1lf\", 2.25)", "2.25\n", "", 0},
      {"POS(0) * 0", "0\n", "", 0},
      {"GETCONFIG(0)", "\"\"\n", "", 0},
      {"SETCONFIG(\"x\"); EXECVIEWTEMPLATES(0); UPDATEVIEWS(0); FORALLVIEWS(\"a\"); 3", "3\n", "",
       0},
      {"DISPLAYVIEW(0); CLEARVIEW(0); CHANGEFONT(\"x\", 1, 2); ONUPDATE({1}); 4", "4\n", "", 0},
      {"SENDMSG(\"hello\"); 5", "5\n", "hello\n", 0},
      {"ABORT(\"bye\"); 6", "", "bye\n", 1},
      {"PRINTF(\"%d %d\", 1)", "1\n", "", 0},
  };
  for (const auto& c : cases) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunProgramBatch(c.program, in, out, err, {VARNEL_RUNTIME_DIR, ""});
    EXPECT_EQ(c.status, status) << c.program;
    EXPECT_EQ(c.out, out.str()) << c.program;
    // Only the beginning of the error text is compared, so more may follow it, and an empty err
    // matches whatever was written.
    EXPECT_EQ(0u, err.str().rfind(c.err, 0)) << c.program << ": " << err.str();
  }
}

}  // namespace
}  // namespace varnel::testing
