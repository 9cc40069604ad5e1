#include "script/value_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <string>

#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/program_context.h"
#include "script/program_listing.h"
#include "script/script_limits.h"
#include "script/state_codes.h"

namespace varnel {

namespace {

// What one scan of a user format found. Width and precision saturate, so a
// format asking for absurd sizes is seen as such instead of wrapping.
struct FormatScan {
  int failure = STATE_OK;
  int valueType = -1;
  std::size_t lengthEstimate = 0;
  std::size_t width = 0;
  std::size_t precision = 0;
  char conversion = 0;
  bool zeroPadded = false;  // the width is written with a leading 0
  // Where the specifier's '%' and the precision's digits stand in the
  // format, and where the specifier ends; precisionEnd is 0 without one.
  std::size_t specifierAt = 0;
  std::size_t precisionAt = 0;
  std::size_t precisionEnd = 0;
  std::size_t specifierEnd = 0;
};

constexpr std::size_t SATURATED = std::numeric_limits<std::size_t>::max() / 4;

std::size_t SaturatingAdd(std::size_t a, std::size_t b) {
  return a > SATURATED || b > SATURATED - a ? SATURATED : a + b;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t ReadDigits(std::string_view text, std::size_t& i) {
  std::size_t value = 0;
  while (i < text.size() && IsDigit(text[i])) {
    const std::size_t digit = static_cast<std::size_t>(text[i] - '0');
    value = value > (SATURATED - digit) / 10 ? SATURATED : value * 10 + digit;
    ++i;
  }
  return value;
}

// The conversion letters; i is left after them.
int ScanConversion(std::string_view format, std::size_t& i, FormatScan& scan) {
  if (i < format.size() && format[i] == 's') {
    scan.conversion = 's';
    ++i;
    return TYPE_STRING;
  }
  if (i + 1 < format.size() && format[i] == 'l') {
    const char conversion = format[i + 1];
    scan.conversion = conversion;
    i += 2;
    if (conversion == 'd' || conversion == 'x') {
      scan.lengthEstimate = SaturatingAdd(scan.lengthEstimate, 30);
      return TYPE_LONG;
    }
    if (conversion == 'g' || conversion == 'f' || conversion == 'e') {
      scan.lengthEstimate = SaturatingAdd(scan.lengthEstimate, 40);
      return TYPE_DOUBLE;
    }
  }
  return -1;
}

// The conversion after '%' and its optional width and precision; i points
// just past the '%' and is left after the conversion.
int ScanSpecifier(std::string_view format, std::size_t& i, FormatScan& scan) {
  scan.specifierAt = i - 1;
  if (i < format.size() && IsDigit(format[i])) {
    scan.zeroPadded = format[i] == '0';
    scan.width = ReadDigits(format, i);
    scan.lengthEstimate = SaturatingAdd(scan.lengthEstimate, scan.width);
    if (i + 1 < format.size() && format[i] == '.' && IsDigit(format[i + 1])) {
      ++i;
      scan.precisionAt = i;
      scan.precision = ReadDigits(format, i);
      scan.precisionEnd = i;
      scan.lengthEstimate = SaturatingAdd(scan.lengthEstimate, scan.precision);
    }
  }
  const int valueType = ScanConversion(format, i, scan);
  scan.specifierEnd = i;
  return valueType;
}

FormatScan ScanFormat(std::string_view format) {
  FormatScan scan;
  bool specifierSeen = false;
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '%') {
      scan.lengthEstimate = SaturatingAdd(scan.lengthEstimate, 1);
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      scan.lengthEstimate = SaturatingAdd(scan.lengthEstimate, 1);
      i += 2;
      continue;
    }
    if (specifierSeen) {
      scan.failure = STATE_ONE_FORMAT_SPECIFIER;
      return scan;
    }
    specifierSeen = true;
    ++i;
    scan.valueType = ScanSpecifier(format, i, scan);
    if (scan.valueType < 0) {
      scan.failure = STATE_INVALID_FORMAT;
      return scan;
    }
  }
  return scan;
}

std::optional<std::string> Fail(ProgramContext& context, int state) {
  context.Document().state = state;
  return std::nullopt;
}

// The C library's text for one value, measured first so that nothing is
// ever cut, and refused when it would be larger than any text may be.
template <typename Value>
std::optional<std::string> PrintMeasured(const char* format, Value value, ProgramContext& context) {
  const int length = std::snprintf(nullptr, 0, format, value);
  if (length < 0 || static_cast<std::size_t>(length) > Limits().maxTextLength) {
    return Fail(context, STATE_NO_MEMORY);
  }
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format, value);
  return text;
}

// format's one conversion applied to the cell's value.
std::optional<std::string> PrintValue(const char* format, const ValueCell& cell, char conversion,
                                      ProgramContext& context) {
  switch (conversion) {
    case 'x': {
      // A long is 32 bits wide: its hexadecimal text has at most 8 digits.
      const auto bits = static_cast<std::uint32_t>(cell.longValue);
      return PrintMeasured(format, static_cast<unsigned long>(bits), context);
    }
    case 'd':
      return PrintMeasured(format, static_cast<long>(cell.longValue), context);
    case 's':
      return PrintMeasured(format, cell.text != nullptr ? cell.text : "", context);
    default:
      return PrintMeasured(format, cell.doubleValue, context);
  }
}

// The precision past which every digit printed is a zero: a long has at
// most 10 digits, and a double's exact decimal value ends within 1074
// places after the point and 767 significant digits. (%lg drops trailing
// zeros, so its text stops changing there too.)
std::size_t PrecisionThatCounts(char conversion) {
  return conversion == 'd' || conversion == 'x' ? 12 : 1100;
}

// The format's literal text from begin to end, "%%" read as '%'.
std::string LiteralText(std::string_view format, std::size_t begin, std::size_t end) {
  std::string text;
  for (std::size_t i = begin; i < end; ++i) {
    text += format[i];
    if (format[i] == '%') ++i;
  }
  return text;
}

// Where the zeros past the digits that count go in the conversion's text:
// after a long's sign, at the end of %lf's fraction, before %le's exponent.
std::size_t ZerosGoAt(const std::string& text, char conversion) {
  switch (conversion) {
    case 'd':
      return !text.empty() && text[0] == '-' ? 1 : 0;
    case 'x':
      return 0;
    case 'e':
      return text.rfind('e');
    default:
      return text.size();
  }
}

// A precision beyond the digits that count: the C library would build the
// whole text in a buffer of that size, slowly. It prints the digits that
// count instead, and the zeros and the width's padding are put in here, so
// the text is the same byte for byte and takes time in its length only.
std::optional<std::string> PrintLongPrecision(std::string_view format, const ValueCell& cell,
                                              const FormatScan& scan, ProgramContext& context) {
  const std::string cut = std::to_string(PrecisionThatCounts(scan.conversion));
  const bool finite = scan.valueType == TYPE_LONG || std::isfinite(cell.doubleValue);
  if (scan.conversion == 'g' || !finite) {
    // The text is the same at the cut precision, padding and all.
    std::string shorter(format.substr(0, scan.precisionAt));
    shorter += cut;
    shorter += format.substr(scan.precisionEnd);
    return PrintValue(shorter.c_str(), cell, scan.conversion, context);
  }
  const std::string conversion = std::string("%.") + cut + 'l' + scan.conversion;
  std::optional<std::string> digits =
      PrintValue(conversion.c_str(), cell, scan.conversion, context);
  if (!digits) return std::nullopt;
  const std::size_t zeros = scan.precision - PrecisionThatCounts(scan.conversion);
  const std::size_t body = digits->size() + zeros;
  const std::size_t padding = scan.width > body ? scan.width - body : 0;
  const std::string before = LiteralText(format, 0, scan.specifierAt);
  const std::string after = LiteralText(format, scan.specifierEnd, format.size());
  if (before.size() + padding + body + after.size() > Limits().maxTextLength) {
    return Fail(context, STATE_NO_MEMORY);
  }
  // With a precision the C library pads longs with spaces even when the
  // width asks for zeros; doubles take zeros after their sign.
  const bool zeroPadding = scan.zeroPadded && scan.valueType == TYPE_DOUBLE;
  const std::size_t sign = !digits->empty() && (*digits)[0] == '-' ? 1 : 0;
  const std::size_t zerosAt = ZerosGoAt(*digits, scan.conversion);
  std::string text;
  text.reserve(before.size() + padding + body + after.size());
  text += before;
  if (zeroPadding) {
    text.append(*digits, 0, sign);
    text.append(padding, '0');
    text.append(*digits, sign, zerosAt - sign);
  } else {
    text.append(padding, ' ');
    text.append(*digits, 0, zerosAt);
  }
  text.append(zeros, '0');
  text.append(*digits, zerosAt);
  text += after;
  return text;
}

std::optional<std::string> ApplyUserFormat(const ValueCell& cell, const char* format,
                                           const FormatScan& scan, ProgramContext& context) {
  // A width or precision that alone passes the text limit would only have
  // the C library pad or print digits for nothing before we refuse.
  const std::size_t limit = Limits().maxTextLength;
  const bool numeric = scan.valueType != TYPE_STRING;
  if (scan.width > limit || (numeric && scan.precision > limit)) {
    return Fail(context, STATE_NO_MEMORY);
  }
  if (numeric && scan.precision > PrecisionThatCounts(scan.conversion)) {
    return PrintLongPrecision(format, cell, scan, context);
  }
  return PrintValue(format, cell, scan.conversion, context);
}

// A table entry named by a reference or name token, or null when the index
// does not name one.
template <typename Table, typename NameOf>
const std::string* EntryName(const Table& table, std::int32_t index, NameOf nameOf) {
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
  return &nameOf(table[static_cast<std::size_t>(index)]);
}

const std::string* VariableName(const ProgramContext* context, std::int32_t index) {
  if (context == nullptr) return nullptr;
  return EntryName(context->variableNames, index,
                   [](const std::string& name) -> const std::string& { return name; });
}

const std::string* ArrayName(const ProgramContext* context, std::int32_t index) {
  if (context == nullptr) return nullptr;
  return EntryName(context->arrays, index,
                   [](const ScriptArray& array) -> const std::string& { return array.name; });
}

const std::string* FunctionName(const ProgramContext* context, std::int32_t index) {
  if (context == nullptr) return nullptr;
  return EntryName(
      context->functions, index,
      [](const UserFunction& function) -> const std::string& { return function.name; });
}

const std::string* NameOfCell(const ValueCell& cell, ProgramContext& context) {
  switch (cell.type) {
    case REF_VARIABLE:
    case TOKEN_VARIABLE:
      return VariableName(&context, cell.index);
    case REF_PARENT_VARIABLE:
    case TOKEN_PARENT_VARIABLE:
      return VariableName(context.Parent(), cell.index);
    case REF_ARRAY:
    case TOKEN_ARRAY:
      return ArrayName(&context, cell.index);
    case REF_PARENT_ARRAY:
    case TOKEN_PARENT_ARRAY:
      return ArrayName(context.Parent(), cell.index);
    case REF_FUNCTION:
    case TOKEN_FUNCTION:
      return FunctionName(&context, cell.index);
    case TOKEN_PARENT_FUNCTION:
      return FunctionName(context.Parent(), cell.index);
    default:
      return nullptr;
  }
}

std::optional<std::string> BuiltinName(std::int32_t row, ProgramContext& context) {
  if (row < 0 || row >= BUILTIN_COUNT) return Fail(context, STATE_INVALID_TYPE);
  const char* name = Builtin(row).name;
  std::string text = name != nullptr ? name : "";
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::optional<std::string> DefaultText(Handle h, const ValueCell& cell, ProgramContext& context) {
  switch (cell.type) {
    case TYPE_LONG:
      return PrintMeasured("%ld", static_cast<long>(cell.longValue), context);
    case TYPE_DOUBLE:
      return PrintMeasured("%lg", cell.doubleValue, context);
    case TYPE_STRING: {
      std::string text = "\"";
      if (cell.text != nullptr) text += cell.text;
      text += '"';
      return text;
    }
    case TYPE_FILE:
      return std::string("<FILE ID>");
    case TYPE_PROGRAM: {
      std::optional<std::string> listing = ListProgram(h, 0, context);
      // A block whose elements do not fit together cannot be shown; the
      // caller still learns why it got no text.
      if (!listing && context.Document().state == STATE_OK) {
        return Fail(context, STATE_INVALID_TYPE);
      }
      return listing;
    }
    case TYPE_NOTVALID:
      return std::string("<NOT VALID>");
    case TOKEN_BUILTIN:
      return BuiltinName(cell.index, context);
    default:
      break;
  }
  if (const std::string* name = NameOfCell(cell, context)) return *name;
  return Fail(context, STATE_INVALID_TYPE);
}

}  // namespace

std::string ListedDoubleText(double value) {
  if (std::isnan(value)) return "0e9999";
  if (std::isinf(value)) return value > 0 ? "1e999" : "-1e999";
  // The shortest digits that read back as the same double: a listing is
  // also what SAVEVALUE and GETFUNCDEF write, and six digits would change a
  // function's numbers each time it is saved and read back.
  char digits[32];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  std::string text(digits, written.ptr);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::optional<FormatCheck> CheckFormat(std::string_view format, ProgramContext& context) {
  const FormatScan scan = ScanFormat(format);
  if (scan.failure != STATE_OK) {
    context.Document().state = scan.failure;
    return std::nullopt;
  }
  return FormatCheck{scan.valueType, scan.lengthEstimate};
}

std::optional<std::string> FormatValue(Handle h, const char* format, ProgramContext& context) {
  const ValueCell& cell = CellOf(h);
  const FormatScan scan = format != nullptr ? ScanFormat(format) : FormatScan{};
  if (scan.failure != STATE_OK) return Fail(context, scan.failure);
  if (format != nullptr && scan.valueType != cell.type) {
    return Fail(context, STATE_INVALID_FORMAT);
  }
  try {
    if (format == nullptr) return DefaultText(h, cell, context);
    return ApplyUserFormat(cell, format, scan, context);
  } catch (const std::bad_alloc&) {
    return Fail(context, STATE_NO_MEMORY);
  }
}

}  // namespace varnel
