// IF, WHILE and EXECUTE steer evaluation by running PROGRAM values; PUSH and
// POP keep a value stack per context; CLEAR and GETFUNCDEF work on the
// context's own tables by name.
#include "library/control_functions.h"

#include <string>

#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/evaluator.h"
#include "script/parser.h"
#include "script/program_building.h"
#include "script/program_context.h"
#include "script/state_codes.h"
#include "script/value_text.h"

namespace varnel {

namespace {

bool IsProgram(Handle h) { return CellOf(h).type == TYPE_PROGRAM; }

// Runs a PROGRAM argument and lets go of it; NO_CELL when it failed.
Handle RunAndRelease(Handle program, ProgramContext& context) {
  const Handle result = Evaluate(program, context);
  Release(program);
  return result;
}

Handle If(Handle* stack, int& top, ProgramContext& context) {
  const Handle condition = stack[top - 2];
  const bool holds = CellOf(condition).longValue != 0;
  const Handle chosen = holds ? stack[top - 1] : stack[top];
  Release(holds ? stack[top] : stack[top - 1]);
  top -= 3;
  const Handle result = IsProgram(chosen) ? RunAndRelease(chosen, context) : chosen;
  Release(condition);
  return result;
}

// The loop one evaluation per pass, as combined steps turned off leave it.
Handle WhilePassByPass(Handle condition, Handle body, ProgramContext& context) {
  for (;;) {
    bool holds = false;
    if (!TestLoopCondition(condition, context, holds)) return NO_CELL;
    if (!holds) return NOT_VALID_HANDLE;
    const Handle pass = Evaluate(body, context);
    if (pass == NO_CELL) return NO_CELL;
    Release(pass);
  }
}

Handle While(Handle* stack, int& top, ProgramContext& context) {
  const Handle condition = stack[top - 1];
  const Handle body = stack[top];
  top -= 2;
  const Handle outcome = g_combineSteps ? EvaluateWhile(condition, body, context)
                                        : WhilePassByPass(condition, body, context);
  Release(condition);
  Release(body);
  return outcome;
}

// Compiles a string argument in the running context. After a successful
// compile the running evaluation is what a later failure reports on.
Handle CompileArgument(Handle text, ProgramContext& context) {
  const Handle program = CompileProgram(context, CellOf(text).text);
  if (program != NO_CELL) context.Document().reportMode = REPORT_EVALUATION;
  return program;
}

Handle Execute(Handle* stack, int& top, ProgramContext& context) {
  const Handle code = stack[top--];
  if (IsProgram(code)) return RunAndRelease(code, context);
  const Handle program = CompileArgument(code, context);
  Release(code);
  if (program == NO_CELL) return NO_CELL;
  // A failed run's trace holds the compiled program for the report.
  return RunAndRelease(program, context);
}

// A stack the memory budget has no room for stops the program.
Handle Push(Handle* stack, int& top, ProgramContext& context) {
  const Handle value = stack[top];
  if (!context.valueStack.PushCounted(value)) {
    context.Document().state = STATE_NO_MEMORY;
    return NO_CELL;
  }
  --top;
  AddRef(value);
  return value;
}

Handle Pop(Handle* stack, int& top, ProgramContext& context) {
  Handle taken = NOT_VALID_HANDLE;
  context.valueStack.Pop(taken);
  Release(stack[top--]);
  return taken;
}

// Takes the names text argument and compiles it in the running context.
Handle CompileNames(Handle* stack, int& top, ProgramContext& context) {
  const Handle names = stack[top--];
  const Handle program = CompileArgument(names, context);
  Release(names);
  return program;
}

// The last element of a compiled names text, or NO_CELL when it is empty.
Handle LastElement(Handle program) {
  const ProgramList list = CellOf(program).Program();
  return list.Count() == 0 ? NO_CELL : *(list.end() - 1);
}

void ClearEverything(ProgramContext& context) {
  for (std::size_t i = 0; i < context.functions.size(); ++i) context.ClearFunction(int(i));
  for (std::size_t i = 0; i < context.variableValues.size(); ++i) context.ClearVariable(int(i));
  for (std::size_t i = 0; i < context.arrays.size(); ++i) context.ClearArray(int(i));
}

void ClearNamed(ProgramContext& context, const ValueCell& element) {
  switch (element.type) {
    case TOKEN_VARIABLE:
      return context.ClearVariable(element.index);
    case TOKEN_ARRAY:
      return context.ClearArray(element.index);
    case TOKEN_FUNCTION:
      return context.ClearFunction(element.index);
    default:  // a parent's name, a literal, an operator: nothing to clear
      return;
  }
}

Handle Clear(Handle* stack, int& top, ProgramContext& context) {
  const Handle program = CompileNames(stack, top, context);
  if (program == NO_CELL) return NO_CELL;
  const Handle last = LastElement(program);
  if (last == NO_CELL) {
    ClearEverything(context);
  } else {
    ClearNamed(context, CellOf(last));
  }
  Release(program);
  return NOT_VALID_HANDLE;
}

// "name(a,b):=" followed by the body's text, or nothing for a function
// that is not defined in this context.
std::optional<std::string> FunctionDefinition(const ValueCell& element, ProgramContext& context,
                                              bool& failed) {
  failed = false;
  if (element.type != TOKEN_FUNCTION) return std::nullopt;
  const UserFunction& function = context.functions[element.index];
  if (function.body == NOT_VALID_HANDLE) return std::nullopt;
  std::string text = function.name + "(";
  for (auto param = function.params.rbegin(); param != function.params.rend(); ++param) {
    if (param != function.params.rbegin()) text += ",";
    text += context.variableNames[*param];
  }
  text += "):=";
  const std::optional<std::string> body = FormatValue(function.body, nullptr, context);
  if (!body) {
    failed = true;
    return std::nullopt;
  }
  return text + *body;
}

Handle GetFuncDef(Handle* stack, int& top, ProgramContext& context) {
  const Handle program = CompileNames(stack, top, context);
  if (program == NO_CELL) return NO_CELL;
  const Handle last = LastElement(program);
  bool failed = false;
  std::optional<std::string> definition;
  if (last != NO_CELL) definition = FunctionDefinition(CellOf(last), context, failed);
  Release(program);
  if (failed) return NO_CELL;
  return NewString(definition.value_or(""));
}

}  // namespace

void RegisterControlFunctions() {
  BindBuiltin(BUILTIN_IF, If);
  BindBuiltin(BUILTIN_WHILE, While);
  BindBuiltin(BUILTIN_EXECUTE, Execute);
  BindBuiltin(BUILTIN_PUSH, Push);
  BindBuiltin(BUILTIN_POP, Pop);
  BindBuiltin(BUILTIN_CLEAR, Clear);
  BindBuiltin(BUILTIN_GETFUNCDEF, GetFuncDef);
}

}  // namespace varnel
