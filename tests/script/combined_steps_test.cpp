// The evaluator takes some runs of elements as combined steps (a variable's
// operation with a literal, an assignment of one, a choice on a comparison,
// a loop condition decided without running its block). Each combined step
// must give exactly what its elements give one by one: the same value, the
// same failure, the same report. Every program here runs both ways.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "script/cell_pool.h"
#include "script/program_building.h"
#include "script/script_limits.h"
#include "script/state_codes.h"
#include "support/script_run.h"

namespace varnel {
namespace {

struct Outcome {
  std::string value;               // or the state it failed with
  std::vector<std::string> boxes;  // the failure's report
};

Outcome RunProgram(const std::string& program, bool combine) {
  g_combineSteps = combine;
  testing::ScriptRun run;
  const std::string value = run.Run(program);
  g_combineSteps = true;
  return Outcome{value, run.platform.Texts()};
}

// Values of every kind an operand may have, and operators of every sort.
const std::vector<std::string> VALUES = {"2", "-3", "0", "2.5", "0.0", "\"a\"", "nothing", "{1}"};
const std::vector<std::string> OPERATORS = {"+", "-", "*", "/", "<", ">=", "==", "!="};

std::vector<std::string> Programs() {
  std::vector<std::string> programs;
  for (const std::string& a : VALUES) {
    for (const std::string& b : VALUES) {
      const std::string given = "x := " + a + "; y := " + b + "; ";
      for (const std::string& op : OPERATORS) {
        programs.push_back(given + "x " + op + " y");
        programs.push_back(given + "x " + op + " 2");
        programs.push_back(given + "s := x; s := s " + op + " y * 2; s");
        programs.push_back(given + "s := x + y " + op + " 0.5");
        programs.push_back(given + "x := y " + op + " 1");
        programs.push_back(given + "x := y " + op + " 1; x");
        programs.push_back(given + "IF(x " + op + " y, {1}, {\"no\"})");
        programs.push_back(given + "IF(x " + op + " 1, {y}, {1 / 0}) + 1");
      }
      programs.push_back(given + "x := y; x");
      programs.push_back(given + "n := 0; WHILE({x < 3}, {x := x + 1; n := n + 1}); n");
    }
  }
  programs.push_back("f(n) := {IF(n < 1, {1 / 0}, {f(n - 1)})}; f(40)");
  programs.push_back("f(n) := {IF(n < 2, {n}, {f(n - 1) + f(n - 2)})}; f(15)");
  programs.push_back("f(n) := {IF(n < 1, {\"end\"}, {g(n)})}; g(m) := {f(m - 1)}; f(30)");
  // A body that is one choice is decided at the call; its block is given or run.
  programs.push_back("f(n) := {IF(n < 2, {n}, {f(n - 1)})}; f(\"x\")");
  programs.push_back("f(n) := {IF(n < 2, {n}, {f(n - 1)})}; f(7.5)");
  programs.push_back("f(n) := {IF(n < 2, {\"low\"}, {f(n - 1) + 1})}; f(5)");
  programs.push_back("f(n) := {IF(n < 1, {g(n)}, {f(n - 1)})}; g(m) := {m / 0}; f(3)");
  programs.push_back("f(n) := {IF(n < 1, {f(n) := {n * 2}; n}, {f(n - 1) + 10})}; f(3) + f(3)");
  programs.push_back("f(n) := {IF(n > 0, {n}, {})}; f(0)");
  programs.push_back("f(n) := {IF(n > 0, {x}, {n})}; x := 4; f(1) * 10 + f(0)");
  programs.push_back("i := 0; WHILE({i < 100000}, {i := i + 1}); i");
  programs.push_back("a := b := 1; a");
  programs.push_back("x := 1; y := x := 2; y");
  return programs;
}

void ExpectSameBothWays(const std::vector<std::string>& programs) {
  for (const std::string& program : programs) {
    const Outcome combined = RunProgram(program, true);
    const Outcome oneByOne = RunProgram(program, false);
    EXPECT_EQ(combined.value, oneByOne.value) << program;
    EXPECT_EQ(combined.boxes, oneByOne.boxes) << program;
  }
}

TEST(CombinedSteps, GiveWhatTheirElementsGiveOneByOne) { ExpectSameBothWays(Programs()); }

// "s := s + t" appends to s's own cell when nothing but the variable holds
// it. Each program lets something else take hold of the text, or let go of
// it, in the middle of building it; each holder must keep the text it saw.
// A text of 5000 pieces is long enough to be shared by its tails.
const char* const LONG_TEXT =
    "s := \"\"; i := 0; WHILE({i < 5000}, {s := s + \"ab\"; i := i + 1}); ";

std::vector<std::string> TextPrograms() {
  const std::string loop = "i := 0; WHILE({i < 40}, {s := s + \"x\"; ";
  return {
      "s := \"ab\"; s := s + \"c\"; s := s + \"d\"; s",
      "s := \"ab\"; t := s; s := s + \"c\"; t + \"|\" + s",
      "s := \"ab\"; s := s + \"c\"; t := s; s := s + \"d\"; t + \"|\" + s",
      "s := \"ab\"; a[0] := s; s := s + \"c\"; a[0] + \"|\" + s",
      "s := \"ab\"; s := s + \"c\"; a[3] := s; s := s + \"d\"; a[3] + \"|\" + s",
      "s := \"ab\"; PUSH(s); s := s + \"c\"; POP(0) + \"|\" + s",
      "s := \"ab\"; s := s + \"c\"; PUSH(s); s := s + \"d\"; s := s + \"e\"; POP(0) + \"|\" + s",
      // The value of the assignment stays on the stack, or in another variable.
      "s := \"ab\"; t := (s := s + \"c\"); s := s + \"d\"; t + \"|\" + s",
      "s := \"ab\"; s := s + \"c\"; t := s := s + \"d\"; s := s + \"e\"; t + \"|\" + s",
      "s := \"ab\"; (s := s + \"c\") + (s := s + \"d\") + s",
      // The addend is the text itself, or is read from where the text is held.
      "s := \"ab\"; s := s + s; s := s + s; s",
      "s := \"ab\"; a[0] := \"c\"; s := s + a[0]; a[0] := s; s := s + a[0]; a[0] + \"|\" + s",
      "s := \"ab\"; t := \"c\"; s := s + t; t := s; s := s + t; t + \"|\" + s",
      // The addend changes the text before the sum is made.
      "s := \"ab\"; s := s + (s := \"q\"); s",
      "g(z) := {s := s + \"d\"; \"e\"}; s := \"ab\"; s := s + \"c\"; s := s + g(0); s",
      "g(z) := {s := s + z; s}; s := \"ab\"; s := s + \"c\"; s := s + g(\"d\"); s",
      // Parameters bind by exchange: the argument and the saved value both hold texts.
      "f(p) := {p := p + \"y\"; p}; s := \"ab\"; f(s) + \"|\" + s",
      "f(p) := {p := p + \"y\"; p}; p := \"q\"; p := p + \"r\"; f(\"a\" + \"b\") + \"|\" + p",
      "f(s) := {s := s + \"y\"; s}; s := \"ab\"; s := s + \"c\"; f(s) + \"|\" + s",
      // A function redefined by its own call, its body appending meanwhile.
      "f(p) := {f(q) := {q + \"!\"}; p := p + \"z\"; p}; f(\"a\") + f(\"b\")",
      "f(p) := {s := s + p; f(q) := {s := s + q; s}; s}; s := \"\"; f(\"a\") + f(\"b\") + s",
      // Other kinds of values on either side, and a sum into another variable.
      "s := \"ab\"; s := s + 1",
      "s := 1; s := s + \"ab\"",
      "s := \"ab\"; s := s + nothing",
      "s := \"ab\"; s := s + {1}",
      "s := \"ab\"; s := s + \"c\"; t := s + \"d\"; t + \"|\" + s",
      "s := \"ab\"; s := s + \"c\"; s := s + \"d\" + \"e\"; s",
      // Loops that hand the growing text out part way, and a failure part way.
      "s := \"\"; " + loop + "IF(i == 20, {t := s}, {0}); i := i + 1}); t + \"|\" + s",
      "s := \"\"; " + loop + "a[i] := s; i := i + 1}); a[7] + \"|\" + a[39] + \"|\" + s",
      "s := \"\"; " + loop + "IF(i == 20, {PUSH(s)}, {0}); i := i + 1}); POP(0) + \"|\" + s",
      "s := \"\"; " + loop + "IF(i == 20, {s := s + 1}, {0}); i := i + 1}); s",
      "s := \"\"; " + loop + "IF(i == 20, {s := s + \"x\" / 2}, {0}); i := i + 1}); s",
      "s := \"\"; " + loop + "IF(i == 20, {1 / 0}, {0}); i := i + 1}); s",
      // Long texts: their tails share the buffer, and their length is known.
      std::string(LONG_TEXT) + "t := STRMID(s, 9990, STRLEN(s)); s := s + \"end\"; t + \"|\" + " +
          "STRMID(s, 9990, 20)",
      std::string(LONG_TEXT) + "t := STRMID(s, 10, STRLEN(s)); s := s + \"!\"; " +
          "t := t + \"?\"; STRLEN(s) * 100000 + STRLEN(t)",
      std::string(LONG_TEXT) + "t := s; s := s + \"!\"; STRLEN(t) * 100000 + STRLEN(s)",
      std::string(LONG_TEXT) + "STRMID(s, 9995, 5) + STRLEN(s)",
  };
}

// An assignment of a number writes it into the variable's own cell when
// nothing else holds the cell. Each program lets something else take hold of
// the number, or shares it with the program's literals, before it changes.
std::vector<std::string> NumberPrograms() {
  std::vector<std::string> programs;
  // Each way of computing a number into a variable the evaluator has.
  const std::vector<std::string> steps = {"x := x + 1",       "x := x * y",
                                          "x := x - y * 2",   "x := x + (y / 2)",
                                          "x := 1 + x",       "x := x + a[0]",
                                          "x := a[0] * x",    "x := x / y",
                                          "x := x - 0.25",    "x := (x := x + 1) + x",
                                          "x := x + a[k]",    "x := y * a[k]",
                                          "x := y - x",       "x := x * (y + x)",
                                          "x := y / (x - y)", "x := k - (x * 3)"};
  // Who else holds x's value when the step runs, and how it is read back.
  const std::vector<std::pair<std::string, std::string>> holders = {{"0", "0"},
                                                                    {"t := x", "t"},
                                                                    {"a[1] := x", "a[1]"},
                                                                    {"a[0] := x", "a[0]"},
                                                                    {"PUSH(x)", "POP(0)"},
                                                                    {"n := (t := x)", "t"},
                                                                    {"t := x + 0", "t"}};
  for (const char* start : {"x := 3", "x := 3 + 0", "x := 2.5 * 1", "x := 7 / 2"}) {
    for (const std::string& step : steps) {
      for (const auto& [holder, reader] : holders) {
        std::string program = start;
        program += "; y := 2; k := 0; a[0] := 5; ";
        for (const std::string& part : {step, holder, step, step}) program += part + "; ";
        program += "x * 1000 + ";
        program += reader;
        programs.push_back(program);
      }
    }
  }
  // The literal a variable was given is the program's own cell; parameters
  // bind by exchange; the assignment's value stays on the stack.
  programs.insert(programs.end(),
                  {
                      "f(n) := {k := 5; k := k + n; k := k * 2; k}; f(1) * 100 + f(2)",
                      "f(n) := {n := n + 1; n := n * 2; n}; m := 4; m := m + 1; f(m) * 100 + m",
                      "f(n) := {n := n + 1; n}; n := 1 + 1; f(n + 0) * 100 + n",
                      "x := 1 + 0; s := 0; WHILE({x < 6}, {s := s + (x := x + 1)}); s * 100 + x",
                      "i := 0; WHILE({i < 10}, {a[i] := i; i := i + 1}); a[3] * 100 + a[7]",
                      "i := 0; WHILE({i < 10}, {i := i + 1}) ; x := i; i := i + 1; x * 100 + i",
                      "i := 0; n := WHILE({i < 10}, {i := i + 1}); i := i * 2; i",
                      "x := 1 + 0; x := x / 0",
                      "x := 1.5 + 0; y := 0.0; x := x / y",
                      "x := 1 + 0; x := x + \"a\"",
                      "x := 1 + 0; y := x < 3; y := y + 1; y * 10 + (x < 3)",
                  });
  return programs;
}

TEST(CombinedSteps, AssigningANumberInPlaceGivesWhatANewCellGives) {
  ExpectSameBothWays(NumberPrograms());
}

// A program text from its pieces, made in one string.
std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

// "x := y op z" and "w := x op (y op z)" with arithmetic operators take a
// step made for their operators and for z being a variable or a literal.
// Each operator pair meets longs at the ends of their range (a sum, a
// product or a quotient that wraps), doubles, a long beside a double, texts,
// NOT VALID and every kind of zero divisor.
std::vector<std::string> NumberAssignmentPrograms() {
  const std::vector<std::string> values = {"2147483647", "-2147483648", "-1",    "0",      "3",
                                           "2.5",        "0.0 - 0.0",   "\"a\"", "nothing"};
  const std::vector<std::string> lasts = {"0", "-1", "0.0", "2", "nothing"};
  const std::vector<std::string> literals = {"0", "2", "0.5", "0.0", "2147483647"};
  const std::vector<std::string> operators = {"+", "-", "*", "/"};
  std::vector<std::string> programs;
  for (const std::string& op : operators) {
    for (const std::string& y : values) {
      for (const std::string& z : values) {
        programs.push_back(Joined({"y := ", y, "; z := ", z, "; x := y ", op, " z; x"}));
      }
      for (const std::string& literal : literals) {
        programs.push_back(Joined({"y := ", y, "; x := y ", op, " ", literal, "; x"}));
        programs.push_back(
            Joined({"y := ", y, "; t := (x := y ", op, " ", literal, "); t * 1 + x"}));
      }
    }
  }
  for (const std::string& outer : operators) {
    for (const std::string& inner : operators) {
      for (const std::string& x : values) {
        for (const char* y : {"2147483647", "-1", "2.5", "\"a\""}) {
          const std::string given = Joined({"x := ", x, "; y := ", y, "; "});
          for (const std::string& z : lasts) {
            programs.push_back(
                Joined({given, "z := ", z, "; w := x ", outer, " (y ", inner, " z); w"}));
          }
          for (const char* literal : {"0", "2", "0.5"}) {
            programs.push_back(
                Joined({given, "w := x ", outer, " (y ", inner, " ", literal, "); w"}));
            programs.push_back(Joined(
                {given, "t := (w := x ", outer, " (y ", inner, " ", literal, ")); t * 1 + w"}));
          }
        }
      }
    }
  }
  return programs;
}

TEST(CombinedSteps, AssigningAnOperationOnNumbersGivesWhatTheElementsGive) {
  ExpectSameBothWays(NumberAssignmentPrograms());
}

// Takes cells from the pool until a run that makes spare more cells reaches
// the reserve, and gives them back at the end of the scope.
class PoolHeldBack {
 public:
  explicit PoolHeldBack(std::uint32_t spare) {
    while (!Pool().LowOnCells(spare)) held_.push_back(NewLong(7));
  }
  ~PoolHeldBack() {
    for (const Handle h : held_) Release(h);
  }
  PoolHeldBack(const PoolHeldBack&) = delete;
  PoolHeldBack& operator=(const PoolHeldBack&) = delete;

 private:
  std::vector<Handle> held_;
};

// The pool reaches its reserve in the middle of a loop whose number
// assignments each make a new cell, at every point of a pass: each way the
// run stops with "Not enough memory" after the same assignments.
TEST(CombinedSteps, ANumberAssignmentStopsWhereTheElementsStopWhenThePoolRunsLow) {
  const std::vector<std::string> programs = {
      "WHILE({i < 40}, {t := i; i := i + 1}); i",
      "WHILE({i < 40}, {t := s; s := s + i * 0.5; i := i + 1}); s",
      "WHILE({i < 40}, {t := s; u := i; s := s - (i / 2); i := i + 1; a[i] := s}); s",
      "WHILE({i < 40}, {PUSH(i); i := i + 1; t := (s := i * 2)}); s",
      // Choices on comparisons, and bodies of one choice decided at the call.
      "WHILE({i < 40}, {IF(i < 20, {t := i}, {u := i}); i := i + 1}); i",
      "f(k) := {IF(k < 1, {k}, {f(k - 1) + 1})}; WHILE({i < 40}, {s := f(3); i := i + 1}); i",
  };
  for (const std::string& program : programs) {
    for (std::uint32_t spare = 0; spare < 120; spare += 3) {
      std::string after[2];
      Outcome outcomes[2];
      for (const bool combine : {true, false}) {
        g_combineSteps = combine;
        testing::ScriptRun run;
        run.Run("i := 0; s := 1 + 0; t := 0; u := 0");
        {
          const PoolHeldBack heldBack(spare);
          outcomes[combine] = Outcome{run.Run(program), run.platform.Texts()};
        }
        after[combine] = run.Run("i * 1000 + s");
        g_combineSteps = true;
      }
      const std::string where = program + " spare " + std::to_string(spare);
      EXPECT_EQ(outcomes[true].value, outcomes[false].value) << where;
      EXPECT_EQ(outcomes[true].boxes, outcomes[false].boxes) << where;
      EXPECT_EQ(after[true], after[false]) << where;
    }
  }
}

TEST(CombinedSteps, AppendingToATextGivesWhatTheSumGives) { ExpectSameBothWays(TextPrograms()); }

// Appends cut short by a limit: the text too long, or the pool's cells
// running out, is reported as the plain sum reports it.
TEST(CombinedSteps, AppendingToATextStopsWhereTheSumStops) {
  const std::size_t longest = Limits().maxTextLength;
  Limits().maxTextLength = 100;
  ExpectSameBothWays({
      "s := \"\"; i := 0; WHILE({i < 200}, {s := s + \"x\"; i := i + 1}); s",
      "s := \"\"; i := 0; WHILE({i < 200}, {s := s + \"xyz\"; i := i + 1}); STRLEN(s)",
  });
  Limits().maxTextLength = longest;
}

// A stop lands in the middle of building a text: each way, the text holds
// exactly the appends made before it.
TEST(CombinedSteps, AStopInTheMiddleOfAppendingKeepsTheAppendsMade) {
  for (const bool combine : {true, false}) {
    g_combineSteps = combine;
    testing::ScriptRun run;
    int pumps = 0;
    run.platform.onPump = [&] {
      if (++pumps == 3) run.document.state = STATE_USER_STOPPED;
    };
    const std::string stopped = run.Run(
        "f(p) := {p}; s := \"\"; i := 0; "
        "WHILE({i < 100000}, {s := s + f(\"x\"); i := i + 1}); i");
    g_combineSteps = true;
    EXPECT_EQ(stopped, "error 19") << combine;
    EXPECT_EQ(run.platform.Texts(), std::vector<std::string>{"User stopped execution."});
    run.platform.onPump = nullptr;
    EXPECT_EQ(run.Run("STRLEN(s) - i"), "long 0") << combine;
    EXPECT_NE(run.Run("i"), "long 0") << combine;
  }
}

// A loop runs its passes inside one evaluation when steps are combined. Its
// condition and body are the values WHILE was given, whatever the passes
// assign; failures and handed-on blocks in a pass report as a pass of their
// own does.
std::vector<std::string> LoopPrograms() {
  return {
      "i := 0; WHILE({i < 5}, {i := i + 1}); i",
      "i := 5; WHILE({i < 3}, {i := i + 1}); i",
      "i := 0; x := WHILE({i < 3}, {i := i + 1}); x",
      "i := 0; WHILE({i < 3}, {i := i + 1; \"left\"; i}); i",
      // Errors part way: in the body, in a handed-on block, in the condition.
      "i := 0; WHILE({i < 10}, {IF(i == 5, {1 / 0}, {0}); i := i + 1}); i",
      "i := 0; WHILE({i < 20}, {i := i + 1; IF(i < 10, {0}, {1 / 0})}); i",
      "i := 0; WHILE({i < 20}, {i := i + 1; IF(i < 10, {0}, {IF(i > 0, {\"a\" * 2}, {0})})}); i",
      "i := 0; WHILE({i < 10}, {i := i + 1; IF(i == 5, {i := \"a\"}, {0})}); i",
      "i := 0; c := 0; WHILE({i < 10 + c}, {i := i + 1; IF(i == 5, {c := \"a\"}, {0})}); i",
      "i := 0; WHILE({IF(i < 3, {1}, {\"no\"})}, {i := i + 1}); i",
      "i := 0; WHILE({i < 3}, {i := i + 1; IF(i == 2, {EXECUTE(\"1 +\")}, {0})}); i",
      "i := 0; WHILE({i < 3}, {EXECUTE(\"i := i + 1\")}); i",
      "WHILE({1}, 2)",
      "i := 0; WHILE({i < 3}, {i := i + 1; WHILE({i < 0}, {0})}); i",
      // The body redefines the condition, the body, a function it calls.
      "c := {i < 5}; i := 0; WHILE(c, {c := {i < 100}; i := i + 1}); i",
      "b := {i := i + 1; b := {i := i + 100}}; i := 0; WHILE({i < 10}, b); i",
      "f(x) := {x + 1}; i := 0; WHILE({i < 10}, {i := f(i); f(x) := {x + 2}}); i",
      "c := {i < 5}; i := 0; WHILE(c, {i := i + 1; CLEAR(\"c\")}); i",
      // Nested loops, loops in calls and calls that loop on shared variables.
      "s := 0; i := 0; WHILE({i < 5}, {j := 0; WHILE({j < i}, {s := s + j; j := j + 1}); "
      "i := i + 1}); s * 100 + j",
      "i := 0; WHILE({i < 4}, {i := i + 1; WHILE({i < 2}, {i := i + 1})}); i",
      "f(n) := {k := 0; WHILE({k < n}, {k := k + 1}); k}; f(5) * 10 + f(0)",
      "g(n) := {c := 0; WHILE({c < 2}, {c := c + 1; IF(n > 0, {g(n - 1)}, {0})}); n}; g(3) + c",
      "f(n) := {IF(n < 1, {1 / 0}, {i := 0; WHILE({i < 2}, {i := i + 1; f(n - 1)})})}; f(3)",
      // Bodies whose last choice hands on a longer block than the body.
      "i := 0; n := 0; WHILE({i < 20}, {i := i + 1; IF(i < 10, {n := n + 1}, "
      "{n := n + 2; n := n * 1; IF(n > 25, {n := n - 1; n := n + 0; n}, {n})})}); n",
      "i := 0; WHILE({i < 6}, {IF(i < 3, {i := i + 1}, {i := i + 2; i := i + 0; i := i * 1})}); i",
      // Bodies that end with a number assignment whose value the loop lets go:
      // the variable's own cell, a cell shared with another variable or an
      // element, a sum whose operand is an element, a value the pass keeps.
      "i := 0; t := 0; WHILE({i < 5}, {t := i; i := i + 1}); t * 10 + i",
      "i := 0; WHILE({i < 5}, {a[i] := i; i := i + 1}); a[4] * 10 + i",
      "s := 0.5; i := 0; WHILE({i < 5}, {i := i + 1; s := s + i * 0.5}); s * 10 + i",
      "s := 0; i := 0; WHILE({i < 5}, {i := i + 1; a[i] := s; s := s + i * 2}); s * 10 + a[5]",
      "s := 0; i := 0; a[0] := 1; WHILE({i < 5}, {i := i + 1; s := s + a[k]}); s",
      "i := 0; WHILE({i < 5}, {i := i + 1; IF(i < 3, {n := i + 1}, {n := n * (i - 1)})}); n",
      "i := 0; WHILE({i < 5}, {i := i + 1; t := (n := i * 2)}); t * 100 + n",
      "i := 0; n := 0; WHILE({i < 5}, {i := i + 1; n := n + i / (3 - i)}); n * 100 + i",
  };
}

// A loop's condition "i cmp z" decided in the pass's frame, for each
// comparison and z a literal or a variable: longs, doubles, a long beside a
// double, NaN on either side, and a pass that makes i a text, NOT VALID or
// a double part way.
std::vector<std::string> LoopConditionPrograms() {
  const std::string given = "nan := 1e308 * 10 - 1e308 * 10; n := 0; ";
  std::vector<std::string> programs;
  for (const char* op : {"<", "<=", ">", ">=", "==", "!="}) {
    for (const char* start : {"0", "0.5", "nan"}) {
      for (const char* late : {"\"end\"", "nothing", "2.5", "nan"}) {
        const std::string body = Joined({"{n := n + 1; i := i + 1; IF(n == 4, {i := ", late,
                                         "}, {0}); IF(n == 9, {i := \"end\"}, {0})}"});
        for (const char* last : {"3", "2.5", "z"}) {
          for (const char* z : {"3", "2.5", "nan", "\"a\"", "nothing"}) {
            programs.push_back(Joined({given, "z := ", z, "; i := ", start, "; WHILE({i ", op, " ",
                                       last, "}, ", body, "); n"}));
            if (last[0] != 'z') break;  // z matters only when compared
          }
        }
      }
    }
  }
  return programs;
}

TEST(CombinedSteps, ALoopConditionDecidedInPlaceGivesWhatItsBlockGives) {
  ExpectSameBothWays(LoopConditionPrograms());
}

// The cells alive once program has run: what the variables hold and
// whatever a pass failed to let go of.
std::uint32_t CellsLeftBy(const std::string& program, bool combine) {
  g_combineSteps = combine;
  testing::ScriptRun run;
  run.Run(program);
  g_combineSteps = true;
  return Pool().LiveCount();
}

TEST(CombinedSteps, ALoopInOneEvaluationGivesWhatPassByPassGives) {
  ExpectSameBothWays(LoopPrograms());
  for (const std::string& program : LoopPrograms()) {
    EXPECT_EQ(CellsLeftBy(program, true), CellsLeftBy(program, false)) << program;
  }
}

// "x := y op a[k]" reads the element without pushing it. Each program gives
// the read an index, an element or an operand it must leave to the elements
// one by one, or lets the array, x or y share a cell with the element.
std::vector<std::string> ElementReadPrograms() {
  std::vector<std::string> programs;
  const std::vector<std::string> indexes = {"0", "1", "99", "-1", "0.5", "\"a\"", "nothing"};
  const std::vector<std::string> elements = {"5", "0", "2.5", "0.0", "\"t\"", "{1}"};
  const std::vector<std::string> operands = {"2", "0.5", "\"s\"", "nothing"};
  for (const std::string& index : indexes) {
    for (const std::string& element : elements) {
      for (const std::string& operand : operands) {
        const std::string given =
            "a[0] := " + element + "; k := " + index + "; y := " + operand + "; ";
        for (const char* op : {"+", "-", "*", "/"}) {
          programs.push_back(given + "x := y " + op + " a[k]; x");
          programs.push_back(given + "x := y " + op + " a[k]");
          programs.push_back(given + "t := (x := y " + op + " a[k]); t");
        }
      }
    }
  }
  programs.insert(
      programs.end(),
      {
          "k := 0; x := 1 + 1; a[0] := x; x := x + a[k]; x * 100 + a[0]",
          "k := 0; x := 1 + 1; a[0] := x; y := x; x := y * a[k]; x * 100 + a[0] * 10 + y",
          "k := 0; x := 1 + 1; a[0] := x; a[0] := x := x + a[k]; x * 100 + a[0]",
          "k := 0; a[0] := 3 + 0; k := a[k] - a[k]; k := k + a[k]; k",
          "i := 0; s := 0; WHILE({i < 50}, {a[i * 2] := i; s := s + a[i]; i := i + 1}); s",
          "i := 0; s := 0; WHILE({i < 20}, {a[i] := s; s := s + a[i]; i := i + 1}); s * 100 + "
          "a[19]",
          "i := 0; s := 0; WHILE({i < 20}, {s := s + a[i]; i := i + 1}); s",
          "f(n) := {a[n] := n; s := n * a[n]}; f(3) * 100 + s",
          "f(n) := {s := n + a[n]}; a[2] := 1; f(2)",
      });
  return programs;
}

TEST(CombinedSteps, ReadingAnElementIntoAnAssignmentGivesWhatThePushedElementGives) {
  ExpectSameBothWays(ElementReadPrograms());
  for (const std::string& program : ElementReadPrograms()) {
    EXPECT_EQ(CellsLeftBy(program, true), CellsLeftBy(program, false)) << program;
  }
}

// "a[k] := y op z" gives the element its value without pushing the index,
// the array or the value. Each program gives the step an index, an operand
// or an array it must leave to the handler (growing the array), or lets the
// element's old value or new value be held elsewhere.
std::vector<std::string> ElementAssignPrograms() {
  std::vector<std::string> programs;
  const std::vector<std::string> indexes = {"0",  "1",   "2047",  "2048",
                                            "-1", "0.5", "\"a\"", "nothing"};
  const std::vector<std::string> operands = {"2", "0.5", "\"s\"", "nothing", "{1}"};
  for (const std::string& index : indexes) {
    for (const std::string& operand : operands) {
      const std::string given =
          "a[0] := \"old\"; b := a[0]; k := " + index + "; y := " + operand + "; ";
      for (const char* op : {"+", "-", "*", "/"}) {
        for (const char* right : {"2", "0", "0.0", "y", "k"}) {
          const std::string step = std::string("a[k] := y ") + op + " " + right;
          programs.push_back(given + step + "; a[k]");
          programs.push_back(given + step);
          programs.push_back(given + "t := (" + step + "); t + a[0] + b");
        }
      }
    }
  }
  programs.insert(
      programs.end(),
      {
          "i := 0; WHILE({i < 5000}, {a[i] := i * 2; i := i + 1}); a[4999] + a[2047] + a[2048]",
          "i := 0; WHILE({i < 100}, {a[i * 30] := i + 1; i := i + 1}); a[2970] * 100 + a[30]",
          "i := 0; WHILE({i < 50}, {a[i] := i + 1; a[i] := a[i] * 2; i := i + 1}); a[49]",
          "i := 0; a[3] := 1; WHILE({i < 10}, {t := a[3]; a[3] := i + 1; i := i + 1}); t",
          "k := 0; a[0] := 7; a[k] := k + 1; a[k] := a[k] := k * 3; a[0] * 100 + k",
          "f(n) := {a[n] := n * 2}; a[5] := 1; f(5) + a[5]",
      });
  return programs;
}

TEST(CombinedSteps, AssigningAnElementAnOperationGivesWhatTheHandlerGives) {
  ExpectSameBothWays(ElementAssignPrograms());
  for (const std::string& program : ElementAssignPrograms()) {
    EXPECT_EQ(CellsLeftBy(program, true), CellsLeftBy(program, false)) << program;
  }
}

struct PumpedOutcome {
  Outcome outcome;
  int pumps;
  std::string after;  // i, j and n once the run is over
};

// Runs program from just past a pump, stopping it at the stopAt-th pump.
PumpedOutcome RunPumped(const std::string& program, bool combine, int stopAt) {
  g_combineSteps = combine;
  testing::ScriptRun run;
  // The entries are counted over all runs: this one starts right after a pump.
  run.platform.onPump = [&] { run.document.state = STATE_USER_STOPPED; };
  run.Run("WHILE({1}, {0})");
  int pumps = 0;
  run.platform.onPump = [&] {
    if (++pumps == stopAt) run.document.state = STATE_USER_STOPPED;
  };
  const std::string value = run.Run("i := 0; j := 0; n := 0; " + program);
  run.platform.onPump = nullptr;
  const std::string after = run.Run("i * 1000000 + j * 1000 + n");
  g_combineSteps = true;
  return PumpedOutcome{Outcome{value, run.platform.Texts()}, pumps, after};
}

// Every pass counts as the evaluator entries it stands for: the pump runs at
// the same points of the run either way, and a stop lands on the same pass.
TEST(CombinedSteps, ALoopInOneEvaluationPumpsWherePassByPassPumps) {
  const std::vector<std::string> programs = {
      "WHILE({i < 3000}, {i := i + 1})",
      "WHILE({i < 300}, {j := 0; WHILE({j < 10}, {j := j + 1; n := n + 1}); i := i + 1})",
      "WHILE({i < 2000}, {i := i + 1; IF(i < 1000, {n := n + 1}, {j := j + 1})})",
      "f(x) := {x + 1}; WHILE({i < 1000}, {i := f(i); n := n + 1})",
      "WHILE({i < 1000 + 0}, {i := i + 1; WHILE({j < i}, {j := j + 1})})",
      "WHILE({i < 2000}, {i := i + 1; IF(i == 700, {1 / 0}, {0})})",
      "WHILE({i < 1000}, {a[i] := i; n := n + a[i]; i := i + 1})",
      "WHILE({i < 3000}, {a[i] := i * 2; n := n + a[i]; i := i + 1})",
      // Chosen blocks of one variable or literal give their value at once.
      "f(k) := {IF(k < 1, {k}, {0})}; WHILE({i < 1000}, {n := n + f(i); i := i + 1})",
      "g(k) := {IF(k < 500, {\"a\"}, {k})}; WHILE({i < 1000}, {j := g(i); i := i + 1})",
      // Bodies that are one choice, their blocks run or failing.
      "h(k) := {IF(k > 0, {h(k - 1) + 1}, {k})}; WHILE({i < 200}, {n := n + h(4); i := i + 1})",
      "f(k) := {IF(k < 1, {1 / 0}, {f(k - 1)})}; "
      "WHILE({i < 100}, {i := i + 1; IF(i == 50, {f(3)}, {0})})",
  };
  const std::uint32_t pumpMask = Limits().pumpMask;
  for (const std::uint32_t mask : {std::uint32_t{63}, std::uint32_t{7}, pumpMask}) {
    Limits().pumpMask = mask;
    for (const std::string& program : programs) {
      for (const int stopAt : {1, 2, 3, 7, 1000000}) {
        const PumpedOutcome combined = RunPumped(program, true, stopAt);
        const PumpedOutcome passByPass = RunPumped(program, false, stopAt);
        const std::string where =
            program + " mask " + std::to_string(mask) + " stop " + std::to_string(stopAt);
        EXPECT_EQ(combined.outcome.value, passByPass.outcome.value) << where;
        EXPECT_EQ(combined.outcome.boxes, passByPass.outcome.boxes) << where;
        EXPECT_EQ(combined.pumps, passByPass.pumps) << where;
        EXPECT_EQ(combined.after, passByPass.after) << where;
      }
    }
  }
  Limits().pumpMask = pumpMask;
}

}  // namespace
}  // namespace varnel
