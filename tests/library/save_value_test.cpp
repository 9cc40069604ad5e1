// SAVEVALUE: the exact lines it writes, which names it picks, and the round
// trip: saved text run in a fresh context gives back the same values.
#include <gtest/gtest.h>

#include <string>

#include "script/cell_pool.h"
#include "script/state_codes.h"
#include "script/value_text.h"
#include "support/scratch_folder.h"
#include "support/script_run.h"

namespace varnel::testing {
namespace {

class SaveValue : public ::testing::Test {
 protected:
  // Runs setup, then saves names into a new file and returns what it holds.
  std::string Saved(const std::string& setup, const std::string& names) {
    const std::string result = run.Run(setup + "; f := OPENFILE(" + Quoted(dir.Path("saved.prg")) +
                                       ", \"w\"); SAVEVALUE(f, " + names + "); CLOSEFILE(f)");
    EXPECT_EQ(result, "NOT VALID") << setup << " / " << names;
    return dir.ReadFile("saved.prg");
  }

  ScratchFolder dir;
  ScriptRun run;
};

TEST_F(SaveValue, WritesVariablesThenArraysThenFunctions) {
  EXPECT_EQ(Saved("x := 5; a[3] := 2.5", "\"\""), "x:=5;\na[3]:=2.5;\n");
  EXPECT_EQ(Saved("s := \"hi there\"; n := -7; v := w", "\"\""),
            "x:=5;\ns:=\"hi there\";\nn:=-7;\na[3]:=2.5;\n");
}

TEST_F(SaveValue, WritesFunctionsWithParametersInDefinitionOrder) {
  EXPECT_EQ(Saved("g(p, q) := {p - q}; h(z) := {z}; k(1)", "\"\""), "g(p,q):={p-q};\nh(z):={z};\n");
}

TEST_F(SaveValue, WritesArrayElementsInIndexOrderAndOnlyThoseAssigned) {
  EXPECT_EQ(Saved("a[2048] := 3; a[0] := 1; a[2047] := 2; a[20000] := 4; a[5] := v", "\"a[0]\""),
            "a[0]:=1;\na[2047]:=2;\na[2048]:=3;\na[20000]:=4;\n");
}

struct Selection {
  const char* names;
  const char* expected;
};

class SaveValueSelection : public ::testing::TestWithParam<Selection> {};

// Only the last element of the names text counts, and only an own variable,
// array or function of the context.
TEST_P(SaveValueSelection, SavesWhatTheLastNameNames) {
  ScratchFolder dir;
  ScriptRun run;
  EXPECT_EQ(run.Run(std::string("x := 5; a[3] := 2.5; g(p, q) := {p - q}; f := OPENFILE(") +
                    Quoted(dir.Path("out")) + ", \"w\"); SAVEVALUE(f, " + GetParam().names +
                    "); CLOSEFILE(f)"),
            "NOT VALID")
      << GetParam().names;
  EXPECT_EQ(dir.ReadFile("out"), GetParam().expected) << GetParam().names;
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveValueSelection,
    ::testing::Values(Selection{"\"x\"", "x:=5;\n"}, Selection{"\"X\"", "x:=5;\n"},
                      Selection{"\"  x \"", "x:=5;\n"}, Selection{"\"a[0]\"", "a[3]:=2.5;\n"},
                      Selection{"\"a[99999]\"", "a[3]:=2.5;\n"},
                      Selection{"\"g(1, 2)\"", "g(p,q):={p-q};\n"},
                      Selection{"\"a[0]; x\"", "x:=5;\n"}, Selection{"\"x; a[1]\"", "a[3]:=2.5;\n"},
                      Selection{"\"y\"", ""}, Selection{"\"f\"", ""}, Selection{"\"1 + 2\"", ""},
                      Selection{"\"x := 7\"", ""}, Selection{"\"sin(1)\"", ""},
                      Selection{"\"b[0]\"", ""}, Selection{"\"undefined(1)\"", ""},
                      Selection{"\"{x}\"", ""}, Selection{"\"7\"", ""}));

TEST_F(SaveValue, ACompileErrorInTheNamesStopsAndWritesNothing) {
  EXPECT_EQ(
      run.Run("x := 5; f := OPENFILE(" + Quoted(dir.Path("bad")) + ", \"w\"); SAVEVALUE(f, \"(\")"),
      "error 4");
  EXPECT_EQ(run.Run("CLOSEFILE(f); f := OPENFILE(" + Quoted(dir.Path("quote")) +
                    ", \"w\"); SAVEVALUE(f, CHR(34))"),
            "error 6");
  EXPECT_EQ(run.Run("CLOSEFILE(f)"), "NOT VALID");
  EXPECT_EQ(dir.ReadFile("bad"), "");
  EXPECT_EQ(dir.ReadFile("quote"), "");
}

// Compiling the names must not make a later failure of the running program
// look like a compile error of the names.
TEST_F(SaveValue, LeavesLaterFailuresToTheRunningProgram) {
  EXPECT_EQ(run.Run("x := 5; f := OPENFILE(" + Quoted(dir.Path("out")) +
                    ", \"w\"); SAVEVALUE(f, \"x\"); CLOSEFILE(f); 1 / 0"),
            "error 24");
  // The report lists the running program where it failed; a failure of the
  // names' compile would show an excerpt of the names instead.
  ASSERT_EQ(run.platform.boxes.size(), 1u);
  EXPECT_EQ(run.platform.boxes[0].text,
            "Invalid mathematical expression encountered.\n\n"
            "vevalue(f,\"x\");closefile(f);1/#0}\n");
}

// Runs text in a fresh context and checks that every saved name holds there
// what it held in from.
void ExpectSameValues(ScriptRun& from, ScriptRun& to) {
  ProgramContext& a = from.context;
  ProgramContext& b = to.context;
  for (std::size_t i = 0; i < a.variableNames.size(); ++i) {
    const std::int16_t type = CellOf(a.variableValues[i]).type;
    if (type == TYPE_NOTVALID || type == TYPE_FILE) continue;
    const int j = b.FindVariable(a.variableNames[i]);
    ASSERT_GE(j, 0) << a.variableNames[i];
    EXPECT_EQ(Describe(b.variableValues[j], b), Describe(a.variableValues[i], a))
        << a.variableNames[i];
  }
  for (const ScriptArray& array : a.arrays) {
    const int j = b.FindArray(array.name);
    ASSERT_GE(j, 0) << array.name;
    ASSERT_EQ(b.arrays[j].slots.size(), array.slots.size()) << array.name;
    for (std::size_t slot = 0; slot < array.slots.size(); ++slot) {
      EXPECT_EQ(Describe(b.arrays[j].slots[slot], b), Describe(array.slots[slot], a))
          << array.name << "[" << slot << "]";
    }
  }
  for (const UserFunction& function : a.functions) {
    if (function.body == NOT_VALID_HANDLE) continue;
    const int j = b.FindFunction(function.name);
    ASSERT_GE(j, 0) << function.name;
    EXPECT_EQ(Describe(b.functions[j].body, b), Describe(function.body, a)) << function.name;
    ASSERT_EQ(b.functions[j].params.size(), function.params.size());
    for (std::size_t p = 0; p < function.params.size(); ++p) {
      EXPECT_EQ(b.variableNames[b.functions[j].params[p]], a.variableNames[function.params[p]]);
    }
  }
}

constexpr const char* EVERY_KIND_OF_VALUE =
    "i := 42; n := -2147483648; z := 0; d := 0.1; third := 1.0 / 3; whole := 2.0; "
    "big := 1e300; small := 1.5e-300; neg := -2.5; negzero := -(0.0); huge := 123456789.125; "
    "inf := ATOF(\"1e999\"); ninf := -ATOF(\"1e999\"); nan := inf - inf; "
    "q := \"say \" + CHR(34) + \"hi\" + CHR(34); onlyq := CHR(34); qq := CHR(34) + CHR(34); "
    "m := \"\"; k := 0; WHILE({k < 100}, {m := m + CHR(34) + \"x\"; k := k + 1}); "
    "lines := \"one\" + CHR(13) + CHR(10) + \"two\" + CHR(9) + \"end\"; "
    "high := CHR(200) + CHR(255) + CHR(1) + \"{}[]();:=,\"; empty := \"\"; "
    "spaces := \"  a  B  \"; blk := {x + 1; \"t\"}; "
    "arr[0] := 1; arr[5000] := \"five thousand\"; arr[7] := 0.25; arr2[2] := {y * 2}; "
    "add(a, b) := {a * b + 1}; fact(c) := {IF(c < 2, {1}, {c * fact(c - 1)})}; "
    "pick(e, g, h) := {IF(e, {g}, {h})}; half(w) := {1.0 / w * 2.0}; scale(v) := {v * 1e3}";

TEST_F(SaveValue, TextRunInAFreshContextGivesTheSameValues) {
  const std::string text = Saved(EVERY_KIND_OF_VALUE, "\"\"");
  ScriptRun fresh;
  EXPECT_EQ(fresh.Run(text), "NOT VALID") << text;
  ExpectSameValues(run, fresh);
  EXPECT_EQ(fresh.Run("add(3, 4)"), "long 13");
  EXPECT_EQ(fresh.Run("fact(10)"), "long 3628800");
  EXPECT_EQ(fresh.Run("pick(0, 1, 2)"), "long 2");
  // Whole doubles in a body stay doubles: the division is not a long one.
  EXPECT_EQ(fresh.Run("half(4)"), "double 0.5");
  EXPECT_EQ(fresh.Run("scale(3)"), "double 3000");

  // Saved again from the fresh context, the text is the same.
  ScratchFolder again;
  EXPECT_EQ(fresh.Run("f := OPENFILE(" + Quoted(again.Path("again.prg")) +
                      ", \"w\"); SAVEVALUE(f, \"\"); CLOSEFILE(f)"),
            "NOT VALID");
  EXPECT_EQ(again.ReadFile("again.prg"), text);
}

TEST_F(SaveValue, LinesOfEveryKindFollowOneAnotherInOneFile) {
  const std::string path = Quoted(dir.Path("mixed.prg"));
  EXPECT_EQ(run.Run("x := 5; g(p, q) := {p - q}; s := \"t\"; f := OPENFILE(" + path +
                    ", \"w\"); SAVEVALUE(f, \"g(1, 2)\"); SAVEVALUE(f, \"x\"); "
                    "SAVEVALUE(f, \"g(1, 2)\"); SAVEVALUE(f, \"s\"); CLOSEFILE(f)"),
            "NOT VALID");
  ScriptRun fresh;
  EXPECT_EQ(fresh.Run(dir.ReadFile("mixed.prg")), "NOT VALID") << dir.ReadFile("mixed.prg");
  EXPECT_EQ(fresh.Run("g(x, 1)"), "long 4");
  EXPECT_EQ(fresh.Run("s"), "string t");
}

// The program itself reads its saved file back and executes it.
TEST_F(SaveValue, ReadsBackThroughExecute) {
  const std::string path = Quoted(dir.Path("state.prg"));
  EXPECT_EQ(run.Run(std::string(EVERY_KIND_OF_VALUE) + "; f := OPENFILE(" + path +
                    ", \"w\"); SAVEVALUE(f, \"\"); CLOSEFILE(f)"),
            "NOT VALID");
  ScriptRun fresh;
  EXPECT_EQ(fresh.Run("t := \"\"; f := OPENFILE(" + path +
                      ", \"r\"); WHILE({STRLEN(l := READTEXT(f)) > 0}, {t := t + l}); "
                      "CLOSEFILE(f); EXECUTE(t); fact(5) + LONG(whole)"),
            "long 122");
  ExpectSameValues(run, fresh);
}

}  // namespace
}  // namespace varnel::testing
