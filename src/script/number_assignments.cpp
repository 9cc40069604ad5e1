/*
 * Carries out whole number assignments of one or two operations, each as a single call instead of
 * a walk over its postfix elements. The operation rows and the kind of last operand are template
 * arguments, so every combination has its own function in one table. The two encoders at the end
 * number the combinations, and MakeAssignments must decode them the same way.
 */
#include "script/number_assignments.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "script/builtin_table.h"
#include "script/cell_pool.h"

namespace varnel {

namespace {

// ArithmeticValue with the row known when compiled.
template <int ROW, typename Left, typename Right>
[[gnu::always_inline]] inline bool RowValue(const Left& left, const Right& right, Number& result) {
  return ArithmeticValue(std::integral_constant<int, ROW>{}, left, right, result);
}

// The last operand of "y op z" at element k of the run.
template <bool LAST_IS_VARIABLE>
[[gnu::always_inline]] inline const ValueCell& LastOperand(ElementRun run, int k,
                                                           const Handle* values) {
  // A variable's element gives an index into values; a literal's element is itself the handle of
  // its cell.
  return CellOf(LAST_IS_VARIABLE ? values[run.Operand(k)] : run.elements[k]);
}

// "x := y op z": elements "x y z op :=".
template <int ROW, bool LAST_IS_VARIABLE>
Handle AssignOneOperation(ElementRun run, Handle* values) {
  Number number;
  if (!RowValue<ROW>(CellOf(values[run.Operand(1)]), LastOperand<LAST_IS_VARIABLE>(run, 2, values),
                     number)) {
    // Leaves before StoreNumber, so the target is not assigned.
    return NO_CELL;
  }
  return StoreNumber(values[run.Operand(0)], number);
}

// "w := x op (y op z)": elements "w x y z inner outer :=".
template <int OUTER, int INNER, bool LAST_IS_VARIABLE>
Handle AssignTwoOperations(ElementRun run, Handle* values) {
  Number inner;
  Number outer;
  // The inner result is the outer operation's right operand: with x = 10, y = 2, z = 3, "x - y *
  // z" gives 6, then 4. The || keeps the outer step from reading inner when the first step gave
  // none.
  if (!RowValue<INNER>(CellOf(values[run.Operand(2)]),
                       LastOperand<LAST_IS_VARIABLE>(run, 3, values), inner) ||
      !RowValue<OUTER>(CellOf(values[run.Operand(1)]), inner, outer)) {
    return NO_CELL;
  }
  return StoreNumber(values[run.Operand(0)], outer);
}

template <std::size_t... K>
constexpr auto MakeAssignments(std::index_sequence<K...>) {
  return std::array<NumberAssignment, sizeof...(K)>{[] {
    constexpr std::uint32_t k = K;
    if constexpr (k < ONE_OPERATION_ASSIGNMENTS) {
      return &AssignOneOperation<static_cast<int>(k / 2), k % 2 == 1>;
    } else {
      constexpr std::uint32_t pair = (k - ONE_OPERATION_ASSIGNMENTS) / 2;
      return &AssignTwoOperations<static_cast<int>(pair / ARITHMETIC_ROWS),
                                  static_cast<int>(pair % ARITHMETIC_ROWS), k % 2 == 1>;
    }
  }()...};
}

}  // namespace

static_assert(BUILTIN_ADD == 0 && BUILTIN_SUBTRACT == 1 && BUILTIN_MULTIPLY == 2 &&
                  BUILTIN_DIVIDE == 3,
              "the arithmetic rows number the assignments");

constinit const std::array<NumberAssignment, NUMBER_ASSIGNMENT_COUNT> NUMBER_ASSIGNMENTS =
    MakeAssignments(std::make_index_sequence<NUMBER_ASSIGNMENT_COUNT>{});

// Multiply (row 2) with a variable last gets offset 2 * 2 + 1 = 5, decoded as 5 / 2 = 2 and 5 % 2
// = 1.
ElementCode OneOperationAssignment(int row, bool lastIsVariable) {
  return ElementCode(FIRST_NUMBER_ASSIGNMENT + static_cast<std::uint32_t>(row) * 2 +
                     (lastIsVariable ? 1 : 0));
}

ElementCode TwoOperationAssignment(int outerRow, int innerRow, bool lastIsVariable) {
  const auto pair =
      static_cast<std::uint32_t>(outerRow) * ARITHMETIC_ROWS + static_cast<std::uint32_t>(innerRow);
  return ElementCode(FIRST_NUMBER_ASSIGNMENT + ONE_OPERATION_ASSIGNMENTS + pair * 2 +
                     (lastIsVariable ? 1 : 0));
}

}  // namespace varnel
