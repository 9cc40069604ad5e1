/*
 * Carries out the operators on a stack of cell handles, where top is the index of the last
 * operand, and binds each handler to its builtin row. A handler that can fail checks first, while
 * its operands are still on the stack, and then returns NO_CELL with the document's state set.
 * Otherwise it lowers top, releases what it took and returns the result, or NOT_VALID_HANDLE when
 * there is no value. Operand types must already fit, as nothing is converted here.
 */
#include "script/operators.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "script/arithmetic.h"
#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/memory_budget.h"
#include "script/program_context.h"
#include "script/script_limits.h"
#include "script/state_codes.h"

namespace varnel {

namespace {

struct Operands {
  ValueCell& left;
  ValueCell& right;
};

// Takes the two operands off the stack; the caller releases them with
// ReleaseOperands once the result is made.
Operands TakeTwo(Handle* stack, int& top) {
  // Only the index moves: both handles stay in the slots just above the new top, where
  // ReleaseOperands finds them, so nothing may be pushed in between.
  top -= 2;
  return Operands{CellOf(stack[top + 1]), CellOf(stack[top + 2])};
}
void ReleaseOperands(Handle* stack, int top) {
  Release(stack[top + 1]);
  Release(stack[top + 2]);
}

Handle Concatenate(Handle* stack, int& top, ProgramContext& context) {
  const ValueCell& left = CellOf(stack[top - 1]);
  const ValueCell& right = CellOf(stack[top]);
  const std::size_t leftLength = std::strlen(left.text);
  const std::size_t rightLength = std::strlen(right.text);
  char* joined = leftLength + rightLength > Limits().maxTextLength
                     ? nullptr
                     : TryNewText(leftLength + rightLength);
  if (joined == nullptr) {
    context.Document().state = STATE_NO_MEMORY;
    return NO_CELL;
  }
  // The second copy includes the terminating zero: "ab" + "c" copies 2 bytes, then 2 more at
  // offset 2. The operands are released only afterwards, as their texts are read here.
  std::memcpy(joined, left.text, leftLength);
  std::memcpy(joined + leftLength, right.text, rightLength + 1);
  top -= 2;
  ReleaseOperands(stack, top);
  return NewStringTaking(joined);
}

// Rows 0 to 3: both operands have one type after promotion.
template <int ROW>
Handle ArithmeticOperator(Handle* stack, int& top, ProgramContext& context) {
  const ValueCell& right = CellOf(stack[top]);
  if (ROW == BUILTIN_ADD && right.type == TYPE_STRING) return Concatenate(stack, top, context);
  const bool isLong = right.type == TYPE_LONG;
  if (ROW == BUILTIN_DIVIDE && IsZeroDivisor(isLong, right.longValue, right.doubleValue)) {
    context.Document().state = STATE_MATH_ERROR;
    return NO_CELL;
  }
  const Operands operands = TakeTwo(stack, top);
  const Handle result =
      isLong
          ? NewLong(LongArithmetic(ROW, operands.left.longValue, operands.right.longValue))
          : NewDouble(DoubleArithmetic(ROW, operands.left.doubleValue, operands.right.doubleValue));
  ReleaseOperands(stack, top);
  return result;
}

// Rows 4 to 9 give the longs 1 and 0; texts compare byte by byte as unsigned
// characters.
template <int ROW>
Handle ComparisonOperator(Handle* stack, int& top, ProgramContext&) {
  const Operands operands = TakeTwo(stack, top);
  bool holds;
  switch (operands.left.type) {
    case TYPE_LONG:
      holds = LongComparison(ROW, operands.left.longValue, operands.right.longValue);
      break;
    case TYPE_DOUBLE:
      holds = DoubleComparison(ROW, operands.left.doubleValue, operands.right.doubleValue);
      break;
    default:
      // Any type but long and double is read as text; the sign of strcmp stands for the order.
      holds = OrderHolds(ROW, std::strcmp(operands.left.text, operands.right.text));
      break;
  }
  ReleaseOperands(stack, top);
  return NewTruth(holds);
}

// Works on bits, not truths, and both operands are already evaluated: 1 && 1 gives 1, but 2 && 1
// gives 0.
Handle And(Handle* stack, int& top, ProgramContext&) {
  const Operands operands = TakeTwo(stack, top);
  const Handle result = NewLong(operands.left.longValue & operands.right.longValue);
  ReleaseOperands(stack, top);
  return result;
}

// Bitwise like And: 2 || 1 gives 3.
Handle Or(Handle* stack, int& top, ProgramContext&) {
  const Operands operands = TakeTwo(stack, top);
  const Handle result = NewLong(operands.left.longValue | operands.right.longValue);
  ReleaseOperands(stack, top);
  return result;
}

Handle Negate(Handle* stack, int& top, ProgramContext&) {
  const ValueCell& operand = CellOf(stack[top]);
  // Subtracting as unsigned avoids signed overflow: -2147483648 has no positive counterpart and
  // gives itself.
  const Handle result =
      operand.type == TYPE_LONG
          ? NewLong(static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(operand.longValue)))
          : NewDouble(-operand.doubleValue);
  Release(stack[top--]);
  return result;
}

Handle Sequence(Handle*, int&, ProgramContext&) { return NOT_VALID_HANDLE; }

Handle AssignVariable(Handle* stack, int& top, ProgramContext& context) {
  const ValueCell& target = CellOf(stack[top - 1]);
  const Handle value = stack[top];
  ProgramContext* home = &context;
  if (target.type == REF_PARENT_VARIABLE) {
    // A program value may not be stored in the parent; this is refused before anything changes.
    if (CellOf(value).type == TYPE_PROGRAM) {
      context.Document().state = STATE_PROGRAM_TO_PARENT;
      return NO_CELL;
    }
    home = context.Parent();
  }
  // The added reference is the variable's. The one the stack held passes to the returned handle,
  // so below only the target cell is released.
  AddRef(value);
  home->SetVariable(target.index, value);
  top -= 2;
  Release(stack[top + 1]);
  return value;
}

// New storage for at least size slots, counted against the budget. It
// doubles, so filling an array slot by slot costs linear time; near the
// budget's limit it takes only the slots asked for.
bool ReserveSlots(std::vector<Handle>& slots, std::size_t size) {
  // size must exceed the capacity, or the subtraction for the smaller request would wrap. Only the
  // added slots are charged: from 4096 slots to 6144 it first tries 8192, charging 4096 more, then
  // 6144, charging 2048.
  const std::size_t capacity = slots.capacity();
  std::size_t wanted = std::max(size, 2 * capacity);
  if (!Budget().TryReserve((wanted - capacity) * sizeof(Handle))) {
    wanted = size;
    if (!Budget().TryReserve((wanted - capacity) * sizeof(Handle))) return false;
  }
  try {
    slots.reserve(wanted);
  } catch (const std::bad_alloc&) {
    Budget().Release((wanted - capacity) * sizeof(Handle));
    return false;
  }
  return true;
}

// Grows an array to the smallest multiple of 2048 slots above index.
bool GrowArray(ScriptArray& array, std::uint32_t index, ScriptDocument& document) {
  // Index 2047 gives 2048 slots and index 2048 gives 4096. The sum is 64 bits wide so that it
  // cannot wrap: an index of -1 arrives as 4294967295 and gives 4294967296, which the limit check
  // then sees.
  const std::uint64_t size = (std::uint64_t{index} + 2048) & ~std::uint64_t{2047};
  if (size > Limits().maxArraySlots ||
      (size > array.slots.capacity() && !ReserveSlots(array.slots, size))) {
    document.state = STATE_NO_MEMORY;
    return false;
  }
  array.slots.resize(size, NOT_VALID_HANDLE);
  return true;
}

Handle AssignElement(Handle* stack, int& top, ProgramContext& context) {
  // From the bottom up, the stack holds the index, the array reference and the value.
  const auto index = static_cast<std::uint32_t>(CellOf(stack[top - 2]).longValue);
  const ValueCell& target = CellOf(stack[top - 1]);
  const Handle value = stack[top];
  ProgramContext* home = &context;
  if (target.type == REF_PARENT_ARRAY) {
    if (CellOf(value).type == TYPE_PROGRAM) {
      context.Document().state = STATE_PROGRAM_FROM_PARENT;
      return NO_CELL;
    }
    home = context.Parent();
  }
  ScriptArray& array = home->arrays[target.index];
  if (index >= array.slots.size() && !GrowArray(array, index, context.Document())) return NO_CELL;
  AddRef(value);
  // The slot is overwritten before its old value is released, so it does not name a released cell
  // in the meantime.
  const Handle old = array.slots[index];
  array.slots[index] = value;
  Release(old);
  top -= 3;
  Release(stack[top + 1]);
  Release(stack[top + 2]);
  return value;
}

// The parameters of a definition stand below the function reference, the
// last parameter nearest to it.
Handle DefineFunction(Handle* stack, int& top, ProgramContext& context) {
  const ValueCell& target = CellOf(stack[top - 1]);
  UserFunction& function = context.functions[target.index];
  const int count = function.argCount;
  // There must be top + 1 handles for the parameters, the reference and the body: two parameters
  // need top to be at least 3. All checks come before the first change, so a refused definition
  // keeps the old body.
  bool wellFormed = count >= 0 && top + 1 >= count + 2;
  for (int k = 0; wellFormed && k < count; ++k) {
    wellFormed = CellOf(stack[top - 2 - k]).type == REF_VARIABLE;
  }
  if (!wellFormed) {
    context.Document().state = STATE_PARAMETER_NOT_LOCAL;
    return NO_CELL;
  }
  const Handle oldBody = function.body;
  // The body's reference moves from the stack to the function, so it is neither added nor
  // released.
  function.body = stack[top];
  Release(oldBody);
  Release(stack[top - 1]);
  top -= 2;
  function.params.assign(static_cast<std::size_t>(count), 0);
  // Popping meets the last parameter first, so params is in reverse order: for f(a, b), params[0]
  // is b's index and params[1] is a's.
  for (int i = 0; i < count; ++i) {
    const Handle parameter = stack[top--];
    function.params[i] = CellOf(parameter).index;
    Release(parameter);
  }
  return NOT_VALID_HANDLE;
}

}  // namespace

// Each template argument must equal the row it is bound to, since the handler picks its operation
// by that argument.
void RegisterOperators() {
  BindBuiltin(BUILTIN_ADD, ArithmeticOperator<BUILTIN_ADD>);
  BindBuiltin(BUILTIN_SUBTRACT, ArithmeticOperator<BUILTIN_SUBTRACT>);
  BindBuiltin(BUILTIN_MULTIPLY, ArithmeticOperator<BUILTIN_MULTIPLY>);
  BindBuiltin(BUILTIN_DIVIDE, ArithmeticOperator<BUILTIN_DIVIDE>);
  BindBuiltin(BUILTIN_GREATER_EQUAL, ComparisonOperator<BUILTIN_GREATER_EQUAL>);
  BindBuiltin(BUILTIN_LESS_EQUAL, ComparisonOperator<BUILTIN_LESS_EQUAL>);
  BindBuiltin(BUILTIN_NOT_EQUAL, ComparisonOperator<BUILTIN_NOT_EQUAL>);
  BindBuiltin(BUILTIN_LESS, ComparisonOperator<BUILTIN_LESS>);
  BindBuiltin(BUILTIN_GREATER, ComparisonOperator<BUILTIN_GREATER>);
  BindBuiltin(BUILTIN_EQUAL, ComparisonOperator<BUILTIN_EQUAL>);
  BindBuiltin(BUILTIN_AND, And);
  BindBuiltin(BUILTIN_OR, Or);
  BindBuiltin(BUILTIN_NEGATE, Negate);
  BindBuiltin(BUILTIN_ASSIGN_VARIABLE, AssignVariable);
  BindBuiltin(BUILTIN_SEQUENCE, Sequence);
  BindBuiltin(BUILTIN_ASSIGN_ELEMENT, AssignElement);
  BindBuiltin(BUILTIN_DEFINE_FUNCTION, DefineFunction);
}

}  // namespace varnel
