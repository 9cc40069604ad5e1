// The error report built from a document's state, report mode and trace:
// state texts, source excerpts after a compile, listings after a run.
#include "script/error_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "library/library.h"
#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/parser.h"
#include "script/program_building.h"
#include "script/program_context.h"
#include "script/script_document.h"
#include "script/state_codes.h"
#include "script/tokenizer.h"
#include "support/recording_platform.h"
#include "support/script_run.h"
#include "support/test_cells.h"

namespace varnel {
namespace {

// Counts the flushes in place of doing them, so a test can tell from the count whether
// BuildErrorReport asked for the views to be brought up to date.
class CountingDocument : public ScriptDocument {
 public:
  using ScriptDocument::ScriptDocument;
  void FlushAllViews() override { ++flushes; }
  int flushes = 0;
};

using TextViewOwner = testing::ViewOwnerStub;

using testing::NewToken;

Handle BuiltinToken(int row) { return NewToken(TOKEN_BUILTIN, row); }

// A program from its elements; takes their references.
Handle Program(std::vector<Handle> elements) {
  // The vector owns just the array of handles and goes away on return. The cells' references pass
  // to the new program, so callers must not release the elements themselves.
  return NewProgram(elements.data(), static_cast<std::uint32_t>(elements.size()));
}

// Sets up the two kinds of context a report can be built for: main_, which has no parent, and
// viewContext_, whose parent is main_. Tests fill the trace or the source by hand and set state
// and report mode directly, so no parser or evaluator is needed here.
class ErrorReportTest : public ::testing::Test {
 protected:
  // Puts a failed level on the trace; the trace keeps its own reference.
  void Trace(Handle program, std::int32_t position) {
    // The size of position is the element's number in the program, counted from 1, so -2 marks the
    // second element. In a context with a parent, the sign picks the tables that name the element:
    // negative for the parent's, positive for the context's own.
    document_.PushErrorTrace(program, position);
    Release(program);
  }

  // Stands in for a compile that stopped at position. Source and mode are set on each call because
  // building a report shortens the source and puts the mode back to REPORT_NONE.
  std::optional<std::string> CompileReport(const std::string& source, std::size_t position,
                                           int state) {
    main_.source = source;
    main_.position = position;
    document_.state = state;
    document_.reportMode = REPORT_COMPILE;
    return BuildErrorReport(main_);
  }

  // Stands in for a failed run. The levels must be on the trace before the call, and the report
  // empties the trace, so a second report needs new levels.
  std::optional<std::string> RunReport(ProgramContext& context, int state) {
    document_.state = state;
    document_.reportMode = REPORT_EVALUATION;
    return BuildErrorReport(context);
  }

  // Declaration order matters: the document takes the platform, and the contexts take the
  // document, the view and main_, so each must be constructed before what refers to it.
  testing::RecordingPlatform platform_;
  CountingDocument document_{platform_};
  ProgramContext main_{nullptr, document_, document_};
  TextViewOwner view_;
  ProgramContext viewContext_{&main_, view_, document_};
};

TEST(StateTextTest, EveryStateHasItsText) {
  // The place in this list is the state number, so the order counts: entry 3 is the text for state
  // 3, which a failed run gives as "error 3".
  const char* texts[] = {
      "No error",
      "Operand expected",
      "Operator expected",
      "Not enough memory",
      "Too many operators/beginning parentheses",
      "Too many ending parentheses",
      "No end apostrophe",
      "Invalid number of arguments",
      "Invalid text input",
      "Invalid use of ','",
      "Invalid type",
      "Invalid use of an operator ( , ; )",
      "Not implemented",
      "Can modify only variables and user defined functions",
      "In function definitions arguments should be local variables",
      "Unexpected '}' has been found",
      "Too many '{'",
      "Function not defined",
      "Program abort",
      "User stopped execution",
      "Cannot give a PROGRAM type value to the parents variable",
      "Do not use a PROGRAM type value from the parents variable",
      "Only one format specifier is allowed",
      "Invalid format specifier",
      "Invalid mathematical expression encountered",
      "Use the ClipWindow function before drawing to the screen",
      "Invalid ClipWindow size",
  };
  for (int state = 0; state <= 26; ++state) EXPECT_STREQ(StateText(state), texts[state]) << state;
  // One past the last text, a negative number and both ends of int: a lookup has to check both
  // bounds before it uses the state as an index.
  for (int state : {27, -1, 100, INT_MAX, INT_MIN}) {
    EXPECT_STREQ(StateText(state), "General error") << state;
  }
}

// The excerpt is a window of up to 60 characters. It starts 30 before the position, or at the
// start of the source when fewer than 30 come before. At position 100 of 200 it covers 70 to 130;
// at position 10 it covers 0 to 60.
TEST_F(ErrorReportTest, CompileReportShowsTheSourceAroundThePosition) {
  std::string digits;
  // Each character is the last digit of its own offset, so a window shifted by one gives a
  // different text.
  for (int i = 0; i < 200; ++i) digits += static_cast<char>('0' + i % 10);
  const std::string sixty = digits.substr(0, 60);
  const struct {
    const char* what;
    std::string source;
    std::size_t position;
    std::string excerpt;
    // The length of main_.source once the report is built: the source is cut where the window
    // ends, not down to the window. For position 100 that leaves 130 characters, not 60.
    std::size_t sourceAfter;
  } cases[] = {
      {"at the end", "x:=(1+2", 7, "x:=(1+2#", 7},
      {"near the start", "abcdefghij", 5, "abcde#fghij", 10},
      {"far in", digits, 100, digits.substr(70, 30) + "#" + digits.substr(100, 30), 130},
      {"at the start", digits, 0, "#" + sixty, 60},
      {"sixty from the start", sixty, 10, sixty.substr(0, 10) + "#" + sixty.substr(10), 60},
      {"sixty-one from the start", sixty + "x", 10, sixty.substr(0, 10) + "#" + sixty.substr(10),
       60},
      {"thirty in", digits, 30, digits.substr(0, 30) + "#" + digits.substr(30, 30), 60},
      {"past the end", "abc", 99, "abc#", 3},
      {"empty", "", 0, "#", 0},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> report = CompileReport(c.source, c.position, 4);
    EXPECT_EQ(report, "Too many operators/beginning parentheses.\n\n" + c.excerpt + "\n") << c.what;
    EXPECT_EQ(main_.source.size(), c.sourceAfter) << c.what;
    // The report is both returned and kept in the context, and the two have to agree.
    EXPECT_EQ(main_.report, report.value_or("")) << c.what;
    EXPECT_EQ(document_.reportMode, REPORT_NONE) << c.what;
  }
}

TEST_F(ErrorReportTest, ReportsBringTheViewsUpToDateFirst) {
  CompileReport("1+", 2, STATE_OPERAND_EXPECTED);
  EXPECT_EQ(document_.flushes, 1);
  Trace(Program({NewLong(1)}), -1);
  RunReport(main_, STATE_INVALID_TYPE);
  EXPECT_EQ(document_.flushes, 2);

  // None of the three reports from here on lists a source or a program, so the count stays at 2.
  // The last one still has the abort state, but its mode alone already rules out a report.
  CompileReport("1", 0, STATE_USER_STOPPED);
  RunReport(main_, STATE_PROGRAM_ABORT);
  document_.reportMode = REPORT_NONE;
  BuildErrorReport(main_);
  EXPECT_EQ(document_.flushes, 2);
}

TEST_F(ErrorReportTest, AStopHasItsShortTextAndAnAbortNone) {
  const std::uint32_t cellsBefore = Pool().LiveCount();
  const struct {
    int state;
    int mode;
    std::optional<std::string> report;
  } cases[] = {
      {STATE_USER_STOPPED, REPORT_COMPILE, "User stopped execution."},
      {STATE_USER_STOPPED, REPORT_EVALUATION, "User stopped execution."},
      {STATE_USER_STOPPED, REPORT_NONE, std::nullopt},
      {STATE_PROGRAM_ABORT, REPORT_COMPILE, std::nullopt},
      {STATE_PROGRAM_ABORT, REPORT_EVALUATION, std::nullopt},
      {STATE_INVALID_TYPE, REPORT_NONE, std::nullopt},
  };
  for (const auto& c : cases) {
    // Text left from before shows whether a case without a report empties the field or merely
    // leaves it alone.
    main_.report = "an older report";
    // The trace and the source are both filled for each case, so it is the state and the mode that
    // decide the outcome, not a lack of material.
    Trace(Program({NewLong(1), BuiltinToken(BUILTIN_SEQUENCE)}), -2);
    main_.source = "1;";
    main_.position = 1;
    document_.state = c.state;
    document_.reportMode = c.mode;
    EXPECT_EQ(BuildErrorReport(main_), c.report) << c.state << "/" << c.mode;
    EXPECT_EQ(main_.report, c.report.value_or("")) << c.state << "/" << c.mode;
    EXPECT_EQ(document_.reportMode, REPORT_NONE);
    EXPECT_EQ(document_.state, c.state);
    // Only a run's report has to use up the trace. The other modes may leave it, which is why it
    // is cleared by hand below, before the next case and the cell count.
    if (c.mode == REPORT_EVALUATION) {
      EXPECT_EQ(document_.ErrorTraceDepth(), 0u);
    }
    document_.ClearErrorTrace();
  }
  EXPECT_EQ(Pool().LiveCount(), cellsBefore);
}

TEST_F(ErrorReportTest, RunReportListsEachLevelInnermostFirst) {
  main_.AddVariable("x");
  // The listing needs the argument count to know how many operands belong to the call: with 1 it
  // takes the 5 and writes f(5).
  main_.functions[main_.AddFunction("f")].argCount = 1;
  // A body x := 1 + 2 failing at its '+' goes on the trace first, then the
  // level that called it, failing at the call.
  Trace(Program({NewToken(REF_VARIABLE, 0), NewLong(1), NewLong(2), BuiltinToken(BUILTIN_ADD),
                 BuiltinToken(BUILTIN_ASSIGN_VARIABLE)}),
        -4);
  // Elements stand in postfix order, so the call follows its argument. Position -2 is the function
  // token, and the marker comes right after its name, ahead of the parenthesis.
  Trace(Program({NewLong(5), NewToken(TOKEN_FUNCTION, 0), BuiltinToken(BUILTIN_SEQUENCE)}), -2);
  const std::uint32_t cellsWithTrace = Pool().LiveCount();

  EXPECT_EQ(RunReport(main_, STATE_MATH_ERROR),
            "Invalid mathematical expression encountered.\n\n"
            "{x:=1+#2}\n"
            "{f#(5);}\n");
  EXPECT_EQ(main_.report, "Invalid mathematical expression encountered.\n\n{x:=1+#2}\n{f#(5);}\n");
  EXPECT_EQ(document_.ErrorTraceDepth(), 0u);
  EXPECT_EQ(document_.reportMode, REPORT_NONE);
  EXPECT_EQ(document_.state, STATE_MATH_ERROR);
  // Both programs were held by the trace alone.
  EXPECT_LT(Pool().LiveCount(), cellsWithTrace);
  // The ten cells are the five elements of the first program, the three of the second and the two
  // program cells themselves.
  EXPECT_EQ(Pool().LiveCount(), cellsWithTrace - 10);
}

TEST_F(ErrorReportTest, ListingExcerptShowsThirtyBeforeAndSixtyAfterTheMarker) {
  // s := "<text>" + t with the marker after the string: 1 brace, s:=, the quoted text.
  const std::string text(100, 'a');
  main_.AddVariable("s");
  main_.AddVariable("t");
  // Each use needs a new program, because Trace gives up the caller's reference and the report
  // then drops the one held by the trace.
  auto program = [&] {
    return Program({NewToken(REF_VARIABLE, 0), NewString(text), NewToken(TOKEN_VARIABLE, 1),
                    BuiltinToken(BUILTIN_ADD), BuiltinToken(BUILTIN_ASSIGN_VARIABLE)});
  };
  // Listing: {s:="aaa...a"+t}; the marker after element 2 stands at offset 106.
  const std::string listing = "{s:=\"" + text + "\"+t}";

  // The brace, s:= and the opening quote take offsets 0 to 4, the text 5 to 104 and the closing
  // quote 105, so the marker stands at 106. The excerpt starts 30 before it, at 76, and runs to
  // the end of the listing.
  Trace(program(), -2);
  EXPECT_EQ(RunReport(main_, STATE_INVALID_TYPE),
            "Invalid type.\n\n" + listing.substr(106 - 30, 30) + "#" + "+t}" + "\n");

  // The marker follows s at offset 2, so just two characters come before it. The 60 that follow
  // count the marker itself: '#', the three characters up to the quote, and 56 letters.
  Trace(program(), -1);
  EXPECT_EQ(RunReport(main_, STATE_INVALID_TYPE),
            "Invalid type.\n\n{s#:=\"" + text.substr(0, 56) + "\n");

  Trace(program(), -9);  // no such element: nothing marked
  // With no marker to centre on, the excerpt is the last 30 characters of the listing, as if the
  // marker stood at its end.
  EXPECT_EQ(RunReport(main_, STATE_INVALID_TYPE),
            "Invalid type.\n\n" + listing.substr(listing.size() - 30) + "\n");
}

TEST_F(ErrorReportTest, NegativeLevelsAreListedWithTheParentsTables) {
  // Both names get index 0 in their own context, so the same token reads as either one, depending
  // on the tables used.
  main_.AddVariable("mainname");
  viewContext_.AddVariable("viewname");
  Trace(Program({NewToken(TOKEN_VARIABLE, 0)}), -1);  // ran in the main context
  Trace(Program({NewToken(TOKEN_VARIABLE, 0)}), 1);   // ran in the view's
  EXPECT_EQ(RunReport(viewContext_, STATE_INVALID_TYPE),
            "Invalid type.\n\n{mainname#}\n{viewname#}\n");
  EXPECT_EQ(viewContext_.report, "Invalid type.\n\n{mainname#}\n{viewname#}\n");

  // A context without parent lists every level with its own tables.
  Trace(Program({NewToken(TOKEN_VARIABLE, 0)}), -1);
  EXPECT_EQ(RunReport(main_, STATE_INVALID_TYPE), "Invalid type.\n\n{mainname#}\n");
}

TEST_F(ErrorReportTest, LevelsThatCannotBeListedAreLeftOut) {
  const std::uint32_t cellsBefore = Pool().LiveCount();
  Trace(NewLong(3), -1);                                        // not a program
  Trace(Program({NewToken(TOKEN_VARIABLE, 99)}), -1);           // names nothing
  Trace(Program({NewLong(1), BuiltinToken(BUILTIN_ADD)}), -2);  // too few operands
  // The one level that can be listed goes on last, which shows that the levels before it are
  // skipped without ending the report.
  Trace(Program({NewLong(7)}), -1);
  EXPECT_EQ(RunReport(main_, STATE_MATH_ERROR),
            "Invalid mathematical expression encountered.\n\n{7#}\n");
  // The failed listings leave the reported state alone.
  EXPECT_EQ(document_.state, STATE_MATH_ERROR);
  EXPECT_EQ(document_.ErrorTraceDepth(), 0u);
  // Levels that were skipped must give back their programs just like the listed one.
  EXPECT_EQ(Pool().LiveCount(), cellsBefore);
}

// A deep recursion fails at every level: the report keeps the innermost and
// the outermost levels and says how many it left out between them, and the
// levels left out still give back their programs.
TEST_F(ErrorReportTest, ALongTraceIsCutBetweenItsInnermostAndOutermostLevels) {
  struct Case {
    int levels;
    int listed;
  };
  // 40 levels still fit whole. 41 leaves out one, which takes the singular wording, and 100000
  // leaves out 99960.
  for (const Case c : {Case{40, 40}, Case{41, 40}, Case{100000, 40}}) {
    const std::uint32_t cellsBefore = Pool().LiveCount();
    // Level i lists as {i#}; the innermost level goes on the trace first.
    for (int i = 1; i <= c.levels; ++i) Trace(Program({NewLong(i)}), -1);
    const std::optional<std::string> report = RunReport(main_, STATE_NO_MEMORY);
    ASSERT_TRUE(report) << c.levels;

    std::string expected = "Not enough memory.\n\n";
    for (int i = 1; i <= std::min(c.levels, 20); ++i) expected += "{" + std::to_string(i) + "#}\n";
    if (c.levels > c.listed) {
      const int leftOut = c.levels - c.listed;
      expected += "... " + std::to_string(leftOut) +
                  (leftOut == 1 ? " more level" : " more levels") + " ...\n";
    }
    // The last 20 levels: from 21 for 40 levels, and from 22 for 41, where level 21 is the one
    // left out.
    for (int i = std::max(21, c.levels - 19); i <= c.levels; ++i) {
      expected += "{" + std::to_string(i) + "#}\n";
    }
    EXPECT_EQ(*report, expected) << c.levels;
    // The length has to stay bounded however deep the recursion went; for 100000 levels the text
    // comes to about 340 characters.
    EXPECT_LT(report->size(), 1000u) << c.levels;
    EXPECT_EQ(document_.ErrorTraceDepth(), 0u);
    EXPECT_EQ(Pool().LiveCount(), cellsBefore) << c.levels;
  }
}

TEST_F(ErrorReportTest, AnEmptyTraceGivesTheHeadingAlone) {
  // The report is present even with nothing to list, unlike the cases that give no report at all.
  EXPECT_EQ(RunReport(main_, STATE_INVALID_TYPE), "Invalid type.\n\n");
}

TEST_F(ErrorReportTest, MarkerIsPlacedByPositionNotBySearchingItsByte) {
  // A string holding the marker's byte comes before the failing element.
  main_.AddVariable("x");
  // The failing element is x, the second one, so '#' has to follow x. Placing it by a search would
  // stop at the byte inside the string and mark that instead.
  Trace(Program({NewString("\xFF"), NewToken(TOKEN_VARIABLE, 0), BuiltinToken(BUILTIN_ADD)}), -2);
  EXPECT_EQ(RunReport(main_, STATE_INVALID_TYPE), "Invalid type.\n\n{\"\xFF\"+x#}\n");
}

TEST_F(ErrorReportTest, ExtremePositionsMarkNothingAndDoNotCrash) {
  // INT32_MIN has no positive counterpart in 32 bits, so its size cannot be had by plain negation.
  // INT32_MAX is simply far past the last element. Both levels are still listed, without a marker.
  Trace(Program({NewLong(1)}), INT32_MIN);
  Trace(Program({NewLong(2)}), INT32_MAX);
  EXPECT_EQ(RunReport(main_, STATE_INVALID_TYPE), "Invalid type.\n\n{1}\n{2}\n");
}

// Reports of real compiles and runs.
class ProgramReportTest : public ErrorReportTest {
 protected:
  // The texts below call functions such as SIN and PRINT by name, so the library has to be
  // registered before any of them is compiled.
  void SetUp() override { RegisterLibrary(); }

  // The report of running text in context as every caller does, which
  // keeps it in context.report.
  std::optional<std::string> ReportOf(ProgramContext& context, const std::string& text) {
    // Searching backwards from offset 0 can match only at the start, so this tests for the prefix
    // "error " that RunText gives after a failure.
    if (testing::RunText(context, text).rfind("error ", 0) != 0) return "no failure";
    if (context.report.empty()) return std::nullopt;
    return context.report;
  }
};

TEST_F(ProgramReportTest, CompileErrorMarksWhereTheParserStopped) {
  // The excerpt shows the source without its blanks and in lower case, and the marker's place
  // counts in that text, not in the text as typed.
  EXPECT_EQ(ReportOf(main_, "x := (1 + 2"),
            "Too many operators/beginning parentheses.\n\nx:=(1+2#\n");
  EXPECT_EQ(ReportOf(main_, "1 +* 2"), "Operand expected.\n\n1+#*2\n");
  EXPECT_EQ(ReportOf(main_, "SIN(1, 2)"), "Invalid number of arguments.\n\nsin(1,2)#\n");
}

TEST_F(ProgramReportTest, CompileErrorFarInShowsThirtyCharactersEachSide) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += "x:=1;";  // 100 characters
  text += "3:=4;";
  for (int i = 0; i < 20; ++i) text += "y:=2;";
  const std::optional<std::string> report = ReportOf(main_, text);
  ASSERT_TRUE(report.has_value());
  const std::string heading = "Can modify only variables and user defined functions.\n\n";
  ASSERT_EQ(report->substr(0, heading.size()), heading);
  const std::string excerpt = report->substr(heading.size());
  const std::size_t marker = excerpt.find('#');
  ASSERT_EQ(marker, 30u);
  EXPECT_EQ(excerpt.size(), 60u + 2u);  // 60 characters, the '#' and the line end
  // Joins the two halves around the '#' and compares them with the original text. That works
  // because the text has no blanks or capitals, so positions in it match the parser's.
  // main_.source would not do, since the report has shortened it.
  EXPECT_EQ(excerpt.substr(0, 30) + excerpt.substr(31, 30), text.substr(main_.position - 30, 60));
}

TEST_F(ProgramReportTest, FailureInAFunctionListsItsBodyAndTheCaller) {
  EXPECT_EQ(ReportOf(main_, "f(x) := {x / 0}; y := f(1) + 1"),
            "Invalid mathematical expression encountered.\n\n"
            "{x/#0}\n"
            "{f(x):={x/0};y:=f#(1)+1}\n");
  EXPECT_EQ(document_.ErrorTraceDepth(), 0u);
}

TEST_F(ProgramReportTest, ViewFailingInAMainFunctionListsItWithTheMainTables) {
  // Defining g does not evaluate its body, so the division by zero fails only when the view calls
  // it.
  ASSERT_EQ(ReportOf(main_, "g(n) := {n / 0}"), "no failure");
  viewContext_.AddVariable("viewonly");  // index 0 in the view, as n is in the main context
  EXPECT_EQ(ReportOf(viewContext_, "PRINT(g(2))"),
            "Invalid mathematical expression encountered.\n\n"
            "{n/#0}\n"
            "{print(g#(2))}\n");
}

TEST_F(ProgramReportTest, AStoppedRunReportsTheShortText) {
  document_.state = STATE_USER_STOPPED;
  document_.reportMode = REPORT_EVALUATION;
  // No program stands behind this level, so the report of a stop has to drop the trace without
  // trying to list it.
  document_.PushErrorTrace(NOT_VALID_HANDLE, -1);
  EXPECT_EQ(BuildErrorReport(main_), "User stopped execution.");
  // The next failure in the same context lists its own level alone, so nothing of the stopped run
  // carries over.
  EXPECT_EQ(ReportOf(main_, "1 / 0"), "Invalid mathematical expression encountered.\n\n{1/#0}\n");
}

}  // namespace
}  // namespace varnel

namespace varnel {
namespace {

// The prepared source drops blanks and line breaks outside quotes; a line
// break inside a text still counts as a line of the program's text.
TEST(SourceLineAt, CountsTheLinesOfTheTextBeforeAPreparedPosition) {
  struct Case {
    std::string_view text;
    std::size_t position;
    int line;
  };
  const Case cases[] = {
      {"a+b", 0, 1},
      {"a;\r\nb", 2, 2},       // "a;b": b is on line 2
      {"a;\n\n\n  b", 2, 4},   // blank lines in between
      {"\"x\ny\";z", 5, 2},    // "x\ny";z: z after a two-line text
      {"a;\r\nb\r\n", 99, 2},  // past the end: the last line with a character
      {"a;\nb\0\nc", 2, 2},    // nothing after a NUL counts
      {"", 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.line, SourceLineAt(c.text, c.position)) << c.text;
  }
}

// Each element starts where its token started in the prepared source: an
// operand at itself, a call at its name, a block at its brace.
TEST(SourcePositions, EveryCompiledElementKnowsWhereItsTokenStarted) {
  testing::ScriptRun run;
  const Handle program = CompileProgram(run.context, "x:=sin(2);{y}");
  ASSERT_NE(NO_CELL, program);
  const ProgramList list = CellOf(program).Program();
  // x 2 sin := ; {y}
  std::vector<std::uint32_t> positions;
  for (std::uint32_t i = 0; i < list.Count(); ++i) positions.push_back(list.SourcePosition(i));
  EXPECT_EQ((std::vector<std::uint32_t>{0, 7, 3, 1, 9, 10}), positions);
  EXPECT_NE(0u, list.CompileSerial());
  const ProgramList block = CellOf(list.begin()[5]).Program();
  EXPECT_EQ(list.CompileSerial(), block.CompileSerial());
  Release(program);
}

}  // namespace
}  // namespace varnel
