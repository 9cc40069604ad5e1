// The evaluator's combined steps: what an operator or an assignment does to
// plain numbers and own variables, done in place without calling the row's
// handler, alone or for a run of elements at once. Each gives exactly what
// the elements give one by one through their handlers, or declines and
// leaves the values to them.
#pragma once

#include <cstdint>
#include <vector>

#include "script/arithmetic.h"
#include "script/cell_pool.h"
#include "script/element_codes.h"
#include "script/evaluator.h"
#include "script/growing_text.h"
#include "script/program_context.h"

namespace varnel {

// Whether two values' types, or-ed into kinds, are those of two numbers.
// Every type is one bit: only longs and doubles stay within these two.
inline bool AreNumberKinds(int kinds) { return (kinds & ~(TYPE_LONG | TYPE_DOUBLE)) == 0; }

// The result of an arithmetic or comparison row on two numbers, computed
// with the operator handlers' own kernels; a long beside a double needs no
// promoted cell of its own. False for anything the handler must see: other
// types, and a division by zero.
[[gnu::always_inline]] inline bool NumericResult(int row, const ValueCell& left,
                                                 const ValueCell& right, Handle& result) {
  const int kinds = left.type | right.type;
  if (kinds == TYPE_LONG) {
    if (IsComparisonRow(row)) {
      result = NewTruth(LongComparison(row, left.longValue, right.longValue));
    } else if (row == BUILTIN_DIVIDE && right.longValue == 0) {
      return false;
    } else {
      result = NewLong(LongArithmetic(row, left.longValue, right.longValue));
    }
    return true;
  }
  if (!AreNumberKinds(kinds)) return false;
  const double l = left.type == TYPE_LONG ? left.longValue : left.doubleValue;
  const double r = right.type == TYPE_LONG ? right.longValue : right.doubleValue;
  if (IsComparisonRow(row)) {
    result = NewTruth(DoubleComparison(row, l, r));
  } else if (row == BUILTIN_DIVIDE && IsZeroDivisor(false, 0, r)) {
    return false;
  } else {
    result = NewDouble(DoubleArithmetic(row, l, r));
  }
  return true;
}

// A number worked out before it has a cell: an arithmetic result that may
// go into a variable's own cell instead of a new one.
struct Number {
  std::int16_t type;  // TYPE_LONG or TYPE_DOUBLE
  std::int32_t longValue;
  double doubleValue;
};

// The result of an arithmetic row (not a comparison) on two numbers, as
// NumericResult works it out, without a cell. Each operand is a cell or a
// Number. Row is an int, or std::integral_constant<int, ROW> for a step made
// for its operator, which then tests nothing about the row at run time.
template <typename Row, typename Left, typename Right>
[[gnu::always_inline]] inline bool ArithmeticValue(Row row, const Left& left, const Right& right,
                                                   Number& result) {
  if (IsComparisonRow(row)) return false;
  const int kinds = left.type | right.type;
  if (kinds == TYPE_LONG) {
    if (row == BUILTIN_DIVIDE && right.longValue == 0) return false;
    result = Number{TYPE_LONG, LongArithmetic(row, left.longValue, right.longValue), 0.0};
    return true;
  }
  if (!AreNumberKinds(kinds)) return false;
  const double l = left.type == TYPE_LONG ? left.longValue : left.doubleValue;
  const double r = right.type == TYPE_LONG ? right.longValue : right.doubleValue;
  if (row == BUILTIN_DIVIDE && IsZeroDivisor(false, 0, r)) return false;
  result = Number{TYPE_DOUBLE, 0, DoubleArithmetic(row, l, r)};
  return true;
}

inline void WriteNumber(ValueCell& cell, const Number& number) {
  cell.type = number.type;
  if (number.type == TYPE_LONG) {
    cell.longValue = number.longValue;
  } else {
    cell.doubleValue = number.doubleValue;
  }
}

inline Handle NewNumber(const Number& number) {
  return number.type == TYPE_LONG ? NewLong(number.longValue) : NewDouble(number.doubleValue);
}

// Whether a variable's value h is a number whose cell only the variable
// holds: then nobody can see the cell change, and an assignment of a number
// may write it in place of making a new cell and letting go of this one.
// The pool's own cells (NOT VALID, the truth values) are never written.
inline bool TakesNumberInPlace(Handle h) {
  const ValueCell& cell = CellOf(h);
  return h > CellPool::TRUE_HANDLE && cell.refCount == 1 &&
         (cell.type == TYPE_LONG || cell.type == TYPE_DOUBLE);
}

// Gives variable (an own variable's slot in the table) a new cell holding
// number and lets go of its old value. Kept out of line: the steps that
// write a number in place then need no registers saved for this rarer way.
[[gnu::noinline]] inline Handle StoreNumberInNewCell(Handle& variable, Number number) {
  const Handle result = NewNumber(number);
  const Handle old = variable;
  variable = result;
  Release(old);
  return result;
}

// Gives variable (an own variable's slot in the table) number: in its own
// cell when only the variable holds it, which then keeps its one
// reference, else in a new cell. Returns the variable's new value.
[[gnu::always_inline]] inline Handle StoreNumber(Handle& variable, const Number& number) {
  const Handle own = variable;
  if (!TakesNumberInPlace(own)) return StoreNumberInNewCell(variable, number);
  WriteNumber(CellOf(own), number);
  return own;
}

// A cell holding number, to be given to the own variable index with its one
// reference: the variable's own cell when it takes the number in place,
// else a new one.
[[gnu::always_inline]] inline Handle NumberCellFor(ProgramContext& context, int index,
                                                   const Number& number) {
  const Handle own = context.variableValues[index];
  if (!TakesNumberInPlace(own)) return NewNumber(number);
  WriteNumber(CellOf(own), number);
  AddRef(own);
  return own;
}

inline bool CombinedNumericStep(int row, Handle* stack, int& top) {
  Handle result;
  if (!NumericResult(row, CellOf(stack[top - 1]), CellOf(stack[top]), result)) return false;
  Release(stack[top--]);
  Release(stack[top]);
  stack[top] = result;
  return true;
}

// A run of elements a combined step takes, seen from its first element:
// element k of the run is elements[k], with its code and operand at
// words[2 * k] and words[2 * k + 1]. Each operand is then one load at a
// fixed offset from the run's start.
struct ElementRun {
  const Handle* elements;
  const std::uint32_t* words;

  ElementRun(const Handle* listElements, const std::uint32_t* decoded, std::uint32_t i)
      : elements(listElements + i), words(decoded + std::size_t{2} * i) {}
  ElementCode Code(int k) const { return ElementCode(words[2 * k]); }
  std::uint32_t Operand(int k) const { return words[2 * k + 1]; }
  int Row(int k) const { return static_cast<int>(words[2 * k + 1]); }
};

// The operands of "variable literal operator" and "variable variable
// operator" starting the run; values is the variable table's data, which
// nothing in a combined step can move (no step adds a name).
struct OperandCells {
  const ValueCell& left;
  const ValueCell& right;
};

[[gnu::always_inline]] inline OperandCells VariableOperands(ElementRun run, const Handle* values) {
  const bool secondIsVariable = run.Code(1) == ElementCode::VARIABLE;
  return OperandCells{CellOf(values[run.Operand(0)]),
                      CellOf(secondIsVariable ? values[run.Operand(1)] : run.elements[1])};
}

// "variable literal operator" and "variable variable operator" on numbers,
// starting the run: the three elements' result without pushing the
// operands, or NO_CELL when the operator's handler must see them.
[[gnu::always_inline]] inline Handle VariableOperation(ElementRun run, const Handle* values) {
  const OperandCells operands = VariableOperands(run, values);
  Handle result;
  if (!NumericResult(run.Row(2), operands.left, operands.right, result)) return NO_CELL;
  return result;
}

[[gnu::always_inline]] inline Handle VariableOperation(const Handle* elements,
                                                       const std::uint32_t* decoded,
                                                       std::uint32_t i, ProgramContext& context) {
  return VariableOperation(ElementRun(elements, decoded, i), context.variableValues.data());
}

// VariableOperation's comparison as a truth, without touching the cell of
// its result: a loop's or a choice's condition is decided and let go at once.
// A comparison row on two cells as a truth: false when they are not both
// numbers. Row as in ArithmeticValue.
template <typename Row>
[[gnu::always_inline]] inline bool CompareCells(Row row, const ValueCell& left,
                                                const ValueCell& right, bool& holds) {
  const int kinds = left.type | right.type;
  if (kinds == TYPE_LONG) {
    holds = LongComparison(row, left.longValue, right.longValue);
    return true;
  }
  if (!AreNumberKinds(kinds)) return false;
  const double l = left.type == TYPE_LONG ? left.longValue : left.doubleValue;
  const double r = right.type == TYPE_LONG ? right.longValue : right.doubleValue;
  holds = DoubleComparison(row, l, r);
  return true;
}

[[gnu::always_inline]] inline bool VariableComparison(ElementRun run, const Handle* values,
                                                      bool& holds) {
  const OperandCells operands = VariableOperands(run, values);
  return CompareCells(run.Row(2), operands.left, operands.right, holds);
}

[[gnu::always_inline]] inline bool VariableComparison(const Handle* elements,
                                                      const std::uint32_t* decoded, std::uint32_t i,
                                                      ProgramContext& context, bool& holds) {
  return VariableComparison(ElementRun(elements, decoded, i), context.variableValues.data(), holds);
}

// VariableOperation's arithmetic as a number without a cell.
[[gnu::always_inline]] inline bool VariableNumber(ElementRun run, const Handle* values,
                                                  Number& result) {
  const OperandCells operands = VariableOperands(run, values);
  return ArithmeticValue(run.Row(2), operands.left, operands.right, result);
}

// An own variable's target beside a plain value: the assignments the
// combined steps take themselves.
inline bool IsOwnAssignment(Handle target, Handle value) {
  return CellOf(target).type == REF_VARIABLE && (CellOf(value).type & ANY_VALUE_MASK) != 0;
}

// An own variable given a plain value, as the assignment handler does it.
inline bool CombinedAssignmentStep(Handle* stack, int& top, ProgramContext& context) {
  const Handle target = stack[top - 1];
  const Handle value = stack[top];
  if (!IsOwnAssignment(target, value)) return false;
  AddRef(value);
  context.SetVariable(CellOf(target).index, value);
  Release(target);
  stack[--top] = value;
  return true;
}

// An own array's allocated slot given a plain value at a long index, as the
// element assignment does it; growing the array is left to the handler.
inline bool CombinedElementAssignmentStep(Handle* stack, int& top, ProgramContext& context) {
  const ValueCell& index = CellOf(stack[top - 2]);
  const ValueCell& target = CellOf(stack[top - 1]);
  const Handle value = stack[top];
  if (index.type != TYPE_LONG || target.type != REF_ARRAY ||
      !(CellOf(value).type & ANY_VALUE_MASK)) {
    return false;
  }
  std::vector<Handle>& slots = context.arrays[target.index].slots;
  const auto slot = static_cast<std::uint32_t>(index.longValue);
  if (slot >= slots.size()) return false;
  AddRef(value);
  const Handle old = slots[slot];
  slots[slot] = value;
  Release(old);
  Release(stack[top - 1]);
  Release(stack[top - 2]);
  top -= 2;
  stack[top] = value;
  return true;
}

// "s := s + t" on two texts, where s's cell is held by the variable and this
// stack only: t goes onto the end of s's own text, and the assignment that
// follows puts the same cell back into the variable. Nothing else can see
// the text change, as every holder of a cell owns one of its references.
// Declines what the plain sum must report on (a text too long, the pool
// running low) and texts that share their buffer.
inline bool CombinedAppendStep(int row, Handle* stack, int& top, ProgramContext& context) {
  if (row != BUILTIN_ADD) return false;
  const ValueCell& target = CellOf(stack[top - 2]);
  const Handle left = stack[top - 1];
  const Handle right = stack[top];
  if (target.type != REF_VARIABLE || CellOf(left).type != TYPE_STRING ||
      CellOf(right).type != TYPE_STRING) {
    return false;
  }
  if (CellOf(left).refCount != 2 || context.variableValues[target.index] != left) return false;
  if (Pool().LowOnCells(1) || !AppendInPlace(left, CellOf(right).text)) return false;
  Release(right);
  --top;
  return true;
}

// "x := y op z" with y and z numbers on the stack and x an own variable:
// the result goes into x's own cell when, once the operands are let go,
// only x holds it; the assignment that follows puts the same cell back.
// The result takes a new cell as before when x's cell is held elsewhere, or
// when the pool runs low, where the plain step stops with the new cell made.
[[gnu::always_inline]] inline bool CombinedArithmeticAssignStep(int row, Handle* stack, int& top,
                                                                ProgramContext& context) {
  if (CellOf(stack[top - 2]).type != REF_VARIABLE) return false;
  Number result;
  if (!ArithmeticValue(row, CellOf(stack[top - 1]), CellOf(stack[top]), result)) {
    return false;
  }
  Release(stack[top--]);
  Release(stack[top]);
  const int index = CellOf(stack[top - 1]).index;
  stack[top] = Pool().LowOnCells(1) ? NewNumber(result) : NumberCellFor(context, index, result);
  return true;
}

// "y op a[k]" from the elements "y k a[] op" starting the run, as a number
// without a cell: y a number, k a long naming an allocated slot of the own
// array a, whose value is a number. Anything else, and what the operator's
// handler must see, is left to the elements one by one.
[[gnu::always_inline]] inline bool VariableElementNumber(ElementRun run, ProgramContext& context,
                                                         Number& result) {
  const Handle* const values = context.variableValues.data();
  const ValueCell& index = CellOf(values[run.Operand(1)]);
  if (index.type != TYPE_LONG) return false;
  const std::vector<Handle>& slots = context.arrays[run.Operand(2)].slots;
  const auto slot = static_cast<std::uint32_t>(index.longValue);
  if (slot >= slots.size()) return false;
  return ArithmeticValue(run.Row(3), CellOf(values[run.Operand(0)]), CellOf(slots[slot]), result);
}

// The allocated slot of an own array that "a[k] := ..." names from the
// elements "k a" starting the run, or nullptr when the element assignment's
// handler must see them: k not a long, or the array to grow.
[[gnu::always_inline]] inline Handle* OwnElementSlot(ElementRun run, ProgramContext& context) {
  const ValueCell& index = CellOf(context.variableValues[run.Operand(0)]);
  if (index.type != TYPE_LONG) return nullptr;
  std::vector<Handle>& slots = context.arrays[CellOf(run.elements[1]).index].slots;
  const auto slot = static_cast<std::uint32_t>(index.longValue);
  return slot < slots.size() ? &slots[slot] : nullptr;
}

// Gives a combined step's result to the target variable, the run's first
// element. The step's assignment is the run's element assignAt; its value
// stays on the stack unless a ";" drops it. Returns the offset of the step's
// last element in the run.
[[gnu::always_inline]] inline std::uint32_t AssignRunResult(Handle result, ElementRun run,
                                                            int assignAt, Handle* stack, int& top,
                                                            ProgramContext& context) {
  const bool keepsValue = run.Code(assignAt) == ElementCode::ASSIGN;
  if (keepsValue) {
    AddRef(result);
    stack[++top] = result;
  }
  // A variable target's operand is its variable's index.
  context.SetVariable(static_cast<int>(run.Operand(0)), result);
  return static_cast<std::uint32_t>(keepsValue ? assignAt : assignAt + 1);
}

// Leaves the value a combined step gave its target variable on the stack
// unless a ";" drops it or, with valueDropped, the loop whose body ends with
// it lets it go at once. The step's assignment is the run's element
// assignAt. Returns the offset of the step's last element in the run.
[[gnu::always_inline]] inline std::uint32_t KeepAssignedValue(Handle value, ElementRun run,
                                                              int assignAt, bool valueDropped,
                                                              Handle* stack, int& top) {
  const bool keepsValue = run.Code(assignAt) == ElementCode::ASSIGN;
  if (keepsValue && !valueDropped) {
    AddRef(value);
    stack[++top] = value;
  }
  return static_cast<std::uint32_t>(keepsValue ? assignAt : assignAt + 1);
}

// Gives a combined step's number to the target variable, the run's first
// element: in the variable's own cell when only the variable holds it,
// which then keeps its one reference, else in a new cell. The step's
// assignment is the run's element assignAt; its value stays on the stack
// unless a ";" drops it or, with valueDropped, the loop whose body ends with
// it lets it go at once. Returns the offset of the step's last element in
// the run.
[[gnu::always_inline]] inline std::uint32_t AssignNumberRunResult(const Number& number,
                                                                  ElementRun run, int assignAt,
                                                                  bool valueDropped, Handle* stack,
                                                                  int& top,
                                                                  ProgramContext& context) {
  const Handle result = StoreNumber(context.variableValues[run.Operand(0)], number);
  return KeepAssignedValue(result, run, assignAt, valueDropped, stack, top);
}

}  // namespace varnel
