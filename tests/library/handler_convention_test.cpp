// Every handler of the library called straight from the builtin table: it
// takes exactly its arguments off the stack, leaves what lies below alone,
// and every cell it did not hand back returns to the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/file_stream.h"
#include "script/program_building.h"
#include "script/state_codes.h"
#include "support/scratch_folder.h"
#include "support/script_run.h"

namespace varnel::testing {
namespace {

// Makes one argument cell, with only the stack's reference.
using Maker = std::function<Handle(const ScratchFolder&)>;

// The makers are recipes, not cells: the case table is built when the tests are registered, while
// the cells must come into being after a test has taken its baseline.
Maker L(std::int32_t value) {
  return [value](const ScratchFolder&) { return NewLong(value); };
}
Maker D(double value) {
  return [value](const ScratchFolder&) { return NewDouble(value); };
}
Maker S(std::string text) {
  return [text](const ScratchFolder&) { return NewString(text); };
}
// The path is built when the maker is called, because the directory does not exist while the table
// is set up.
Maker DataPath() {
  return [](const ScratchFolder& dir) { return NewString(dir.Path("data")); };
}
Maker NotValid() {
  return [](const ScratchFolder&) { return NOT_VALID_HANDLE; };
}
Maker EmptyBlock() {
  return [](const ScratchFolder&) { return NewProgram(nullptr, 0); };
}

// File values made for a test; each holds a reference of its own here, so
// that its stream can be closed when the test ends.
std::vector<Handle> g_files;

// The stream is opened with "r+b", so the test must have written data beforehand; the mode serves
// both the reading and the writing handlers.
Maker File() {
  return [](const ScratchFolder& dir) {
    const Handle file = Pool().Alloc();
    CellOf(file).type = TYPE_FILE;
    CellOf(file).file = AdoptFileStream(std::fopen(dir.Path("data").c_str(), "r+b"));
    // The second reference belongs to g_files. The handler gives up the stack's one, and the cell
    // stays alive until CloseTestFiles.
    AddRef(file);
    g_files.push_back(file);
    return file;
  };
}

void CloseTestFiles() {
  for (Handle file : g_files) {
    // After the CloseFile row the stream has already been closed by the handler, so
    // CloseFileStream must accept a closed one. It runs before Release, which may give the cell
    // back.
    CloseFileStream(*CellOf(file).file);
    Release(file);
  }
  g_files.clear();
}

struct HandlerCase {
  const char* name;
  BuiltinId row;
  std::vector<Maker> arguments;  // in source order
  int state = 0;                 // the state the call leaves
};

class HandlerConvention : public ::testing::TestWithParam<HandlerCase> {
 protected:
  // TearDown also runs when an ASSERT leaves the test body early, so no file is carried into the
  // next case's count.
  void TearDown() override { CloseTestFiles(); }
};

TEST_P(HandlerConvention, ConsumesItsArgumentsAndLeaksNoCell) {
  const HandlerCase& call = GetParam();
  ScriptRun run;
  ScratchFolder dir;
  dir.WriteFile("data", "line one\nline two\n");
  // Supplies the answer that the GetUserInput row asks for.
  run.platform.inputAnswers.push_back("typed");
  // Taken before the guard and the arguments are made, so that each of them has to be gone again
  // at the end.
  const std::uint32_t baseline = Pool().LiveCount();

  Handle stack[8];
  // A guard below the arguments: a handler that pops one cell too many or writes too low disturbs
  // the 99 or top.
  stack[0] = NewLong(99);
  int top = 0;
  // top is the index of the last filled slot, not a count. With the guard in slot 0 it equals the
  // number of arguments, at most seven in this array.
  for (const Maker& make : call.arguments) stack[++top] = make(dir);
  // Stops the test here, since a handler called with another number of arguments would take the
  // wrong slots.
  ASSERT_EQ(top, Builtin(call.row).argc);

  const Handle result = Builtin(call.row).handler(stack, top, run.context);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(CellOf(stack[0]).type, TYPE_LONG);
  EXPECT_EQ(CellOf(stack[0]).longValue, 99);
  EXPECT_EQ(run.document.state, call.state);
  // A successful call must hand back a cell; after an error both a cell and NO_CELL are accepted.
  if (call.state == 0) {
    EXPECT_NE(result, NO_CELL);
  }
  if (result != NO_CELL) Release(result);
  Release(stack[0]);
  // Comes before the count, so that cells kept for an error trace are not mistaken for leaks.
  run.document.ClearErrorTrace();
  // Each test file is still held by its own reference, so a row with one File() ends at baseline +
  // 1.
  EXPECT_EQ(Pool().LiveCount(), baseline + g_files.size());
}

// MIN, MAX and ABS appear with longs and with doubles to reach both kinds of result. The fourth
// value is the expected state, such as 24 for LOG of 0 or 23 for "%d", which ANYTOS refuses while
// it takes "%ld". The names become test names and so must be unique.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, HandlerConvention,
    ::testing::Values(
        HandlerCase{"Sin", BUILTIN_SIN, {D(0.5)}}, HandlerCase{"Cos", BUILTIN_COS, {D(0.5)}},
        HandlerCase{"Tan", BUILTIN_TAN, {D(0.5)}}, HandlerCase{"Atan", BUILTIN_ATAN, {D(0.5)}},
        HandlerCase{"Log", BUILTIN_LOG, {D(2)}}, HandlerCase{"LogError", BUILTIN_LOG, {D(0)}, 24},
        HandlerCase{"Exp", BUILTIN_EXP, {D(1)}}, HandlerCase{"Log10", BUILTIN_LOG10, {D(10)}},
        HandlerCase{"Pow", BUILTIN_POW, {D(2), D(3)}},
        HandlerCase{"PowError", BUILTIN_POW, {D(0), D(-1)}, 24},
        HandlerCase{"MinLong", BUILTIN_MIN, {L(1), L(2)}},
        HandlerCase{"MinDouble", BUILTIN_MIN, {D(1), D(2)}},
        HandlerCase{"MaxLong", BUILTIN_MAX, {L(1), L(2)}},
        HandlerCase{"MaxDouble", BUILTIN_MAX, {D(1), D(2)}},
        HandlerCase{"AbsLong", BUILTIN_ABS, {L(-3)}},
        HandlerCase{"AbsDouble", BUILTIN_ABS, {D(-3)}}, HandlerCase{"Long", BUILTIN_LONG, {D(2.5)}},
        HandlerCase{"Trunc", BUILTIN_TRUNC, {D(-2.5)}},
        HandlerCase{"StrMid", BUILTIN_STRMID, {S("abcdef"), L(2), L(3)}},
        HandlerCase{"StrLen", BUILTIN_STRLEN, {S("abc")}},
        HandlerCase{"Asc", BUILTIN_ASC, {S("abc")}}, HandlerCase{"Chr", BUILTIN_CHR, {L(65)}},
        HandlerCase{"FindChar", BUILTIN_FINDCHAR, {S("a,b"), S(",")}},
        HandlerCase{"AToL", BUILTIN_ATOL, {S("12")}}, HandlerCase{"AToF", BUILTIN_ATOF, {S("1.5")}},
        HandlerCase{"AnyToS", BUILTIN_ANYTOS, {S("%ld"), L(5)}},
        HandlerCase{"AnyToSError", BUILTIN_ANYTOS, {S("%d"), L(5)}, 23},
        HandlerCase{"AnyToSNotValid", BUILTIN_ANYTOS, {S("%s"), NotValid()}, 23},
        HandlerCase{"ValidBlock", BUILTIN_VALID, {EmptyBlock()}},
        HandlerCase{"ValidNotValid", BUILTIN_VALID, {NotValid()}},
        HandlerCase{"OpenFile", BUILTIN_OPENFILE, {DataPath(), S("r")}},
        HandlerCase{"OpenFileMissing", BUILTIN_OPENFILE, {S(""), S("r")}},
        HandlerCase{"CloseFile", BUILTIN_CLOSEFILE, {File()}},
        HandlerCase{"ReadChar", BUILTIN_READCHAR, {File()}},
        HandlerCase{"ReadText", BUILTIN_READTEXT, {File()}},
        HandlerCase{"ReadShort", BUILTIN_READSHORT, {File(), L(1)}},
        HandlerCase{"ReadLong", BUILTIN_READLONG, {File(), L(0)}},
        HandlerCase{"ReadFloat", BUILTIN_READFLOAT, {File()}},
        HandlerCase{"WriteChar", BUILTIN_WRITECHAR, {File(), S("x")}},
        HandlerCase{"WriteText", BUILTIN_WRITETEXT, {File(), S("xyz")}},
        HandlerCase{"WriteShort", BUILTIN_WRITESHORT, {File(), L(258), L(1)}},
        HandlerCase{"WriteLong", BUILTIN_WRITELONG, {File(), L(258), L(0)}},
        HandlerCase{"WriteFloat", BUILTIN_WRITEFLOAT, {File(), D(1.5)}},
        HandlerCase{"FSeek", BUILTIN_FSEEK, {File(), L(0), L(2)}},
        HandlerCase{"FPrintLong", BUILTIN_FPRINT, {File(), L(12)}},
        HandlerCase{"FPrintText", BUILTIN_FPRINT, {File(), S("text")}},
        HandlerCase{"SaveValue", BUILTIN_SAVEVALUE, {File(), S("")}},
        HandlerCase{"SaveValueCompileError", BUILTIN_SAVEVALUE, {File(), S("(")}, 4},
        HandlerCase{"GetUserInput", BUILTIN_GETUSERINPUT, {S("prompt")}},
        HandlerCase{"AskUserYesNo", BUILTIN_ASKUSERYESNO, {S("question")}}),
    [](const ::testing::TestParamInfo<HandlerCase>& info) { return info.param.name; });

// A failed C library function leaves the value 1.0 in place of its result.
TEST(MathHandlers, GiveOnePointZeroForAFailedResult) {
  ScriptRun run;
  for (BuiltinId row : {BUILTIN_SIN, BUILTIN_LOG, BUILTIN_EXP, BUILTIN_LOG10, BUILTIN_ATAN}) {
    // Reset for each row, or the error of the row before would satisfy the check below.
    run.document.state = 0;
    // Each function gets an input it cannot handle: exp(1000) overflows a double, SIN and ATAN get
    // a NaN, and the next line gives both logarithms -1.
    Handle stack[1] = {NewDouble(row == BUILTIN_EXP ? 1000.0 : std::nan(""))};
    if (row == BUILTIN_LOG || row == BUILTIN_LOG10) CellOf(stack[0]).doubleValue = -1.0;
    int top = 0;
    const Handle result = Builtin(row).handler(stack, top, run.context);
    EXPECT_EQ(run.document.state, STATE_MATH_ERROR) << Builtin(row).name;
    // An ASSERT, because the lines below look into the cell.
    ASSERT_NE(result, NO_CELL);
    EXPECT_EQ(CellOf(result).type, TYPE_DOUBLE);
    EXPECT_EQ(CellOf(result).doubleValue, 1.0);
    Release(result);
  }
}

// The passed-on value keeps the stack's reference: FPRINT hands back the
// very cell it was given.
TEST(FPrintHandler, HandsBackItsValueCell) {
  ScriptRun run;
  ScratchFolder dir;
  dir.WriteFile("data", "");
  Handle stack[2] = {File()(dir), NewLong(12)};
  const Handle value = stack[1];
  int top = 1;
  const Handle result = Builtin(BUILTIN_FPRINT).handler(stack, top, run.context);
  EXPECT_EQ(result, value);
  // Still one reference: the stack's has passed to the result, neither added to nor released.
  EXPECT_EQ(CellOf(result).refCount, 1u);
  Release(result);
  // A plain TEST has no TearDown, so the file is closed here, and before the read, so that
  // buffered output has reached it.
  CloseTestFiles();
  EXPECT_EQ(dir.ReadFile("data"), "12");
}

}  // namespace
}  // namespace varnel::testing
