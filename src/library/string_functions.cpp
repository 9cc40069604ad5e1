// STRMID ... VALID: texts, their characters, and conversions between texts
// and numbers. Programs take long texts apart with FINDCHAR and STRMID, so
// each function scans only as far as its answer needs.
#include "library/string_functions.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "library/handler_arguments.h"
#include "library/leading_number.h"
#include "script/builtin_table.h"
#include "script/program_context.h"
#include "script/shared_text.h"
#include "script/value_text.h"

namespace varnel {

namespace {

// How far STRMID counts into a text whose length it does not know before it
// counts the whole text once; long texts then remember their length.
constexpr std::size_t SHORT_REACH = 4096;

// The length of the text, or, when the piece lies near its start, a length
// that is right up to from + wanted + 1 characters.
std::size_t LengthFor(const Argument& text, std::size_t from, std::size_t wanted) {
  std::size_t length = 0;
  if (KnownTextLength(text.Cell(), length)) return length;
  if (from >= SHORT_REACH || wanted >= SHORT_REACH) return TextLength(text.Cell());
  length = strnlen(text.Text(), from);
  return length < from ? length : from + strnlen(text.Text() + from, wanted + 1);
}

// Positions and counts compare as unsigned: a negative start lies beyond
// every text, a negative count reaches to the end. A piece that reaches the
// end of the text is its tail, which long texts share instead of copying; so
// cutting the front off a long text costs the part cut off, and walking
// through one costs each step's piece.
Handle StrMid(Handle* stack, int& top, ProgramContext&) {
  Argument count(stack, top);
  Argument start(stack, top);
  Argument text(stack, top);
  const std::size_t from = static_cast<std::uint32_t>(start.Long());
  const std::size_t wanted = static_cast<std::uint32_t>(count.Long());
  const std::size_t length = LengthFor(text, from, wanted);
  if (from >= length) return NewString("");
  if (wanted < length - from) return NewString({text.Text() + from, wanted});
  return NewTextTail(text.Cell(), from, length);
}

Handle StrLen(Handle* stack, int& top, ProgramContext&) {
  Argument text(stack, top);
  return NewLong(static_cast<std::int32_t>(TextLength(text.Cell())));
}

// Characters count as signed bytes; an empty text gives its NUL, 0.
Handle Asc(Handle* stack, int& top, ProgramContext&) {
  Argument text(stack, top);
  return NewLong(static_cast<signed char>(text.Text()[0]));
}

// The low byte of n; the byte 0 ends a text, so CHR(0) is the empty text.
Handle Chr(Handle* stack, int& top, ProgramContext&) {
  Argument code(stack, top);
  const char character = static_cast<char>(static_cast<std::uint8_t>(code.Long()));
  return NewString({&character, 1});
}

// Only the first character of c is sought; the NUL ending s takes part, so
// an empty c finds the length of s.
Handle FindChar(Handle* stack, int& top, ProgramContext&) {
  Argument sought(stack, top);
  Argument text(stack, top);
  const char* found = std::strchr(text.Text(), sought.Text()[0]);
  return NewLong(found != nullptr ? static_cast<std::int32_t>(found - text.Text()) : -1);
}

Handle AToL(Handle* stack, int& top, ProgramContext&) {
  Argument text(stack, top);
  return NewLong(LeadingInteger(text.Text()));
}

Handle AToF(Handle* stack, int& top, ProgramContext&) {
  Argument text(stack, top);
  return NewDouble(LeadingDecimal(text.Text()));
}

// A format error has set the state; NOT VALID then ends the program.
Handle AnyToS(Handle* stack, int& top, ProgramContext& context) {
  Argument value(stack, top);
  Argument format(stack, top);
  const auto text = FormatValue(value.Cell(), format.Text(), context);
  return text ? NewString(*text) : NOT_VALID_HANDLE;
}

// 0 for NOT VALID, otherwise the negated type code: every valid value is true.
Handle Valid(Handle* stack, int& top, ProgramContext&) {
  Argument value(stack, top);
  return NewLong(value.Type() == TYPE_NOTVALID ? 0 : -value.Type());
}

}  // namespace

void RegisterStringFunctions() {
  BindBuiltin(BUILTIN_STRMID, &StrMid);
  BindBuiltin(BUILTIN_STRLEN, &StrLen);
  BindBuiltin(BUILTIN_ASC, &Asc);
  BindBuiltin(BUILTIN_CHR, &Chr);
  BindBuiltin(BUILTIN_FINDCHAR, &FindChar);
  BindBuiltin(BUILTIN_ATOL, &AToL);
  BindBuiltin(BUILTIN_ATOF, &AToF);
  BindBuiltin(BUILTIN_ANYTOS, &AnyToS);
  BindBuiltin(BUILTIN_VALID, &Valid);
}

}  // namespace varnel
