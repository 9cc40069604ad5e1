// Number assignments: "x := y op z" and "w := x op (y op z)" on numbers,
// one function for each operator and each kind of the last operand (a
// variable or a literal), chosen once, when the list is decoded. Each gives
// exactly what the plain combined step gives, or declines and leaves the
// run to it.
#pragma once

#include <array>
#include <cstdint>

#include "script/combined_steps.h"
#include "script/element_codes.h"

namespace varnel {

// Gives the target variable, the run's first element, the number the run
// computes, in the variable's own cell when only the variable holds it.
// Returns the variable's new value (its reference stays with the variable),
// or NO_CELL when the operands are not numbers or a division is by zero;
// nothing has changed then. values is the variable table's data.
using NumberAssignment = Handle (*)(ElementRun run, Handle* values);

// ORDER NumberAssignment: the number assignments' codes follow those of
// element_list.h, as do the evaluator's labels for them: first
// "x := y op z" for each operator row and last-operand kind, then
// "w := x op (y op z)" for each outer row, inner row and kind.
inline constexpr std::uint32_t ARITHMETIC_ROWS = 4;  // builtin rows 0 to 3
inline constexpr std::uint32_t ONE_OPERATION_ASSIGNMENTS = ARITHMETIC_ROWS * 2;
inline constexpr std::uint32_t NUMBER_ASSIGNMENT_COUNT =
    ONE_OPERATION_ASSIGNMENTS + ARITHMETIC_ROWS * ARITHMETIC_ROWS * 2;
inline constexpr std::uint32_t FIRST_NUMBER_ASSIGNMENT = ELEMENT_CODE_COUNT;

extern const std::array<NumberAssignment, NUMBER_ASSIGNMENT_COUNT> NUMBER_ASSIGNMENTS;

// The codes of "x := y op z" and "w := x op (y op z)" with these arithmetic
// rows; lastIsVariable for a variable z, else a number literal.
ElementCode OneOperationAssignment(int row, bool lastIsVariable);
ElementCode TwoOperationAssignment(int outerRow, int innerRow, bool lastIsVariable);

}  // namespace varnel
