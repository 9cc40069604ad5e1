// What the evaluator does with each element of a list, decoded once when the
// list is made (element cells never change kind after compiling), and the
// runs of elements it takes in one step.
#pragma once

#include <cstdint>

#include "script/value_cell.h"

namespace varnel {

// ORDER ElementCode: the evaluator dispatches through a table in this order.
enum class ElementCode : std::uint32_t {
  PUSH,  // literals, blocks, assignment targets
  VARIABLE,
  PARENT_VARIABLE,
  ELEMENT,
  PARENT_ELEMENT,
  ARITHMETIC,      // builtin rows 0 to 3
  COMPARISON,      // builtin rows 4 to 9
  ASSIGN,          // builtin row 13
  ASSIGN_ELEMENT,  // builtin row 15
  SEQUENCE,        // builtin row 14
  CHOICE,          // IF
  BUILTIN,
  CALL,
  PARENT_CALL,
  UNKNOWN,
  // A variable read starting "variable literal operator" or "variable
  // variable operator", which numbers take in one step.
  VARIABLE_OPERATION,
  // An assignment to an own variable whose value the next ";" drops.
  ASSIGN_DISCARD,
  // An own variable's target starting "x := y op z", y op z a variable
  // operation: assignment and operation in one step.
  SET_VARIABLE_OPERATION,
  // A variable comparison starting "IF(y cmp z, {...}, {...})" with two
  // written blocks: the choice without pushing the condition or the blocks.
  CHOICE_ON_COMPARISON,
  // A variable read starting "x op (y op z)", y op z a variable operation.
  VARIABLE_AND_OPERATION,
  // An own variable's target starting "w := x op (y op z)".
  SET_VARIABLE_AND_OPERATION,
};

// Writes two words per element: its code and its operand (a table index or
// a builtin row).
void DecodeElements(const Handle* elements, std::uint32_t count, std::uint32_t* decoded);

// Whether lists made from now on mark runs taken in one step; tests turn it
// off to check each run against its elements one by one.
extern bool g_combineSteps;

}  // namespace varnel
