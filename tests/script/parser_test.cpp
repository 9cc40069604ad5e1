// What the compiler emits, apart from evaluation: each program's postfix
// list written out element by element ("&x" an assignment target, "a[" an
// element read, "f(" a call, blocks in braces).
#include "script/parser.h"

#include <gtest/gtest.h>

#include <string>

#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/program_context.h"
#include "script/state_codes.h"
#include "support/recording_platform.h"

namespace varnel {
namespace {

// Compiles script text and writes the resulting postfix list back as words, so that one string
// comparison checks the order, kind and name of every element. Compile does the whole round: it
// calls CompileProgram, has Postfix and Element turn the cells into text, calling each other for
// nested blocks, and releases the program; on failure it reports the document's state and the
// context's position instead. A test uses one context throughout, so names and argument counts met
// in earlier cases are still known in later ones.
class CompilerTest : public ::testing::Test {
 protected:
  std::string Postfix(Handle program) {
    std::string out;
    // An empty program gives an empty string, and no blank is left at either end.
    for (const Handle h : CellOf(program).Program()) {
      if (!out.empty()) out += ' ';
      out += Element(h);
    }
    return out;
  }

  std::string Element(Handle h) {
    const ValueCell& cell = CellOf(h);
    switch (cell.type) {
      case TYPE_LONG:
        return std::to_string(cell.longValue);
      case TYPE_DOUBLE: {
        char text[40];
        // The added "d" keeps a double apart from a long of the same value: 1E3 appears as 1000d
        // and 1000 would appear as 1000.
        std::snprintf(text, sizeof text, "%g", cell.doubleValue);
        return std::string(text) + "d";
      }
      case TYPE_STRING:
        return "\"" + std::string(cell.text) + "\"";
      case TYPE_PROGRAM:
        return "{" + Postfix(h) + "}";
      case TOKEN_VARIABLE:
        // Cells hold an index and not a name, so the text is right just for programs compiled in
        // this same context.
        return context.variableNames[cell.index];
      case REF_VARIABLE:
        return "&" + context.variableNames[cell.index];
      case TOKEN_ARRAY:
        return context.arrays[cell.index].name + "[";
      case REF_ARRAY:
        return "&" + context.arrays[cell.index].name + "[";
      case TOKEN_FUNCTION:
        return context.functions[cell.index].name + "(";
      case REF_FUNCTION:
        return "&" + context.functions[cell.index].name + "(";
      case TOKEN_BUILTIN:
        // Operators fill the rows before FIRST_NAMED_BUILTIN and are written bare, as "+"; named
        // functions get a parenthesis, as "SIN(".
        return Builtin(cell.index).name + std::string(cell.index >= FIRST_NAMED_BUILTIN ? "(" : "");
      default:
        // A type not expected in a program shows up as its number in the failed comparison.
        return "?" + std::to_string(cell.type);
    }
  }

  // The postfix text, or "state N at P" when compiling fails; positions
  // count in the prepared text, which has no blanks.
  std::string Compile(const std::string& text) {
    const Handle program = CompileProgram(context, text);
    if (program == NO_CELL) {
      return "state " + std::to_string(document.state) + " at " + std::to_string(context.position);
    }
    std::string out = Postfix(program);
    // The text is complete by now, so the cells can go.
    Release(program);
    return out;
  }

  testing::RecordingPlatform platform;
  ScriptDocument document{platform};
  ProgramContext context{nullptr, document, document};
};

TEST_F(CompilerTest, EmitsPostfixLists) {
  // A ';' stands after the statement it ends, before the next one begins. A minus sign directly
  // before a number can become part of it, so 2--3 ends in -3 and one operator, while a--b needs a
  // unary "--" for b. Chained assignments group from the left: &x &y := comes before the 1.
  // Integers wrap at 32 bits, so 4294967297, which is 2^32 + 1, compiles to 1.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"   \t\r\n", ""},
      {"{}", "{}"},
      {"a := b + 2 * c", "&a b 2 c * + :="},
      {"x := 1; y := 2", "&x 1 := ; &y 2 :="},
      {"1 - 2 - 3", "1 2 - 3 -"},
      {"a < b && c < d", "a b < c d < &&"},
      {"-a*b", "a -- b *"},
      {"2--3", "2 -3 -"},
      {"a--b", "a b -- -"},
      {"f(x, y) := {x + y}", "&x &y &f( {x y +} :="},
      {"a[i] := 5", "i &a[ 5 :="},
      {"a[i+1]", "i 1 + a["},
      {"SIN(1)", "1 SIN("},
      {"sin(1)", "1 SIN("},
      {"IF(x, {1}, {2})", "x {1} {2} IF("},
      {"x := y := 1", "&x &y := 1 :="},
      {"(1 + 2) * 3", "1 2 + 3 *"},
      {"1;", "1 ;"},
      {"\"A b\" + \"c\"", "\"A b\" \"c\" +"},
      {"X.y_1' := 1E3", "&x.y_1' 1000d :="},
      {"-.5 + .5 + 5.", "-0.5d 0.5d + 5d +"},
      {"4294967297", "1"},
      {"1 2", "12"},  // blanks vanish before tokenizing
      {"x y", "xy"},
      {"{1 + {2}}", "{1 {2} +}"},
  };
  for (const auto& [text, postfix] : cases) EXPECT_EQ(Compile(text), postfix) << text;
}

TEST_F(CompilerTest, ReportsEachSyntaxErrorWithItsPosition) {
  // Positions leave out blanks: "x := (1 + 2" is prepared as "x:=(1+2", and 7 is its end. The
  // order of the cases can matter, since a call fixes its function's argument count for the rest
  // of the test, as g shows within one case.
  const std::pair<const char*, const char*> cases[] = {
      {"x := (1 + 2", "state 4 at 7"},
      {"1)", "state 5 at 2"},
      {"a[1)", "state 5 at 4"},
      {"(1]", "state 5 at 3"},
      {"{1", "state 16 at 2"},
      {"1}", "state 15 at 1"},
      {"\"abc", "state 6 at 4"},
      {"(1, 2)", "state 9 at 5"},
      {"a[1, 2]", "state 9 at 6"},
      {"1, 2", "state 11 at 3"},
      {"3 := 4", "state 13 at 3"},
      {"f(1) := {1}", "state 14 at 6"},
      {"f(x+1) := {1}", "state 14 at 8"},
      {"SIN(1, 2)", "state 7 at 8"},
      {"SIN()", "state 1 at 4"},
      {"g(1); g(1, 2)", "state 7 at 11"},
      {"* 2", "state 1 at 0"},
      {":= 2", "state 1 at 0"},
      {".", "state 1 at 1"},
      {"1e", "state 1 at 2"},
      {"1 x", "state 2 at 1"},
      {"1 (2)", "state 2 at 2"},
      {"1+", "state 1 at 2"},
      {"a:=", "state 1 at 3"},
      {"- -a", "state 1 at 2"},
      {"f(1,", "state 11 at 4"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Compile(text), expected) << text;
  }
}

TEST_F(CompilerTest, NamesKeepTheirIndicesAndFailedCompilesKeepNewNames) {
  EXPECT_EQ(Compile("a := 1; b[0] := a; f(a)"), "&a 1 := ; 0 &b[ a := ; a f(");
  EXPECT_EQ(Compile("zz + )"), "state 1 at 3");
  // The name was entered before the stray parenthesis stopped the compile, and it stays, at the
  // next index after a.
  EXPECT_EQ(context.FindVariable("zz"), 1);
  EXPECT_EQ(context.FindVariable("a"), 0);
  EXPECT_EQ(context.FindVariable("A"), -1);  // names are kept in lower case
  EXPECT_EQ(context.FindArray("b"), 0);
  EXPECT_EQ(context.FindFunction("f"), 0);
  // The call f(a) settled the count, although f has no definition.
  EXPECT_EQ(context.functions[0].argCount, 1);
  // x, x[ and x( name three different things.
  Compile("q; q[0]; q(1)");
  EXPECT_GE(context.FindVariable("q"), 0);
  EXPECT_GE(context.FindArray("q"), 0);
  EXPECT_GE(context.FindFunction("q"), 0);
}

TEST_F(CompilerTest, TextsOfAnyLengthAndNestingCompileOrFailCleanly) {
  std::string longSum = "0";
  // 40000 additions make 40001 numbers and 40000 operators, hence the 80001 elements below.
  for (int i = 0; i < 40000; ++i) longSum += "+1";  // over 64 KiB of text
  const Handle program = CompileProgram(context, longSum);
  ASSERT_NE(program, NO_CELL);
  EXPECT_EQ(CellOf(program).Program().Count(), 80001u);
  Release(program);

  // Each brace pair is a block inside a block, so this depth must end in a reported lack of memory
  // and not in a crash.
  const std::string deepBraces = std::string(200000, '{') + std::string(200000, '}');
  EXPECT_EQ(CompileProgram(context, deepBraces), NO_CELL);
  EXPECT_EQ(document.state, STATE_NO_MEMORY);

  // Parentheses leave nothing in the program, so even 100000 of them reduce to the one number.
  const std::string deepParentheses = std::string(100000, '(') + "1" + std::string(100000, ')');
  EXPECT_EQ(Compile(deepParentheses), "1");
}

}  // namespace
}  // namespace varnel
