// The evaluator walks a compiled program's postfix list once, with an
// evaluation stack of handles. It is re-entered for every block a builtin
// runs and every user function call, and it is where long computations let
// the user interface run and where a stop request takes effect.
#include "script/evaluator.h"

#include <vector>

#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/evaluation_stack.h"
#include "script/program_context.h"
#include "script/script_limits.h"
#include "script/state_codes.h"

namespace varnel {

namespace {

// Entries of the evaluator over all documents; spaces out the message pump.
std::uint32_t g_evaluationCount = 0;

Handle Promoted(Handle h) {
  const Handle promoted = NewDouble(CellOf(h).longValue);
  Release(h);
  return promoted;
}

// Checks the arguments of a builtin row against its masks and promotion
// pairs, turning longs into doubles where the row admits them.
bool CheckArguments(const BuiltinRecord& row, Handle* stack, int top) {
  for (int k = row.argc - 1; k >= 0; --k) {
    Handle& slot = stack[top - k];
    const std::int16_t type = CellOf(slot).type;
    if (type & row.masks[k]) continue;
    if (type == TYPE_LONG && (row.masks[k] & TYPE_DOUBLE)) {
      slot = Promoted(slot);
      continue;
    }
    return false;
  }
  for (int i = 0; row.pairs[i] >= 0; i += 2) {
    Handle& x = stack[top - row.pairs[i]];
    Handle& y = stack[top - row.pairs[i + 1]];
    if (CellOf(x).type == CellOf(y).type) continue;
    if (CellOf(x).type == TYPE_LONG) x = Promoted(x);
    if (CellOf(y).type == TYPE_LONG) y = Promoted(y);
    if (CellOf(x).type != CellOf(y).type) return false;
  }
  return true;
}

class Evaluation {
 public:
  Evaluation(Handle program, ProgramContext& context)
      : program_(program), context_(context), document_(context.Document()) {}

  Handle Run();

 private:
  bool Step(const ValueCell& element, Handle handle);
  bool CallBuiltin(int row);
  bool CallFunction(ProgramContext& home, int index, bool fromParent);
  bool ReadElement(ProgramContext& home, int index, bool fromParent);
  bool Fail(int state) {
    document_.state = state;
    return false;
  }
  void Push(Handle h) {
    AddRef(h);
    stack_[++top_] = h;
  }
  Handle Unwind();

  Handle program_;
  ProgramContext& context_;
  ScriptDocument& document_;
  Handle* stack_ = nullptr;
  int top_ = -1;
  std::uint32_t position_ = 0;
  EvaluationStackArena::Mark mark_{};
};

Handle Evaluation::Run() {
  document_.ClearErrorState();
  document_.reportMode = REPORT_EVALUATION;
  EvaluationStackArena& arena = EvaluationStackArena::Instance();
  // Without a frame yet, Unwind() only records the trace entry.
  if (!StackHasRoom()) {
    document_.state = STATE_NO_MEMORY;
    return Unwind();
  }
  const ValueCell& cell = CellOf(program_);
  if (cell.type != TYPE_PROGRAM) {
    document_.state = STATE_INVALID_TYPE;
    return Unwind();
  }
  if ((g_evaluationCount++ & Limits().pumpMask) == 0) {
    document_.GetPlatform().PumpMessages();
    if (document_.state != 0) return Unwind();
  }
  const ProgramList list = cell.Program();
  stack_ = arena.Acquire(list.Count() + 1, mark_);
  for (const Handle element : list) {
    ++position_;
    if (!Step(CellOf(element), element)) return Unwind();
  }
  Handle result = NOT_VALID_HANDLE;
  if (top_ >= 0) {
    result = stack_[top_--];
    while (top_ >= 0) Release(stack_[top_--]);
  }
  arena.Restore(mark_);
  return result;
}

Handle Evaluation::Unwind() {
  if (stack_ != nullptr) {
    while (top_ >= 0) Release(stack_[top_--]);
    EvaluationStackArena::Instance().Restore(mark_);
  }
  const auto position = static_cast<std::int32_t>(position_);
  document_.PushErrorTrace(program_, context_.Parent() != nullptr ? position : -position);
  return NO_CELL;
}

bool Evaluation::Step(const ValueCell& element, Handle handle) {
  switch (element.type) {
    case TOKEN_VARIABLE:
      Push(context_.variableValues[element.index]);
      return true;
    case TOKEN_PARENT_VARIABLE: {
      const Handle value = context_.Parent()->variableValues[element.index];
      if (CellOf(value).type == TYPE_PROGRAM) return Fail(STATE_PROGRAM_FROM_PARENT);
      Push(value);
      return true;
    }
    case TOKEN_BUILTIN:
      return CallBuiltin(element.index);
    case TOKEN_ARRAY:
      return ReadElement(context_, element.index, false);
    case TOKEN_PARENT_ARRAY:
      return ReadElement(*context_.Parent(), element.index, true);
    case TOKEN_FUNCTION:
      return CallFunction(context_, element.index, false);
    case TOKEN_PARENT_FUNCTION:
      return CallFunction(*context_.Parent(), element.index, true);
    default:
      // Literals, blocks and assignment targets stand for themselves.
      if (element.type >= TOKEN_VARIABLE) return Fail(STATE_NOT_IMPLEMENTED);
      Push(handle);
      return true;
  }
}

bool Evaluation::CallBuiltin(int row) {
  if (row == BUILTIN_SEQUENCE) {
    if (top_ < 0) return Fail(STATE_OPERAND_EXPECTED);
    Release(stack_[top_--]);
    return true;
  }
  const BuiltinRecord& record = g_builtins[row];
  // Malformed texts can leave an operator with fewer values than it takes.
  if (top_ + 1 < record.argc) return Fail(STATE_OPERAND_EXPECTED);
  if (!CheckArguments(record, stack_, top_)) return Fail(STATE_INVALID_TYPE);
  const Handle result = record.handler(stack_, top_, context_);
  if (result == NO_CELL) {
    if (document_.state == 0) document_.state = STATE_NOT_IMPLEMENTED;
    return false;
  }
  stack_[++top_] = result;
  if (Pool().LowOnCells()) return Fail(STATE_NO_MEMORY);
  return document_.state == 0;
}

bool Evaluation::ReadElement(ProgramContext& home, int index, bool fromParent) {
  if (top_ < 0) return Fail(STATE_OPERAND_EXPECTED);
  const Handle indexCell = stack_[top_];
  // Elements are numbered by longs; the assignment refuses anything else too.
  if (CellOf(indexCell).type != TYPE_LONG) return Fail(STATE_INVALID_TYPE);
  const auto slot = static_cast<std::uint32_t>(CellOf(indexCell).longValue);
  const std::vector<Handle>& slots = home.arrays[index].slots;
  const Handle value = slot < slots.size() ? slots[slot] : NOT_VALID_HANDLE;
  if (fromParent && CellOf(value).type == TYPE_PROGRAM) return Fail(STATE_PROGRAM_FROM_PARENT);
  AddRef(value);
  stack_[top_] = value;
  Release(indexCell);
  return true;
}

// Parameters bind by exchange: each parameter variable takes its argument
// and the stack keeps the parameter's previous value, which goes back when
// the call returns. Recursion works through this.
bool Evaluation::CallFunction(ProgramContext& home, int index, bool fromParent) {
  const UserFunction& function = home.functions[index];
  const int count = function.argCount;
  if (count < 0 || top_ + 1 < count) return Fail(STATE_OPERAND_EXPECTED);
  if (function.body == NOT_VALID_HANDLE) {
    for (int i = 0; i < count; ++i) Release(stack_[top_--]);
    stack_[++top_] = NOT_VALID_HANDLE;
    return true;
  }
  // The call keeps its body and parameter list even if the body redefines
  // the function while it runs.
  const Handle body = function.body;
  AddRef(body);
  std::int32_t inlineParams[8];
  std::vector<std::int32_t> spilledParams;
  const std::int32_t* params = inlineParams;
  if (count > 8) {
    spilledParams = function.params;
    params = spilledParams.data();
  } else {
    for (int w = 0; w < count; ++w) inlineParams[w] = function.params[w];
  }
  for (int w = count - 1; w >= 0; --w) {
    std::swap(home.variableValues[params[w]], stack_[top_ - w]);
  }
  const Handle result = Evaluate(body, home);
  Release(body);
  if (result == NO_CELL) return false;
  for (int t = 0; t < count; ++t) home.SetVariable(params[t], stack_[top_--]);
  if (fromParent && CellOf(result).type == TYPE_PROGRAM) {
    Release(result);
    return Fail(STATE_PROGRAM_FROM_PARENT);
  }
  stack_[++top_] = result;
  return true;
}

}  // namespace

Handle Evaluate(Handle program, ProgramContext& context) {
  return Evaluation(program, context).Run();
}

}  // namespace varnel
