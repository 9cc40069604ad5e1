#include "script/operators.h"

#include <cstring>
#include <limits>

#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/program_context.h"
#include "script/script_limits.h"
#include "script/state_codes.h"

namespace varnel {

namespace {

// Longs are 32-bit and wrap around on overflow.
std::int32_t Wrap(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }
std::uint32_t Bits(std::int32_t value) { return static_cast<std::uint32_t>(value); }

struct Operands {
  ValueCell& left;
  ValueCell& right;
};

// Takes the two operands off the stack; the caller releases them with
// ReleaseOperands once the result is made.
Operands TakeTwo(Handle* stack, int& top) {
  top -= 2;
  return Operands{CellOf(stack[top + 1]), CellOf(stack[top + 2])};
}
void ReleaseOperands(Handle* stack, int top) {
  Release(stack[top + 1]);
  Release(stack[top + 2]);
}

template <typename LongOp, typename DoubleOp>
Handle Arithmetic(Handle* stack, int& top, LongOp onLongs, DoubleOp onDoubles) {
  const Operands operands = TakeTwo(stack, top);
  const Handle result =
      operands.left.type == TYPE_LONG
          ? NewLong(Wrap(onLongs(Bits(operands.left.longValue), Bits(operands.right.longValue))))
          : NewDouble(onDoubles(operands.left.doubleValue, operands.right.doubleValue));
  ReleaseOperands(stack, top);
  return result;
}

Handle Concatenate(Handle* stack, int& top, ProgramContext& context) {
  const ValueCell& left = CellOf(stack[top - 1]);
  const ValueCell& right = CellOf(stack[top]);
  const std::size_t leftLength = std::strlen(left.text);
  const std::size_t rightLength = std::strlen(right.text);
  if (leftLength + rightLength > Limits().maxTextLength) {
    context.Document().state = STATE_NO_MEMORY;
    return NO_CELL;
  }
  char* joined = new char[leftLength + rightLength + 1];
  std::memcpy(joined, left.text, leftLength);
  std::memcpy(joined + leftLength, right.text, rightLength + 1);
  top -= 2;
  ReleaseOperands(stack, top);
  return NewStringTaking(joined);
}

Handle Add(Handle* stack, int& top, ProgramContext& context) {
  if (CellOf(stack[top]).type == TYPE_STRING) return Concatenate(stack, top, context);
  return Arithmetic(
      stack, top, [](std::uint32_t l, std::uint32_t r) { return l + r; },
      [](double l, double r) { return l + r; });
}

Handle Subtract(Handle* stack, int& top, ProgramContext&) {
  return Arithmetic(
      stack, top, [](std::uint32_t l, std::uint32_t r) { return l - r; },
      [](double l, double r) { return l - r; });
}

Handle Multiply(Handle* stack, int& top, ProgramContext&) {
  return Arithmetic(
      stack, top, [](std::uint32_t l, std::uint32_t r) { return l * r; },
      [](double l, double r) { return l * r; });
}

Handle Divide(Handle* stack, int& top, ProgramContext& context) {
  const ValueCell& right = CellOf(stack[top]);
  const bool byZero = right.type == TYPE_LONG ? right.longValue == 0
                                              : !(right.doubleValue < 0.0 || right.doubleValue > 0.0);
  if (byZero) {
    context.Document().state = STATE_MATH_ERROR;
    return NO_CELL;
  }
  return Arithmetic(
      stack, top,
      [](std::uint32_t l, std::uint32_t r) {
        // The one quotient that does not fit wraps like every other result.
        if (Wrap(r) == -1) return 0u - l;
        return Bits(Wrap(l) / Wrap(r));
      },
      [](double l, double r) { return l / r; });
}

// Comparison results are longs 1 and 0. An unordered double comparison
// gives 0 for >=, > and != and 1 for <=, < and ==.
template <typename Compare>
Handle Comparison(Handle* stack, int& top, Compare holds, bool whenUnordered) {
  const Operands operands = TakeTwo(stack, top);
  bool result;
  switch (operands.left.type) {
    case TYPE_LONG:
      result = holds(operands.left.longValue <=> operands.right.longValue);
      break;
    case TYPE_DOUBLE: {
      const double l = operands.left.doubleValue, r = operands.right.doubleValue;
      result = (l != l || r != r) ? whenUnordered : holds(l <=> r);
      break;
    }
    default: {
      // Byte order on unsigned characters.
      const int order = std::strcmp(operands.left.text, operands.right.text);
      result = holds(order <=> 0);
      break;
    }
  }
  ReleaseOperands(stack, top);
  return NewLong(result ? 1 : 0);
}

Handle GreaterEqual(Handle* s, int& t, ProgramContext&) {
  return Comparison(s, t, [](auto o) { return o >= 0; }, false);
}
Handle LessEqual(Handle* s, int& t, ProgramContext&) {
  return Comparison(s, t, [](auto o) { return o <= 0; }, true);
}
Handle NotEqual(Handle* s, int& t, ProgramContext&) {
  return Comparison(s, t, [](auto o) { return o != 0; }, false);
}
Handle Less(Handle* s, int& t, ProgramContext&) {
  return Comparison(s, t, [](auto o) { return o < 0; }, true);
}
Handle Greater(Handle* s, int& t, ProgramContext&) {
  return Comparison(s, t, [](auto o) { return o > 0; }, false);
}
Handle Equal(Handle* s, int& t, ProgramContext&) {
  return Comparison(s, t, [](auto o) { return o == 0; }, true);
}

Handle And(Handle* stack, int& top, ProgramContext&) {
  const Operands operands = TakeTwo(stack, top);
  const Handle result = NewLong(operands.left.longValue & operands.right.longValue);
  ReleaseOperands(stack, top);
  return result;
}

Handle Or(Handle* stack, int& top, ProgramContext&) {
  const Operands operands = TakeTwo(stack, top);
  const Handle result = NewLong(operands.left.longValue | operands.right.longValue);
  ReleaseOperands(stack, top);
  return result;
}

Handle Negate(Handle* stack, int& top, ProgramContext&) {
  const ValueCell& operand = CellOf(stack[top]);
  const Handle result = operand.type == TYPE_LONG ? NewLong(Wrap(0u - Bits(operand.longValue)))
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
    if (CellOf(value).type == TYPE_PROGRAM) {
      context.Document().state = STATE_PROGRAM_TO_PARENT;
      return NO_CELL;
    }
    home = context.Parent();
  }
  AddRef(value);
  home->SetVariable(target.index, value);
  top -= 2;
  Release(stack[top + 1]);
  return value;
}

// Grows an array to the smallest multiple of 2048 slots above index.
bool GrowArray(ScriptArray& array, std::uint32_t index, ScriptDocument& document) {
  const std::uint64_t size = (std::uint64_t{index} + 2048) & ~std::uint64_t{2047};
  if (size > Limits().maxArraySlots) {
    document.state = STATE_NO_MEMORY;
    return false;
  }
  try {
    array.slots.resize(size, NOT_VALID_HANDLE);
  } catch (const std::bad_alloc&) {
    document.state = STATE_NO_MEMORY;
    return false;
  }
  return true;
}

Handle AssignElement(Handle* stack, int& top, ProgramContext& context) {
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
  bool wellFormed = count >= 0 && top + 1 >= count + 2;
  for (int k = 0; wellFormed && k < count; ++k) {
    wellFormed = CellOf(stack[top - 2 - k]).type == REF_VARIABLE;
  }
  if (!wellFormed) {
    context.Document().state = STATE_PARAMETER_NOT_LOCAL;
    return NO_CELL;
  }
  const Handle oldBody = function.body;
  function.body = stack[top];
  Release(oldBody);
  Release(stack[top - 1]);
  top -= 2;
  function.params.assign(static_cast<std::size_t>(count), 0);
  for (int i = 0; i < count; ++i) {
    const Handle parameter = stack[top--];
    function.params[i] = CellOf(parameter).index;
    Release(parameter);
  }
  return NOT_VALID_HANDLE;
}

}  // namespace

void RegisterOperators() {
  BindBuiltin(BUILTIN_ADD, Add);
  BindBuiltin(BUILTIN_SUBTRACT, Subtract);
  BindBuiltin(BUILTIN_MULTIPLY, Multiply);
  BindBuiltin(BUILTIN_DIVIDE, Divide);
  BindBuiltin(BUILTIN_GREATER_EQUAL, GreaterEqual);
  BindBuiltin(BUILTIN_LESS_EQUAL, LessEqual);
  BindBuiltin(BUILTIN_NOT_EQUAL, NotEqual);
  BindBuiltin(BUILTIN_LESS, Less);
  BindBuiltin(BUILTIN_GREATER, Greater);
  BindBuiltin(BUILTIN_EQUAL, Equal);
  BindBuiltin(BUILTIN_AND, And);
  BindBuiltin(BUILTIN_OR, Or);
  BindBuiltin(BUILTIN_NEGATE, Negate);
  BindBuiltin(BUILTIN_ASSIGN_VARIABLE, AssignVariable);
  BindBuiltin(BUILTIN_SEQUENCE, Sequence);
  BindBuiltin(BUILTIN_ASSIGN_ELEMENT, AssignElement);
  BindBuiltin(BUILTIN_DEFINE_FUNCTION, DefineFunction);
}

}  // namespace varnel
