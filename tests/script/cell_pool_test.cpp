// The cell pool: handles, blocks, deep lifetimes through lists, counts that
// do not wrap. Also the record stack and the builtin table.
#include "script/cell_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "script/builtin_table.h"
#include "script/operator_table.h"
#include "script/program_building.h"
#include "script/record_stack.h"

namespace varnel {
namespace {

// Unmatched releases of handle zero must leave its type and a nonzero count in place, and a new
// allocation must never hand that handle out.
TEST(CellPool, HandleZeroIsTheSharedNotValidCell) {
  ValueCell& notValid = CellOf(NOT_VALID_HANDLE);
  EXPECT_EQ(notValid.type, TYPE_NOTVALID);
  for (int i = 0; i < 10; ++i) Release(NOT_VALID_HANDLE);
  EXPECT_EQ(CellOf(NOT_VALID_HANDLE).type, TYPE_NOTVALID);
  EXPECT_NE(CellOf(NOT_VALID_HANDLE).refCount, 0u);
  const Handle fresh = NewLong(1);
  EXPECT_NE(fresh, NOT_VALID_HANDLE);
  Release(fresh);
}

TEST(CellPool, FreedCellsAreReusedFirstAndBlocksAreAddedInOrder) {
  const Handle first = NewLong(1);
  Release(first);
  EXPECT_EQ(NewLong(2), first);  // the free list is last in, first out
  // The second NewLong's handle was not kept. It equals first, so this call gives that cell back.
  Release(first);

  const std::uint32_t blocksBefore = Pool().BlockCount();
  std::vector<Handle> held;
  // The cell just freed serves one of these, so at most CELLS_PER_BLOCK more are needed and a
  // single new block is enough.
  for (std::uint32_t i = 0; i < CellPool::CELLS_PER_BLOCK + 1; ++i) held.push_back(NewLong(int(i)));
  EXPECT_EQ(Pool().BlockCount(), blocksBefore + 1);
  // Reading back only after the last allocation shows that adding a block left the earlier cells'
  // values intact.
  for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(CellOf(held[i]).longValue, int(i));
  for (Handle h : held) Release(h);
}

TEST(CellPool, ListKeepsItsElementsAliveUntilTheListGoes) {
  const std::uint32_t liveBefore = Pool().LiveCount();
  const Handle text = NewString("kept");
  const Handle number = NewDouble(2.5);
  AddRef(text);  // one reference held here, one given to the list
  const Handle elements[] = {text, number};
  // The list takes over the references it is given, which is why number and list are never
  // released here.
  const Handle list = NewProgram(elements, 2);
  const Handle outer = NewProgram(&list, 1);

  Release(outer);  // frees the outer list, the inner list and the number
  // A freed cell reads as NOT VALID through its old handle only until it is reused, so nothing may
  // allocate between the release and these checks.
  EXPECT_EQ(CellOf(number).type, TYPE_NOTVALID);
  EXPECT_EQ(CellOf(list).type, TYPE_NOTVALID);
  EXPECT_STREQ(CellOf(text).text, "kept");
  Release(text);
  EXPECT_EQ(CellOf(text).type, TYPE_NOTVALID);
  EXPECT_EQ(Pool().LiveCount(), liveBefore);
}

// With 70000 extra references a 16-bit count would wrap from 70001 to 4465, and the releases would
// free the text too early.
TEST(CellPool, CountsHoldMoreThanSixteenBitsOfReferences) {
  const Handle text = NewString("shared");
  constexpr std::uint32_t PLACES = 70000;
  for (std::uint32_t i = 0; i < PLACES; ++i) AddRef(text);
  EXPECT_EQ(CellOf(text).refCount, PLACES + 1);
  for (std::uint32_t i = 0; i < PLACES; ++i) Release(text);
  EXPECT_EQ(CellOf(text).refCount, 1u);
  EXPECT_STREQ(CellOf(text).text, "shared");
  Release(text);
}

TEST(CellPool, StringsStopAtTheirFirstNul) {
  // The explicit length carries all five characters past the NUL; a view built from the literal
  // alone would already end at "ab".
  const Handle h = NewString(std::string_view("ab\0cd", 5));
  EXPECT_STREQ(CellOf(h).text, "ab");
  Release(h);
}

TEST(RecordStack, PopAndPeekPastTheBottomGiveZeroRecords) {
  RecordStack<Handle> stack;
  // The 7 is a marker: reading 0 afterwards proves that the failing call wrote to out.
  Handle out = 7;
  EXPECT_FALSE(stack.Pop(out));
  EXPECT_EQ(out, 0u);
  stack.Push(1);
  stack.Push(2);
  // Depth counts down from the top, so with 1 and 2 pushed, depth 1 is the older record and depth
  // 2 lies past the bottom.
  EXPECT_TRUE(stack.Peek(out, 1));
  EXPECT_EQ(out, 1u);
  out = 7;
  EXPECT_FALSE(stack.Peek(out, 2));
  EXPECT_EQ(out, 0u);
  EXPECT_EQ(stack.Count(), 2u);
  EXPECT_TRUE(stack.Pop(out));
  EXPECT_EQ(out, 2u);
  stack.Clear();
  EXPECT_TRUE(stack.Empty());
}

TEST(BuiltinTable, RowsKeepTheirIndicesCountsMasksAndPairs) {
  struct Row {
    int index;
    const char* name;
    int argc;
    std::vector<int> masksFromTop;
    // True expects the pair 0, 1 followed by a negative end mark; false expects the end mark at
    // once.
    bool pair;
  };
  const Row rows[] = {
      {0, "+", 2, {7, 7}, true},
      {10, "&&", 2, {1, 1}, false},
      {12, "--", 1, {3}, false},
      {13, ":=", 2, {63, 576}, false},
      {14, ";", 1, {63}, false},
      {15, ":=", 3, {63, 1152, 1}, false},
      {16, ":=", 2, {16, 256}, false},
      {17, "SIN", 1, {2}, false},
      {26, "IF", 3, {23, 23, 1}, true},
      {30, "STRMID", 3, {1, 1, 4}, false},
      {42, "ANYTOS", 2, {63, 4}, false},
      {49, "EXECUTE", 1, {20}, false},
      {63, "WINDOWEXT", 4, {2, 2, 2, 2}, false},
      {76, "CHANGEFONT", 3, {1, 2, 4}, false},
      {87, "CLEARVIEW", 1, {1}, false},
  };
  for (const Row& row : rows) {
    const BuiltinRecord& record = Builtin(row.index);
    SCOPED_TRACE(row.name);
    EXPECT_STREQ(record.name, row.name);
    EXPECT_EQ(record.argc, row.argc);
    // Masks beyond the row's own list must be 0, so "SIN" with {2} expects 2, 0, 0, 0.
    for (int k = 0; k < 4; ++k) {
      const int expected = k < int(row.masksFromTop.size()) ? row.masksFromTop[k] : 0;
      EXPECT_EQ(record.masks[k], expected) << "mask " << k;
    }
    if (row.pair) {
      EXPECT_EQ(record.pairs[0], 0);
      EXPECT_EQ(record.pairs[1], 1);
      EXPECT_LT(record.pairs[2], 0);
    } else {
      EXPECT_LT(record.pairs[0], 0);
    }
  }
}

TEST(BuiltinTable, NamesAreFoundFromRow17OnInUpperCase) {
  EXPECT_EQ(FindBuiltin("SIN"), 17);
  EXPECT_EQ(FindBuiltin("CLEARVIEW"), 87);
  EXPECT_EQ(FindBuiltin("sin"), -1);
  EXPECT_EQ(FindBuiltin("+"), -1);  // operators are never found by name
  // The whole name must match: neither a longer word nor a mere prefix finds "SIN".
  EXPECT_EQ(FindBuiltin("SINUS"), -1);
  EXPECT_EQ(FindBuiltin("SI"), -1);
}

// ">=" has to stand before ">", or a front-to-back scan would take ">" and leave "=" behind.
TEST(OperatorTable, OrderDecidesMatching) {
  EXPECT_STREQ(OPERATORS[4].name, ">=");
  EXPECT_STREQ(OPERATORS[8].name, ">");
  EXPECT_STREQ(OPERATORS[OP_NEGATE].name, "--");
  EXPECT_EQ(OPERATORS[OP_NEGATE].precedence, 5);
  EXPECT_EQ(OPERATORS[OP_LPAREN].precedence, -1);
  // Rows 0 to 16 name the same operator in both tables, so a row inserted into one must be matched
  // in the other.
  for (int row = 0; row <= 16; ++row) EXPECT_STREQ(OPERATORS[row].name, Builtin(row).name);
}

}  // namespace
}  // namespace varnel
