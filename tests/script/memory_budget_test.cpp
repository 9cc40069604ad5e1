// The memory budget: programs that take memory without end stop with "Not
// enough memory" once their cells, texts, arrays and value stack reach the
// limit, and what a context held is given back when it goes.
#include "script/memory_budget.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "script/state_codes.h"
#include "script/value_cell.h"
#include "support/script_run.h"

namespace varnel {
namespace {

constexpr std::size_t BUDGET = 8 * MemoryBudget::MIB;

class MemoryBudgetTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { Budget().SetLimit(Budget().InUse() + BUDGET); }
  void TearDown() override { Budget().SetLimit(0); }
};

// Runs program in a context of its own and checks how it ended; gives the
// memory still counted once the context is gone.
std::size_t RunUntilRefused(const char* program) {
  {
    testing::ScriptRun run;
    EXPECT_EQ(run.Run(program), "error 3");
    EXPECT_EQ(run.document.state, STATE_NO_MEMORY);
    EXPECT_EQ(run.platform.boxes.size(), 1u);
    if (!run.platform.boxes.empty()) {
      EXPECT_EQ(run.platform.boxes[0].text.rfind("Not enough memory.", 0), 0u)
          << run.platform.boxes[0].text;
    }
    EXPECT_LE(Budget().InUse(), Budget().Limit());
  }
  return Budget().InUse();
}

TEST_P(MemoryBudgetTest, ARunawayProgramStopsAtTheLimitAndItsMemoryGoesWithItsContext) {
  const std::size_t before = Budget().InUse();
  const std::size_t afterFirst = RunUntilRefused(GetParam());
  // The pool keeps the blocks it made; all else is given back, so a second
  // run finds the same room and ends the same way.
  EXPECT_LT(afterFirst - before, BUDGET / 4);
  EXPECT_EQ(RunUntilRefused(GetParam()), afterFirst);
}

INSTANTIATE_TEST_SUITE_P(Programs, MemoryBudgetTest,
                         ::testing::Values(
                             // A value stack without end.
                             "WHILE({1}, {PUSH(1)})",
                             // A text doubled without end.
                             "s := \"x\"; WHILE({1}, {s := s + s})",
                             // A text that grows in place, a piece at a time.
                             "s := \"\"; WHILE({1}, {s := s + \"abcdefghijklmnop\"})",
                             // An array of ever more large texts, each a copy of its own.
                             "s := \"x\"; WHILE({STRLEN(s) < 100000}, {s := s + s}); i := 0; "
                             "WHILE({1}, {a[i] := s + \"\"; i := i + 1})",
                             // An array of ever more slots, all holding the same value.
                             "i := 0; WHILE({1}, {a[i * 4096] := 1; i := i + 1})"));

TEST(MemoryBudget, RefusesWhatPassesTheLimitAndCountsWhatItGave) {
  MemoryBudget budget;
  budget.SetLimit(100);
  EXPECT_TRUE(budget.TryReserve(60));
  EXPECT_FALSE(budget.TryReserve(41));
  EXPECT_EQ(budget.InUse(), 60u);
  EXPECT_TRUE(budget.TryReserve(40));
  EXPECT_FALSE(budget.HasRoom(1));
  budget.Release(100);
  EXPECT_TRUE(budget.HasRoom(100));
  // A limit set below what is held refuses everything until enough is given
  // back.
  EXPECT_TRUE(budget.TryReserve(80));
  budget.SetLimit(50);
  EXPECT_FALSE(budget.TryReserve(0));
  budget.Release(40);
  EXPECT_TRUE(budget.TryReserve(10));
}

// Every reference to a cell is a 32-bit handle held somewhere: within the
// largest budget, a value held in every slot and stack entry a program can
// have still leaves its 32-bit count far from wrapping.
TEST(MemoryBudget, NoLimitHoldsEnoughHandlesToWrapACount) {
  MemoryBudget budget;
  budget.SetLimit(std::numeric_limits<std::size_t>::max());
  EXPECT_EQ(budget.Limit(), MemoryBudget::MOST_LIMIT);
  EXPECT_LE(budget.Limit() / sizeof(Handle), std::uint64_t{1} << 31);
}

TEST(MemoryBudget, TheDefaultIsAQuarterOfTheMachineAtMostFourGibibytes) {
  const std::size_t limit = MemoryBudget::DefaultLimit();
  EXPECT_GE(limit, MemoryBudget::MIB);
  EXPECT_LE(limit, std::size_t{4} << 30);
  MemoryBudget budget;
  EXPECT_EQ(budget.Limit(), limit);
}

}  // namespace
}  // namespace varnel
