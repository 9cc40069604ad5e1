// The evaluator takes some runs of elements as combined steps (a variable's
// operation with a literal, an assignment of one, a choice on a comparison,
// a loop condition decided without running its block). Each combined step
// must give exactly what its elements give one by one: the same value, the
// same failure, the same report. Every program here runs both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/program_building.h"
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
  programs.push_back("i := 0; WHILE({i < 100000}, {i := i + 1}); i");
  programs.push_back("a := b := 1; a");
  programs.push_back("x := 1; y := x := 2; y");
  return programs;
}

TEST(CombinedSteps, GiveWhatTheirElementsGiveOneByOne) {
  for (const std::string& program : Programs()) {
    const Outcome combined = RunProgram(program, true);
    const Outcome oneByOne = RunProgram(program, false);
    EXPECT_EQ(combined.value, oneByOne.value) << program;
    EXPECT_EQ(combined.boxes, oneByOne.boxes) << program;
  }
}

}  // namespace
}  // namespace varnel
