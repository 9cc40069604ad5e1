// The operator-precedence parser: two stacks (operators and output) driven by
// the operand-expected flag it shares with the tokenizer. Brace blocks parse
// recursively into nested PROGRAM values; the output becomes the postfix
// list of the compiled program.
#include "script/parser.h"

#include <vector>

#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/operator_table.h"
#include "script/program_building.h"
#include "script/program_context.h"
#include "script/script_limits.h"
#include "script/state_codes.h"
#include "script/tokenizer.h"

namespace varnel {

namespace {

// OperatorIndex and Precedence read OPERATORS by the cell's index, which has that meaning only for
// TOKEN_OPERATOR cells. For an opener the index is a builtin or function number, so callers test
// IsOperator or the opener kinds first.
bool IsOperator(Handle h) { return CellOf(h).type == TOKEN_OPERATOR; }
int OperatorIndex(Handle h) { return CellOf(h).index; }
int Precedence(Handle h) { return OPERATORS[CellOf(h).index].precedence; }

// Openers that ")" closes. Array openers are kept apart because only "]" closes them, which is how
// "f(a]" and "a[i)" are told from proper pairs.
bool IsCallOpener(std::int16_t type) {
  return type == TOKEN_LPAREN || type == TOKEN_BUILTIN || type == TOKEN_FUNCTION ||
         type == TOKEN_PARENT_FUNCTION;
}
bool IsArrayOpener(std::int16_t type) { return type == TOKEN_ARRAY || type == TOKEN_PARENT_ARRAY; }

// Every compile has a number of its own, kept in each list it makes, so that
// a report can tell the lists of the program it names from those of
// functions that other programs defined.
std::uint32_t g_lastCompileSerial = 0;

std::uint32_t NextCompileSerial() {
  if (++g_lastCompileSerial == 0) g_lastCompileSerial = 1;  // 0 is no compile's
  return g_lastCompileSerial;
}

// An operator or opener waiting on the stack, with where its token started.
struct Stacked {
  Handle handle;
  std::uint32_t at;
};

// Parses one brace level and owns the references on both stacks. Nested levels have stacks of
// their own but share the source position and the document's state, so a failure inside a block
// also ends every level around it.
class BlockParser {
 public:
  BlockParser(ProgramContext& context, std::uint32_t compileSerial)
      : context_(context), document_(context.Document()), compileSerial_(compileSerial) {}
  // After a failure this releases whatever was collected. After a success both stacks are empty,
  // so nothing the new list owns is released here.
  ~BlockParser() {
    for (Handle h : output_) Release(h);
    for (Handle h : operators_) Release(h);
  }

  Handle Parse();

 private:
  void Fail(int state) { document_.state = state; }
  bool Failed() const { return document_.state != 0; }

  void TakeToken(Handle token);
  void TakeOperand(Handle token);
  void TakeOpener(Handle token);
  void TakeOperator(Handle token);
  void FixAssignmentTarget(Handle assign);
  void TakeClosingParenthesis();
  void TakeClosingBracket();
  void TakeBlock();
  void EmptyOperatorStack();

  // Takes over the element's reference. Pushing to both vectors here keeps output_ and outputAt_
  // index for index the same length, as NewProgram is handed both with one count.
  void Emit(Handle element, std::uint32_t at) {
    output_.push_back(element);
    outputAt_.push_back(at);
  }
  // An operator moving to the output becomes a call of its builtin row.
  void MoveToOutput(Stacked op) {
    // Only the type changes: operator rows 0 to 16 equal the builtin rows, so the index is already
    // right. "," and "(" have no such row and must not come here.
    CellOf(op.handle).type = TOKEN_BUILTIN;
    Emit(op.handle, op.at);
  }
  void PushOperator(Handle token) {
    operators_.push_back(token);
    operatorsAt_.push_back(tokenAt_);
  }
  Stacked PopOperator() {
    const Stacked top{operators_.back(), operatorsAt_.back()};
    operators_.pop_back();
    operatorsAt_.pop_back();
    return top;
  }

  ProgramContext& context_;
  ScriptDocument& document_;
  std::uint32_t compileSerial_;
  std::vector<Handle> output_;
  std::vector<std::uint32_t> outputAt_;  // where each element's token started
  std::vector<Handle> operators_;
  std::vector<std::uint32_t> operatorsAt_;
  std::uint32_t tokenAt_ = 0;  // where the token being taken started
  bool operandExpected_ = true;
};

Handle BlockParser::Parse() {
  // Blocks nest by recursion through TakeBlock, so each level checks the stack before it goes
  // deeper.
  if (!StackHasRoom()) {
    Fail(STATE_NO_MEMORY);
    return NO_CELL;
  }
  while (!Failed()) {
    tokenAt_ = static_cast<std::uint32_t>(context_.position);
    const Handle token = NextToken(context_, operandExpected_);
    // No token ends this level. An unmatched "}" is left unread at the position, for TakeBlock or
    // CompileProgram to judge.
    if (token == NO_CELL) break;
    if (Pool().LowOnCells()) {
      // The token is on neither stack yet, so the destructor would not release it.
      Release(token);
      Fail(STATE_NO_MEMORY);
      break;
    }
    TakeToken(token);
  }
  if (Failed()) return NO_CELL;
  EmptyOperatorStack();
  if (Failed()) return NO_CELL;
  const Handle program = NewProgram(output_.data(), static_cast<std::uint32_t>(output_.size()),
                                    outputAt_.data(), compileSerial_);
  output_.clear();  // the list owns the elements' references now
  return program;
}

// Passes the token's reference on: each branch must put the token on a stack or release it, on
// failures too.
void BlockParser::TakeToken(Handle token) {
  switch (CellOf(token).type) {
    case TYPE_LONG:
    case TYPE_DOUBLE:
    case TYPE_STRING:
    case TOKEN_VARIABLE:
    case TOKEN_PARENT_VARIABLE:
      return TakeOperand(token);
    case TOKEN_LPAREN:
    case TOKEN_BUILTIN:
    case TOKEN_FUNCTION:
    case TOKEN_PARENT_FUNCTION:
    case TOKEN_ARRAY:
    case TOKEN_PARENT_ARRAY:
      return TakeOpener(token);
    case TOKEN_OPERATOR:
      return TakeOperator(token);
    case TOKEN_RPAREN:
      Release(token);
      return TakeClosingParenthesis();
    case TOKEN_RBRACKET:
      Release(token);
      return TakeClosingBracket();
    case TOKEN_LBRACE:
      Release(token);
      return TakeBlock();
    default:
      Release(token);
      return Fail(STATE_INVALID_TEXT);
  }
}

void BlockParser::TakeOperand(Handle token) {
  if (!operandExpected_) {
    Release(token);
    return Fail(STATE_OPERATOR_EXPECTED);
  }
  Emit(token, tokenAt_);
  operandExpected_ = false;
}

// Leaves operandExpected_ true, since an operand must follow the opener. The opener goes to the
// output only at its closer, after its arguments, so "f(a, b)" becomes a b f.
void BlockParser::TakeOpener(Handle token) {
  if (!operandExpected_) {
    Release(token);
    return Fail(STATE_OPERATOR_EXPECTED);
  }
  PushOperator(token);
}

void BlockParser::TakeOperator(Handle token) {
  const int incoming = OperatorIndex(token);
  // A unary minus faces this test as well, so it is accepted only when the flag is already false
  // on arrival.
  if (operandExpected_) {
    Release(token);
    return Fail(STATE_OPERAND_EXPECTED);
  }
  // "(" straight after an operand would otherwise be pushed like an operator
  // although the language gives that form no meaning.
  if (incoming == OP_LPAREN) {
    Release(token);
    return Fail(STATE_OPERATOR_EXPECTED);
  }
  // A unary minus directly after another would pop the first one before it
  // has an operand: "- -a" has no meaning either.
  if (incoming == OP_NEGATE && !operators_.empty() && IsOperator(operators_.back()) &&
      OperatorIndex(operators_.back()) == OP_NEGATE) {
    Release(token);
    return Fail(STATE_OPERAND_EXPECTED);
  }
  // Done while the target is still the last output element and before the token is pushed, so a
  // failure must release the token here.
  if (incoming == OP_ASSIGN) {
    FixAssignmentTarget(token);
    if (Failed()) {
      Release(token);
      return;
    }
  }
  const int precedence = Precedence(token);
  // Equal precedence pops too, which groups to the left: "a - b - c" gives a b - c -. In "a - b *
  // c" the "-" (3) stays below "*" (4), giving a b c * -. Openers end the loop, and so do commas,
  // which must stay stacked for ")" to count.
  while (!operators_.empty() && IsOperator(operators_.back()) &&
         Precedence(operators_.back()) >= precedence &&
         OperatorIndex(operators_.back()) != OP_COMMA) {
    MoveToOutput(PopOperator());
  }
  // ";" goes straight to the output, after the statement it ends: "a; b" gives a ; b. As it never
  // waits on the stack, a text may end in ";" without seeming to lack an operand.
  if (OperatorIndex(token) == OP_SEQUENCE) {
    MoveToOutput({token, tokenAt_});
  } else {
    PushOperator(token);
  }
  operandExpected_ = true;
}

// What stands left of ":=" decides the form of assignment.
void BlockParser::FixAssignmentTarget(Handle assign) {
  if (output_.empty()) return Fail(STATE_OPERAND_EXPECTED);
  ValueCell& target = CellOf(output_.back());
  ValueCell& op = CellOf(assign);
  switch (target.type) {
    case TOKEN_VARIABLE:
      target.type = REF_VARIABLE;
      return;
    case TOKEN_PARENT_VARIABLE:
      target.type = REF_PARENT_VARIABLE;
      return;
    case TOKEN_ARRAY:
      target.type = REF_ARRAY;
      op.index = OP_ASSIGN_ELEMENT;
      return;
    case TOKEN_PARENT_ARRAY:
      target.type = REF_PARENT_ARRAY;
      op.index = OP_ASSIGN_ELEMENT;
      return;
    case TOKEN_FUNCTION:
      break;
    default:
      return Fail(STATE_NOT_ASSIGNABLE);
  }
  target.type = REF_FUNCTION;
  op.index = OP_DEFINE_FUNCTION;
  // The function's arguments, already on the output below it, are its
  // parameters: each must be a plain own variable.
  const std::size_t count = static_cast<std::size_t>(context_.functions[target.index].argCount);
  if (count + 1 > output_.size()) return Fail(STATE_PARAMETER_NOT_LOCAL);
  for (std::size_t k = 0; k < count; ++k) {
    // For "f(x, y) := ..." the output ends in x y f, so k = 0 is y and k = 1 is x. An argument
    // such as a + b ends in a builtin call and is refused.
    ValueCell& parameter = CellOf(output_[output_.size() - 2 - k]);
    if (parameter.type != TOKEN_VARIABLE) return Fail(STATE_PARAMETER_NOT_LOCAL);
    parameter.type = REF_VARIABLE;
  }
}

void BlockParser::TakeClosingParenthesis() {
  // The flag is still true after an opener, a comma or an operator, so "f(a,)" and "(a +)" stop
  // here.
  if (operandExpected_) return Fail(STATE_OPERAND_EXPECTED);
  // One argument plus one for each comma: "f(a, b + 1)" first moves "+" to the output, then drops
  // the comma and reaches f with count 2.
  int count = 1;
  while (!operators_.empty()) {
    const std::int16_t type = CellOf(operators_.back()).type;
    if (IsCallOpener(type)) break;
    if (IsArrayOpener(type)) return Fail(STATE_TOO_MANY_CLOSERS);
    const Stacked op = PopOperator();
    if (OperatorIndex(op.handle) == OP_COMMA) {
      Release(op.handle);
      ++count;
    } else {
      MoveToOutput(op);
    }
  }
  if (operators_.empty()) return Fail(STATE_TOO_MANY_CLOSERS);
  const Stacked stacked = PopOperator();
  const Handle opener = stacked.handle;
  ValueCell& cell = CellOf(opener);
  switch (cell.type) {
    case TOKEN_BUILTIN:
      if (count != Builtin(cell.index).argc) Fail(STATE_ARGUMENT_COUNT);
      break;
    case TOKEN_FUNCTION: {
      UserFunction& function = context_.functions[cell.index];
      // The first call closed fixes the count, be it a use or the left side of a definition. In a
      // definition this precedes the body, so a recursive call there is checked against it.
      if (function.argCount == -1) function.argCount = count;
      if (count != function.argCount) Fail(STATE_ARGUMENT_COUNT);
      break;
    }
    case TOKEN_PARENT_FUNCTION: {
      // The parent's count is only read: a call from here never settles it.
      const int argCount = context_.Parent()->functions[cell.index].argCount;
      if (argCount == -1) {
        Fail(STATE_FUNCTION_NOT_DEFINED);
      } else if (count != argCount) {
        Fail(STATE_ARGUMENT_COUNT);
      }
      break;
    }
    default:  // a plain parenthesis
      // Parentheses leave no element, as the postfix order already holds the grouping.
      Release(opener);
      if (count != 1) Fail(STATE_COMMA_IN_PARENTHESES);
      return;
  }
  // Reached after a wrong count as well: the opener has left the operator stack, and on the output
  // the destructor will release it.
  Emit(opener, stacked.at);
}

void BlockParser::TakeClosingBracket() {
  if (operandExpected_) return Fail(STATE_OPERAND_EXPECTED);
  while (!operators_.empty()) {
    const std::int16_t type = CellOf(operators_.back()).type;
    if (IsArrayOpener(type)) break;
    if (IsCallOpener(type)) return Fail(STATE_TOO_MANY_CLOSERS);
    // An index is a single expression, so a comma directly inside the brackets is refused.
    if (OperatorIndex(operators_.back()) == OP_COMMA) return Fail(STATE_COMMA_IN_PARENTHESES);
    MoveToOutput(PopOperator());
  }
  if (operators_.empty()) return Fail(STATE_TOO_MANY_CLOSERS);
  const Stacked opener = PopOperator();
  Emit(opener.handle, opener.at);
}

void BlockParser::TakeBlock() {
  if (!operandExpected_) return Fail(STATE_OPERATOR_EXPECTED);
  const std::uint32_t blockAt = tokenAt_;
  const Handle block = BlockParser(context_, compileSerial_).Parse();
  // The nested parser has already set the state.
  if (block == NO_CELL) return;
  const std::string& s = context_.source;
  if (context_.position < s.size() && s[context_.position] == '}') {
    ++context_.position;
    Emit(block, blockAt);
    operandExpected_ = false;
  } else {
    Release(block);
    Fail(STATE_TOO_MANY_BRACES);
  }
}

void BlockParser::EmptyOperatorStack() {
  // A binary operator or ":=" at the very end has no right operand.
  const bool dangling = operandExpected_ && !operators_.empty() && IsOperator(operators_.back()) &&
                        OperatorIndex(operators_.back()) != OP_COMMA;
  while (!operators_.empty() && IsOperator(operators_.back())) {
    if (OperatorIndex(operators_.back()) == OP_COMMA) return Fail(STATE_COMMA_OUTSIDE_CALL);
    MoveToOutput(PopOperator());
  }
  if (!operators_.empty()) return Fail(STATE_TOO_MANY_OPENERS);
  if (dangling) Fail(STATE_OPERAND_EXPECTED);
}

}  // namespace

Handle CompileProgram(ProgramContext& context, std::string_view text) {
  ScriptDocument& document = context.Document();
  document.reportMode = REPORT_COMPILE;
  // Needed before parsing: Failed() reads this state, and an old error would end Parse at once.
  document.ClearErrorState();
  if (!PrepareSource(context, text)) {
    context.position = context.source.size();
    document.state = STATE_NO_END_APOSTROPHE;
    return NO_CELL;
  }
  const Handle program = BlockParser(context, NextCompileSerial()).Parse();
  if (program == NO_CELL) return NO_CELL;
  // The outermost level stopped before the end of the source, at a "}" that no block opened.
  if (context.position < context.source.size()) {
    Release(program);
    document.state = STATE_UNEXPECTED_BRACE;
    return NO_CELL;
  }
  return program;
}

}  // namespace varnel
