// The evaluator walks a compiled program's postfix list once, with an
// evaluation stack of handles. It is re-entered for every block a builtin
// runs and every user function call, and it is where long computations let
// the user interface run and where a stop request takes effect.
#include "script/evaluator.h"

#include <iterator>
#include <vector>

#include "script/arithmetic.h"
#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/combined_steps.h"
#include "script/element_codes.h"
#include "script/evaluation_stack.h"
#include "script/number_assignments.h"
#include "script/number_comparisons.h"
#include "script/program_context.h"
#include "script/script_limits.h"
#include "script/state_codes.h"

namespace varnel {

namespace {

// Entries of the evaluator over all documents; spaces out the message pump.
std::uint32_t g_evaluationCount = 0;

// Whether one of the next count evaluator entries is one that runs the
// message pump.
inline bool PumpDueWithin(std::uint32_t count) {
  const std::uint32_t pumpMask = Limits().pumpMask;
  for (std::uint32_t k = 0; k < count; ++k) {
    if (((g_evaluationCount + k) & pumpMask) == 0) return true;
  }
  return false;
}

// Counts count evaluator entries that a step took in place, none of them
// the pump's, leaving the state each entry leaves.
inline void CountEntriesInPlace(ScriptDocument& document, std::uint32_t count) {
  g_evaluationCount += count;
  document.ClearErrorState();
  document.reportMode = REPORT_EVALUATION;
}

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

bool Fail(ScriptDocument& document, int state) {
  document.state = state;
  return false;
}

void Push(Handle* stack, int& top, Handle h) {
  AddRef(h);
  stack[++top] = h;
}

bool CallBuiltin(int row, Handle* stack, int& top, ProgramContext& context) {
  ScriptDocument& document = context.Document();
  const BuiltinRecord& record = g_builtins[row];
  // Malformed texts can leave an operator with fewer values than it takes.
  if (top + 1 < record.argc) return Fail(document, STATE_OPERAND_EXPECTED);
  if (!CheckArguments(record, stack, top)) return Fail(document, STATE_INVALID_TYPE);
  const Handle result = record.handler(stack, top, context);
  if (result == NO_CELL) {
    if (document.state == 0) document.state = STATE_NOT_IMPLEMENTED;
    return false;
  }
  stack[++top] = result;
  if (Pool().LowOnCells()) return Fail(document, STATE_NO_MEMORY);
  return document.state == 0;
}

bool ReadElement(ProgramContext& home, int index, bool fromParent, Handle* stack, int top,
                 ScriptDocument& document) {
  if (top < 0) return Fail(document, STATE_OPERAND_EXPECTED);
  const Handle indexCell = stack[top];
  // Elements are numbered by longs; the assignment refuses anything else too.
  if (CellOf(indexCell).type != TYPE_LONG) return Fail(document, STATE_INVALID_TYPE);
  const auto slot = static_cast<std::uint32_t>(CellOf(indexCell).longValue);
  const std::vector<Handle>& slots = home.arrays[index].slots;
  const Handle value = slot < slots.size() ? slots[slot] : NOT_VALID_HANDLE;
  if (fromParent && CellOf(value).type == TYPE_PROGRAM) {
    return Fail(document, STATE_PROGRAM_FROM_PARENT);
  }
  AddRef(value);
  stack[top] = value;
  Release(indexCell);
  return true;
}

Handle Run(Handle program, Handle loopCondition, ProgramContext& context);

// Records the failed level: the program and the element position, negative
// when the context has no parent.
Handle FailedLevel(Handle program, std::uint32_t position, ProgramContext& context) {
  const auto signedPosition = static_cast<std::int32_t>(position);
  context.Document().PushErrorTrace(program,
                                    context.Parent() != nullptr ? signedPosition : -signedPosition);
  return NO_CELL;
}

// The value a block of one own variable or one literal gives, or NO_CELL
// for any other block.
Handle SingleValueOf(Handle block, const ProgramContext& context) {
  const ProgramList list = CellOf(block).Program();
  if (list.Count() != 1) return NO_CELL;
  const std::uint32_t* decoded = list.Decoded();
  switch (ElementCode(decoded[0])) {
    case ElementCode::PUSH:
      return list.begin()[0];
    case ElementCode::VARIABLE:
      return context.variableValues[decoded[1]];
    default:
      return NO_CELL;
  }
}

// Machine stack the evaluator's entry for a body takes beyond a call's own
// frame, with room to spare.
constexpr std::size_t BODY_ENTRY_STACK_BYTES = 1024;

// A function's body that is one choice between two written blocks on a
// comparison of numbers is decided here, and the chosen block runs as the
// body would hand it on: a block of one own variable or literal just gives
// its value, any other block runs as an evaluation of its own, its failure
// traced at the choice as the body's level would be. The entries are
// counted as the body's and the block's. Whatever the body's entry would
// stop at first (the pump, the machine stack, no room for its frame) and
// operands that are not numbers send the body the whole way instead.
[[gnu::always_inline]] inline Handle RunBody(Handle body, ProgramContext& home) {
  const ValueCell& cell = CellOf(body);
  if (cell.type != TYPE_PROGRAM) return Run(body, NO_CELL, home);
  const ProgramList list = cell.Program();
  const std::uint32_t* decoded = list.Decoded();
  if (list.Count() != CHOICE_RUN_LENGTH ||
      ElementCode(decoded[0]) != ElementCode::CHOICE_ON_COMPARISON) {
    return Run(body, NO_CELL, home);
  }
  bool holds = false;
  if (PumpDueWithin(2) || !StackHasRoom(BODY_ENTRY_STACK_BYTES) ||
      !g_evaluationStacks.HasRoom(list.FrameSize()) ||
      !VariableComparison(list.begin(), decoded, 0, home, holds)) {
    return Run(body, NO_CELL, home);
  }
  // The state the body's entry leaves, set before the block is looked at:
  // CountEntriesInPlace after it made the tak workload a quarter slower.
  ScriptDocument& document = home.Document();
  document.ClearErrorState();
  document.reportMode = REPORT_EVALUATION;
  const Handle chosen = list.begin()[holds ? 3 : 4];
  const Handle value = SingleValueOf(chosen, home);
  if (value != NO_CELL) {
    g_evaluationCount += 2;
    AddRef(value);
    return value;
  }
  ++g_evaluationCount;
  const Handle result = Run(chosen, NO_CELL, home);
  // Traced at the IF, the body's last element.
  if (result == NO_CELL) FailedLevel(body, CHOICE_RUN_LENGTH, home);
  return result;
}

// Parameter lists up to this long are copied onto the machine stack.
constexpr int MAX_SHORT_PARAMETER_LIST = 8;

// A call's parameter variables and its argument slots: argument k of the
// call is slots[k], and params[w] is the variable of parameter count - 1 - w
// (the list holds the last parameter first).
struct Binding {
  Handle* params;
  Handle* slots;
};

// Parameters bind by exchange: each parameter variable takes its argument
// and the stack keeps the parameter's previous value, which goes back when
// the call returns. Recursion works through this. Count is the parameter
// count when known in advance, so that short lists bind without a loop.
template <int FIXED_COUNT>
[[gnu::always_inline]] inline void Bind(const std::int32_t* list, int count, Binding binding,
                                        Handle* values) {
  if constexpr (FIXED_COUNT >= 0) count = FIXED_COUNT;
  for (int w = count - 1; w >= 0; --w) {
    binding.params[w] = static_cast<Handle>(list[w]);
    std::swap(values[binding.params[w]], binding.slots[count - 1 - w]);
  }
}

template <int FIXED_COUNT>
[[gnu::always_inline]] inline void Unbind(int count, Binding binding, Handle* values) {
  if constexpr (FIXED_COUNT >= 0) count = FIXED_COUNT;
  for (int t = 0; t < count; ++t) {
    const Handle argument = values[binding.params[t]];
    values[binding.params[t]] = binding.slots[count - 1 - t];
    Release(argument);
  }
}

// Binds or unbinds a list of count parameters, short lists without a loop.
template <bool BINDS>
[[gnu::always_inline]] inline void Exchange(const std::int32_t* list, int count, Binding binding,
                                            Handle* values) {
  switch (count) {
    case 1:
      BINDS ? Bind<1>(list, count, binding, values) : Unbind<1>(count, binding, values);
      break;
    case 2:
      BINDS ? Bind<2>(list, count, binding, values) : Unbind<2>(count, binding, values);
      break;
    case 3:
      BINDS ? Bind<3>(list, count, binding, values) : Unbind<3>(count, binding, values);
      break;
    default:
      BINDS ? Bind<-1>(list, count, binding, values) : Unbind<-1>(count, binding, values);
      break;
  }
}

bool CallFunction(ProgramContext& home, int index, bool fromParent, Handle* stack, int& top,
                  ScriptDocument& document) {
  const UserFunction& function = home.functions[index];
  const int count = function.argCount;
  if (count < 0 || top + 1 < count) return Fail(document, STATE_OPERAND_EXPECTED);
  if (function.body == NOT_VALID_HANDLE) {
    for (int i = 0; i < count; ++i) Release(stack[top--]);
    stack[++top] = NOT_VALID_HANDLE;
    return true;
  }
  // The call keeps its body and parameter list even if the body redefines
  // the function while it runs.
  const Handle body = function.body;
  AddRef(body);
  // A copy of the parameter list lives here for the call, or on the
  // evaluation stacks for a long list.
  Handle shortList[MAX_SHORT_PARAMETER_LIST];
  EvaluationStackArena::Mark mark = nullptr;
  Handle* const params = count <= MAX_SHORT_PARAMETER_LIST
                             ? shortList
                             : g_evaluationStacks.Acquire(static_cast<std::size_t>(count), mark);
  if (params == nullptr) {
    Release(body);
    return Fail(document, STATE_NO_MEMORY);
  }
  const std::int32_t* const list = function.params.data();
  // Handles and the top may share storage as far as the compiler knows: the
  // top is read here and written once the call is over.
  const int arguments = top - count + 1;
  const Binding binding{params, stack + arguments};
  // The tables stay where they are until the body runs, which may add names.
  Exchange<true>(list, count, binding, home.variableValues.data());
  const Handle result = RunBody(body, home);
  Release(body);
  if (result == NO_CELL) {
    if (mark != nullptr) g_evaluationStacks.Restore(mark);
    return false;
  }
  Exchange<false>(list, count, binding, home.variableValues.data());
  if (mark != nullptr) g_evaluationStacks.Restore(mark);
  top = arguments - 1;
  if (fromParent && CellOf(result).type == TYPE_PROGRAM) {
    Release(result);
    return Fail(document, STATE_PROGRAM_FROM_PARENT);
  }
  stack[++top] = result;
  return true;
}

// A level that handed its last element's block on to run in its place (a
// choice at the end of a list): the list and the choice's position, for
// the trace of a failure inside the block.
struct HandedOnLevel {
  Handle program;
  std::uint32_t position;
};
constexpr int MAX_HANDED_ON = 16;

// Lets go of a failed level's stack and records it, element i having
// failed, then the levels that handed their block on, innermost first: the
// same entries nested evaluations would have left.
Handle Unwind(Handle program, std::uint32_t position, Handle* stack, int top,
              EvaluationStackArena::Mark mark, const HandedOnLevel* handedOn, int handedOnCount,
              ProgramContext& context) {
  while (top >= 0) Release(stack[top--]);
  g_evaluationStacks.Restore(mark);
  FailedLevel(program, position, context);
  for (int k = handedOnCount - 1; k >= 0; --k) {
    FailedLevel(handedOn[k].program, handedOn[k].position, context);
  }
  return NO_CELL;
}

}  // namespace

namespace {

// Whether the condition block is one comparison of a variable with a literal
// or a variable, which a combined step may decide.
bool IsComparisonBlock(Handle condition) {
  const ValueCell& cell = CellOf(condition);
  if (cell.type != TYPE_PROGRAM) return false;
  const ProgramList list = cell.Program();
  const std::uint32_t* decoded = list.Decoded();
  return list.Count() == 3 && ElementCode(decoded[0]) == ElementCode::VARIABLE_OPERATION &&
         ElementCode(decoded[4]) == ElementCode::COMPARISON;
}

}  // namespace

bool DecideByCombinedStep(Handle condition, ProgramContext& context, bool& holds) {
  if (!IsComparisonBlock(condition)) return false;
  const ProgramList list = CellOf(condition).Program();
  const std::uint32_t* decoded = list.Decoded();
  // The entries that run the message pump go the whole way, and so does a
  // pool in its reserve, which the comparison's own step reports.
  if (PumpDueWithin(1) || Pool().LowOnCells()) return false;
  if (!VariableComparison(list.begin(), decoded, 0, context, holds)) return false;
  CountEntriesInPlace(context.Document(), 1);
  return true;
}

namespace {

// The evaluator proper. With a loop condition, program is a loop's body: when
// a pass ends, its value is let go, the condition is tested, and the next
// pass starts over from the entry's bookkeeping without a new call, counted
// as the evaluator entry it would otherwise be; NOT VALID once the condition
// no longer holds.
Handle Run(Handle program, Handle loopCondition, ProgramContext& context) {
  ScriptDocument& document = context.Document();
  const Handle body = program;
  // A loop's condition that one comparison decides in the pass's frame.
  const NumberComparison decideCondition =
      loopCondition != NO_CELL && IsComparisonBlock(loopCondition)
          ? NumberComparisonFor(CellOf(loopCondition).list)
          : nullptr;
  // A loop lets go of its body's value as each pass ends: a combined step
  // that ends the body need not leave it on the stack.
  const bool lastValueDropped = loopCondition != NO_CELL;
pass:
  document.ClearErrorState();
  document.reportMode = REPORT_EVALUATION;
  if (!StackHasRoom()) {
    document.state = STATE_NO_MEMORY;
    return FailedLevel(program, 0, context);
  }
  if (CellOf(program).type != TYPE_PROGRAM) {
    document.state = STATE_INVALID_TYPE;
    return FailedLevel(program, 0, context);
  }
  if ((g_evaluationCount++ & Limits().pumpMask) == 0) {
    document.GetPlatform().PumpMessages();
    if (document.state != 0) return FailedLevel(program, 0, context);
  }
  HandedOnLevel handedOn[MAX_HANDED_ON];
  int handedOnCount;
  handedOnCount = 0;
  EvaluationStackArena::Mark mark;
  std::uint32_t count;
  const Handle* elements;
  const std::uint32_t* decoded;
  Handle* stack;
  int top;
  std::uint32_t i;
  std::uint32_t frameSize;
enter:
  frameSize = CellOf(program).Program().FrameSize();
  stack = g_evaluationStacks.Acquire(frameSize, mark);
  if (stack == nullptr) {
    document.state = STATE_NO_MEMORY;
    return Unwind(program, 0, nullptr, -1, mark, handedOn, handedOnCount, context);
  }
begin : {
  const ProgramList list = CellOf(program).Program();
  count = list.Count();
  elements = list.begin();
  decoded = list.Decoded();
  top = -1;
  i = 0;
}

  // Every element jumps to the next element's code from its own place,
  // which the processor predicts far better than one shared dispatch.
  // ORDER ElementCode, then ORDER NumberAssignment.
  static_assert(ONE_OPERATION_ASSIGNMENTS == 8 && NUMBER_ASSIGNMENT_COUNT == 40);
  static void* const CODE_LABELS[] = {
// The label stays bare: && takes a label's address by its plain name only.
#define VARNEL_ELEMENT(id, label) &&label,  // NOLINT(bugprone-macro-parentheses)
#include "script/element_list.h"
#undef VARNEL_ELEMENT
#define VARNEL_EIGHT(label) label, label, label, label, label, label, label, label
      VARNEL_EIGHT(&&oneOperationAssignment), VARNEL_EIGHT(&&twoOperationAssignment),
      VARNEL_EIGHT(&&twoOperationAssignment), VARNEL_EIGHT(&&twoOperationAssignment),
      VARNEL_EIGHT(&&twoOperationAssignment),
#undef VARNEL_EIGHT
  };
  static_assert(std::size(CODE_LABELS) == ELEMENT_CODE_COUNT + NUMBER_ASSIGNMENT_COUNT);
#define VARNEL_OPERAND() static_cast<int>(decoded[2 * i + 1])
#define VARNEL_NEXT()                  \
  do {                                 \
    if (++i == count) goto done;       \
    goto* CODE_LABELS[decoded[2 * i]]; \
  } while (false)
#define VARNEL_FAIL(stateCode)  \
  do {                          \
    document.state = stateCode; \
    goto failed;                \
  } while (false)

firstElement:
  if (count == 0) goto done;
  goto* CODE_LABELS[decoded[0]];

push:
  Push(stack, top, elements[i]);
  VARNEL_NEXT();
variable:
  Push(stack, top, context.variableValues[VARNEL_OPERAND()]);
  VARNEL_NEXT();
parentVariable : {
  const Handle value = context.Parent()->variableValues[VARNEL_OPERAND()];
  if (CellOf(value).type == TYPE_PROGRAM) VARNEL_FAIL(STATE_PROGRAM_FROM_PARENT);
  Push(stack, top, value);
  VARNEL_NEXT();
}
element:
  if (!ReadElement(context, VARNEL_OPERAND(), false, stack, top, document)) goto failed;
  VARNEL_NEXT();
parentElement:
  if (!ReadElement(*context.Parent(), VARNEL_OPERAND(), true, stack, top, document)) goto failed;
  VARNEL_NEXT();
numeric:
  if (top >= 1 && CombinedNumericStep(VARNEL_OPERAND(), stack, top)) {
    if (Pool().LowOnCells()) VARNEL_FAIL(STATE_NO_MEMORY);
    VARNEL_NEXT();
  }
  goto builtin;
assign:
  if (top >= 1 && CombinedAssignmentStep(stack, top, context)) VARNEL_NEXT();
  goto builtin;
operationThenAssign:
  if (top >= 2 && (CombinedAppendStep(VARNEL_OPERAND(), stack, top, context) ||
                   CombinedArithmeticAssignStep(VARNEL_OPERAND(), stack, top, context))) {
    if (Pool().LowOnCells()) VARNEL_FAIL(STATE_NO_MEMORY);
    VARNEL_NEXT();
  }
  goto numeric;
assignElement:
  if (top >= 2 && CombinedElementAssignmentStep(stack, top, context)) VARNEL_NEXT();
  goto builtin;
sequence:
  if (top < 0) VARNEL_FAIL(STATE_OPERAND_EXPECTED);
  Release(stack[top--]);
  VARNEL_NEXT();
builtin : {
  // Calls that are not inlined get a copy of the top, so that the top itself
  // can stay in a register.
  int copy = top;
  const bool called = CallBuiltin(VARNEL_OPERAND(), stack, copy, context);
  top = copy;
  if (!called) goto failed;
  VARNEL_NEXT();
}
call : {
  int copy = top;
  const bool called = CallFunction(context, VARNEL_OPERAND(), false, stack, copy, document);
  top = copy;
  if (!called) goto failed;
  VARNEL_NEXT();
}
parentCall : {
  int copy = top;
  const bool called =
      CallFunction(*context.Parent(), VARNEL_OPERAND(), true, stack, copy, document);
  top = copy;
  if (!called) goto failed;
  VARNEL_NEXT();
}
unknown:
  VARNEL_FAIL(STATE_NOT_IMPLEMENTED);

  // Combined steps over runs of elements (see the codes); when the values do
  // not suit, the run's first element runs on its own and the others follow.
  // The elements one by one check the pool after each operation, with the
  // cell it made; a step that makes fewer cells than they do, or would
  // stop at another element, leaves a pool near its reserve to them.
variableOperation : {
  const Handle result =
      VariableOperation(ElementRun(elements, decoded, i), context.variableValues.data());
  if (result == NO_CELL) goto variable;
  stack[++top] = result;
  i += 2;
  if (Pool().LowOnCells()) VARNEL_FAIL(STATE_NO_MEMORY);
  VARNEL_NEXT();
}
assignDiscard : {
  if (top < 1) goto assign;
  const Handle target = stack[top - 1];
  const Handle value = stack[top];
  if (!IsOwnAssignment(target, value)) goto assign;
  context.SetVariable(CellOf(target).index, value);  // takes the stack's reference
  Release(target);
  top -= 2;
  i += 1;
  VARNEL_NEXT();
}
setVariableOperation : {
  if (Pool().LowOnCells(1)) goto push;
  const ElementRun run(elements, decoded, i);
  const ElementRun operation(elements, decoded, i + 1);
  Number number;
  if (VariableNumber(operation, context.variableValues.data(), number)) {
    i += AssignNumberRunResult(number, run, 4, lastValueDropped && i + 5 == count, stack, top,
                               context);
  } else {
    const Handle result = VariableOperation(operation, context.variableValues.data());
    if (result == NO_CELL) goto push;
    i += AssignRunResult(result, run, 4, stack, top, context);
  }
  VARNEL_NEXT();
}
choiceOnComparison : {
  bool holds;
  if (!VariableComparison(elements, decoded, i, context, holds)) goto variable;
  const Handle chosen = elements[holds ? i + 3 : i + 4];
  i += 5;  // the choice itself fails if its block does
  if (i + 1 == count && handedOnCount < MAX_HANDED_ON) {
    // The block's value is this list's value: run it in this list's place,
    // counted as the evaluator entry it would otherwise be. A block of one
    // own variable or literal, which cannot fail, just gives its value
    // unless the entry is the pump's.
    const Handle value = SingleValueOf(chosen, context);
    if (value != NO_CELL && !PumpDueWithin(1)) {
      ++g_evaluationCount;
      while (top >= 0) Release(stack[top--]);
      Push(stack, top, value);
      goto done;
    }
    handedOn[handedOnCount++] = HandedOnLevel{program, i + 1};
    while (top >= 0) Release(stack[top--]);
    program = chosen;
    if ((g_evaluationCount++ & Limits().pumpMask) == 0) {
      document.GetPlatform().PumpMessages();
      if (document.state != 0) {
        return Unwind(program, 0, nullptr, -1, mark, handedOn, handedOnCount, context);
      }
    }
    // The block runs in this frame when it fits; evaluations the pump ran
    // have given theirs back above it.
    if (CellOf(program).Program().Count() < frameSize) goto begin;
    g_evaluationStacks.Restore(mark);
    goto enter;
  }
  const Handle result = Evaluate(chosen, context);
  if (result == NO_CELL) goto failed;
  stack[++top] = result;
  VARNEL_NEXT();
}
variableAndOperation : {
  if (Pool().LowOnCells(1)) goto variable;
  const Handle right =
      VariableOperation(ElementRun(elements, decoded, i + 1), context.variableValues.data());
  if (right == NO_CELL) goto variable;
  const Handle left = context.variableValues[VARNEL_OPERAND()];
  Handle result;
  if (!NumericResult(static_cast<int>(decoded[2 * (i + 4) + 1]), CellOf(left), CellOf(right),
                     result)) {
    // The operator's handler sees both operands, as pushed one by one.
    Push(stack, top, left);
    stack[++top] = right;
    i += 4;
    goto builtin;
  }
  Release(right);
  stack[++top] = result;
  i += 4;
  VARNEL_NEXT();
}
setVariableAndOperation : {
  if (Pool().LowOnCells(1)) goto push;
  const ElementRun run(elements, decoded, i);
  const ElementRun operation(elements, decoded, i + 2);
  const Handle left = context.variableValues.data()[run.Operand(1)];
  Number inner;
  Number outer;
  if (VariableNumber(operation, context.variableValues.data(), inner) &&
      ArithmeticValue(run.Row(5), CellOf(left), inner, outer)) {
    i += AssignNumberRunResult(outer, run, 6, lastValueDropped && i + 7 == count, stack, top,
                               context);
    VARNEL_NEXT();
  }
  const Handle right = VariableOperation(operation, context.variableValues.data());
  if (right == NO_CELL) goto push;
  Handle result;
  if (!NumericResult(run.Row(5), CellOf(left), CellOf(right), result)) {
    // The operator's handler sees the target and both operands, as pushed
    // one by one.
    Push(stack, top, elements[i]);
    Push(stack, top, left);
    stack[++top] = right;
    i += 5;
    goto builtin;
  }
  Release(right);
  i += AssignRunResult(result, run, 6, stack, top, context);
  VARNEL_NEXT();
}
  // The number assignments: the plain combined step takes over what they
  // decline, with nothing changed.
oneOperationAssignment : {
  if (Pool().LowOnCells(1)) goto push;
  const ElementRun run(elements, decoded, i);
  const Handle value = NUMBER_ASSIGNMENTS[decoded[2 * i] - FIRST_NUMBER_ASSIGNMENT](
      run, context.variableValues.data());
  if (value == NO_CELL) goto setVariableOperation;
  i += KeepAssignedValue(value, run, 4, lastValueDropped && i + 5 == count, stack, top);
  VARNEL_NEXT();
}
twoOperationAssignment : {
  if (Pool().LowOnCells(1)) goto push;
  const ElementRun run(elements, decoded, i);
  const Handle value = NUMBER_ASSIGNMENTS[decoded[2 * i] - FIRST_NUMBER_ASSIGNMENT](
      run, context.variableValues.data());
  if (value == NO_CELL) goto setVariableAndOperation;
  i += KeepAssignedValue(value, run, 6, lastValueDropped && i + 7 == count, stack, top);
  VARNEL_NEXT();
}
setVariableElementOperation : {
  // The plain operator step makes its result's cell before it checks the
  // pool; near the limit the elements go one by one to stop where it does.
  Number number;
  if (Pool().LowOnCells(1) ||
      !VariableElementNumber(ElementRun(elements, decoded, i + 1), context, number)) {
    goto push;
  }
  i += AssignNumberRunResult(number, ElementRun(elements, decoded, i), 5,
                             lastValueDropped && i + 6 == count, stack, top, context);
  VARNEL_NEXT();
}
setElementOperation : {
  // As above, the plain operation makes its cell before it checks the pool.
  Handle* const slot = OwnElementSlot(ElementRun(elements, decoded, i), context);
  Number number;
  if (slot == nullptr || Pool().LowOnCells(1) ||
      !VariableNumber(ElementRun(elements, decoded, i + 2), context.variableValues.data(),
                      number)) {
    goto variable;
  }
  const Handle value = NewNumber(number);
  const Handle old = *slot;
  *slot = value;
  Release(old);
  // The assignment's value stays on the stack unless a ";" drops it.
  i += 5;
  if (i + 1 < count && ElementCode(decoded[2 * (i + 1)]) == ElementCode::SEQUENCE) {
    ++i;
  } else {
    Push(stack, top, value);
  }
  VARNEL_NEXT();
}
#undef VARNEL_OPERAND
#undef VARNEL_NEXT
#undef VARNEL_FAIL

failed:
  return Unwind(program, i + 1, stack, top, mark, handedOn, handedOnCount, context);
done:
  Handle result = NOT_VALID_HANDLE;
  if (top >= 0) {
    result = stack[top--];
    while (top >= 0) Release(stack[top--]);
  }
  if (loopCondition == NO_CELL) {
    g_evaluationStacks.Restore(mark);
    return result;
  }
  Release(result);
  if (decideCondition != nullptr) {
    // What DecideByCombinedStep does, then the next pass's entry, in this
    // frame: the pass ended well, the stack depth is the first pass's, and
    // the body is a list. A pass whose condition or entry runs the pump goes
    // the whole way below, so that the pump runs on the same entries, as
    // does a pass with the pool in its reserve.
    const bool inPlace = !PumpDueWithin(2) && !Pool().LowOnCells();
    // The condition's list stays as it is: the loop holds the condition.
    const int holds =
        inPlace ? decideCondition(CellOf(loopCondition).list, context.variableValues.data()) : -1;
    if (holds == 0) {
      CountEntriesInPlace(document, 1);  // the condition's entry
      g_evaluationStacks.Restore(mark);
      return NOT_VALID_HANDLE;
    }
    if (holds > 0) {
      CountEntriesInPlace(document, 2);  // the condition's entry and the pass's
      top = -1;
      i = 0;
      // No block was handed on in this pass: the body's list is still this
      // frame's, elements and words as the pass began.
      if (handedOnCount == 0) goto firstElement;
      handedOnCount = 0;
      program = body;
      // A block handed on in the last pass may have left a larger frame.
      if (CellOf(program).Program().Count() < frameSize) goto begin;
      g_evaluationStacks.Restore(mark);
      goto enter;
    }
  }
  // The pass's frame is given back before the condition runs, as when each
  // pass is an evaluation of its own.
  g_evaluationStacks.Restore(mark);
  bool holds = false;
  if (!TestLoopCondition(loopCondition, context, holds)) return NO_CELL;
  if (!holds) return NOT_VALID_HANDLE;
  program = body;
  goto pass;
}

}  // namespace

Handle Evaluate(Handle program, ProgramContext& context) { return Run(program, NO_CELL, context); }

bool TestLoopCondition(Handle condition, ProgramContext& context, bool& holds) {
  if (DecideByCombinedStep(condition, context, holds)) return true;
  const Handle test = Evaluate(condition, context);
  if (test == NO_CELL) return false;
  const bool isLong = CellOf(test).type == TYPE_LONG;
  holds = isLong && CellOf(test).longValue != 0;
  Release(test);
  if (!isLong) context.Document().state = STATE_INVALID_TYPE;
  return isLong;
}

Handle EvaluateWhile(Handle condition, Handle body, ProgramContext& context) {
  bool holds = false;
  if (!TestLoopCondition(condition, context, holds)) return NO_CELL;
  if (!holds) return NOT_VALID_HANDLE;
  return Run(body, condition, context);
}

}  // namespace varnel
