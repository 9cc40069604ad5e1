// Source preparation and the tokenizer. Which token a character starts
// depends on whether the parser expects an operand or an operator; names
// resolve to table indices of the context, parent first, and new names are
// added to the context's own tables.
#include "script/tokenizer.h"

#include <cmath>
#include <cstring>
#include <string>

#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/number_conversion.h"
#include "script/operator_table.h"
#include "script/program_context.h"
#include "script/state_codes.h"

namespace varnel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Testing lower case alone is enough on prepared source, where PrepareSource has folded every
// letter outside quotes.
bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }
// Digits, dots, underscores and apostrophes continue a name but cannot start one, since
// OperandToken enters NameToken only on a letter.
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '.' || c == '_' || c == '\''; }

Handle NewToken(std::int16_t type, std::int32_t index) {
  const Handle h = Pool().Alloc();
  ValueCell& cell = CellOf(h);
  cell.type = type;
  cell.index = index;
  return h;
}

// A name of one kind resolves in the parent's table first, then in the
// context's own, where a new name is added.
struct NameKind {
  // A negative result from find means the name is not in that table; index 0 is a valid entry.
  int (ProgramContext::*find)(std::string_view) const;
  int (ProgramContext::*add)(std::string);
  std::int16_t ownToken;
  std::int16_t parentToken;
};

constexpr NameKind FUNCTION_NAME{&ProgramContext::FindFunction, &ProgramContext::AddFunction,
                                 TOKEN_FUNCTION, TOKEN_PARENT_FUNCTION};
constexpr NameKind ARRAY_NAME{&ProgramContext::FindArray, &ProgramContext::AddArray, TOKEN_ARRAY,
                              TOKEN_PARENT_ARRAY};
constexpr NameKind VARIABLE_NAME{&ProgramContext::FindVariable, &ProgramContext::AddVariable,
                                 TOKEN_VARIABLE, TOKEN_PARENT_VARIABLE};

// The parent's table is only searched, never added to, so a name unknown to both contexts becomes
// the context's own. The token type records which table the index belongs to.
Handle ResolvedName(ProgramContext& context, const std::string& name, const NameKind& kind) {
  if (ProgramContext* parent = context.Parent()) {
    const int index = (parent->*kind.find)(name);
    if (index >= 0) return NewToken(kind.parentToken, index);
  }
  int index = (context.*kind.find)(name);
  if (index < 0) index = (context.*kind.add)(name);
  return NewToken(kind.ownToken, index);
}

// A call: a builtin's row when the upper-cased name is one, else a user
// function.
Handle FunctionToken(ProgramContext& context, const std::string& name) {
  // Only this copy is upper-cased; a user function is looked up and added under its lower-case
  // name. Builtins are tried first, so a user function cannot take over a builtin's name.
  std::string upper = name;
  for (char& c : upper) {
    if (IsLetter(c)) c = static_cast<char>(c - 'a' + 'A');
  }
  const int row = FindBuiltin(upper);
  if (row >= 0) return NewToken(TOKEN_BUILTIN, row);
  return ResolvedName(context, name, FUNCTION_NAME);
}

// A name, classified by the character that follows it.
Handle NameToken(ProgramContext& context) {
  // An opening bracket is consumed together with the name, so a call or array access yields no
  // bracket token of its own: for strlen(s) the builtin token is returned and the position stands
  // on s. The closing bracket comes later from OperatorToken.
  const std::string& s = context.source;
  std::size_t p = context.position;
  const std::size_t start = p;
  while (p < s.size() && IsNameChar(s[p])) ++p;
  const std::string name = s.substr(start, p - start);
  const char next = p < s.size() ? s[p] : '\0';
  if (next == '(') {
    context.position = p + 1;
    return FunctionToken(context, name);
  }
  if (next == '[') {
    context.position = p + 1;
    return ResolvedName(context, name, ARRAY_NAME);
  }
  context.position = p;
  return ResolvedName(context, name, VARIABLE_NAME);
}

Handle StringToken(ProgramContext& context) {
  const std::string& s = context.source;
  const std::size_t open = context.position;
  // There is no escape for a quote, so the next one always ends the string. With the opening quote
  // at 5 and the closing one at 8, the text is the 2 characters from 6 and scanning resumes at 9.
  const std::size_t close = s.find('"', open + 1);
  if (close == std::string::npos) {
    context.Document().state = STATE_NO_END_APOSTROPHE;
    return NO_CELL;
  }
  context.position = close + 1;
  return NewString(std::string_view(s).substr(open + 1, close - open - 1));
}

Handle OperandToken(ProgramContext& context, bool& operandExpected) {
  const std::string& s = context.source;
  const std::size_t p = context.position;
  const char c = s[p];
  const char next = p + 1 < s.size() ? s[p + 1] : '\0';
  if (c == '(') {
    context.position = p + 1;
    return NewToken(TOKEN_LPAREN, 0);
  }
  if (c == '{') {
    context.position = p + 1;
    return NewToken(TOKEN_LBRACE, 0);
  }
  if (c == '"') return StringToken(context);
  if (IsLetter(c)) return NameToken(context);
  // A minus directly before a digit or dot belongs to the number, so -5 is one token, while -x and
  // -(x) give the negate operator first.
  if (c == '-' && next != '.' && !IsDigit(next)) {
    // The unary minus reaches the parser as an operator after an operand.
    context.position = p + 1;
    operandExpected = false;
    return NewToken(TOKEN_OPERATOR, OP_NEGATE);
  }
  // Whatever no earlier test claimed must be a number; a character that starts none ends up in the
  // default case as a missing operand.
  double value = 0;
  switch (ScanNumber(context, value)) {
    case TYPE_LONG:
      return NewLong(TruncateToLong(value));
    case TYPE_DOUBLE:
      return NewDouble(value);
    default:
      context.Document().state = STATE_OPERAND_EXPECTED;
      return NO_CELL;
  }
}

Handle OperatorToken(ProgramContext& context) {
  const std::string& s = context.source;
  const std::size_t p = context.position;
  if (s[p] == ')' || s[p] == ']') {
    context.position = p + 1;
    return NewToken(s[p] == ')' ? TOKEN_RPAREN : TOKEN_RBRACKET, 0);
  }
  // The first row whose name matches wins, so an operator whose name begins with another's must
  // stand before it in the table. Near the end of the source compare looks only at what is left,
  // so a longer name simply fails to match.
  for (int row = 0; row < OPERATOR_COUNT; ++row) {
    const std::size_t length = std::strlen(OPERATORS[row].name);
    if (s.compare(p, length, OPERATORS[row].name) == 0) {
      context.position = p + length;
      return NewToken(TOKEN_OPERATOR, row);
    }
  }
  context.Document().state = STATE_OPERATOR_EXPECTED;
  return NO_CELL;
}

// Reads digits into value, counting them.
void ScanDigits(const std::string& s, std::size_t& p, long double& value, int& digits) {
  while (p < s.size() && IsDigit(s[p])) {
    value = value * 10 + (s[p] - '0');
    ++digits;
    ++p;
  }
}

}  // namespace

bool PrepareSource(ProgramContext& context, std::string_view text) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  std::string prepared;
  prepared.reserve(text.size());
  bool inQuotes = false;
  for (const char c : text) {
    if (!inQuotes) {
      // As signed values the bytes 128 to 255 are negative, so this one test drops them along with
      // blanks and control characters.
      if (static_cast<signed char>(c) <= 32) continue;
      prepared.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    } else {
      prepared.push_back(c);
    }
    // The toggle comes after the character is stored, so both quotes stay in the prepared source
    // for StringToken to find.
    if (c == '"') inQuotes = !inQuotes;
  }
  context.source = std::move(prepared);
  context.position = 0;
  return !inQuotes;
}

int SourceLineAt(std::string_view text, std::size_t position) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  int line = 1;
  int lastKeptLine = 1;
  std::size_t kept = 0;
  bool inQuotes = false;
  for (const char c : text) {
    const bool dropped = !inQuotes && static_cast<signed char>(c) <= 32;
    if (!dropped) {
      if (kept == position) return line;
      ++kept;
      lastKeptLine = line;
    }
    // The line advances after the position test, so a line break kept inside a string counts as
    // part of the line it ends.
    if (c == '\n') ++line;
    if (c == '"') inQuotes = !inQuotes;
  }
  return lastKeptLine;
}

int ScanNumber(ProgramContext& context, double& result) {
  const std::string& s = context.source;
  std::size_t p = context.position;
  long double value = 0;
  long double sign = 1;
  int digits = 0;
  int type = TYPE_LONG;
  if (p < s.size() && s[p] == '-') {
    sign = -1;
    ++p;
  }
  // Digits on both sides of the dot run into one value, and the count tells how far to scale back:
  // 12.34 gives 1234 with 4 digits, 2 of them before the dot, so it is divided by 100.
  ScanDigits(s, p, value, digits);
  if (p < s.size() && s[p] == '.') {
    ++p;
    type = TYPE_DOUBLE;
    int decimals = 0;
    const int before = digits;
    ScanDigits(s, p, value, digits);
    decimals = digits - before;
    value *= std::exp(-std::log(10.0L) * decimals);
  }
  // The position moves past a lone sign or dot even when no digits follow; result is left
  // untouched in that case.
  context.position = p;
  if (digits == 0) return TYPE_NOTVALID;
  value *= sign;
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    ++p;
    int exponentSign = 1;
    if (p < s.size() && (s[p] == '-' || s[p] == '+')) {
      if (s[p] == '-') exponentSign = -1;
      ++p;
    }
    // An exponent of 40000, for instance, wraps to -25536.
    std::int16_t exponent = 0;
    int exponentDigits = 0;
    while (p < s.size() && IsDigit(s[p])) {
      // The exponent is a 16-bit number and wraps on overflow.
      exponent = static_cast<std::int16_t>(static_cast<std::uint16_t>(exponent) * 10u +
                                           static_cast<std::uint16_t>(s[p] - '0'));
      ++exponentDigits;
      ++p;
    }
    context.position = p;
    if (exponentDigits == 0) return TYPE_NOTVALID;
    value *= std::exp(exponentSign * exponent * std::log(10.0L));
    type = TYPE_DOUBLE;
  }
  result = static_cast<double>(value);
  if (type == TYPE_LONG) result = static_cast<double>(TruncateToLong(value));
  return type;
}

Handle NextToken(ProgramContext& context, bool& operandExpected) {
  const std::string& s = context.source;
  // The closing brace is not consumed, so the caller has to step over it. Checking the end here
  // lets both token functions read the current character without a test of their own.
  if (context.position >= s.size() || s[context.position] == '}') return NO_CELL;
  return operandExpected ? OperandToken(context, operandExpected) : OperatorToken(context);
}

}  // namespace varnel
