#include "script/value_text.h"

#include <cctype>
#include <cstdio>
#include <limits>
#include <new>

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

// The conversion after '%' and its optional width and precision; i points
// just past the '%' and is left after the conversion.
int ScanSpecifier(std::string_view format, std::size_t& i, FormatScan& scan) {
  if (i < format.size() && IsDigit(format[i])) {
    scan.width = ReadDigits(format, i);
    scan.lengthEstimate = SaturatingAdd(scan.lengthEstimate, scan.width);
    if (i + 1 < format.size() && format[i] == '.' && IsDigit(format[i + 1])) {
      ++i;
      scan.precision = ReadDigits(format, i);
      scan.lengthEstimate = SaturatingAdd(scan.lengthEstimate, scan.precision);
    }
  }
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

std::optional<std::string> ApplyUserFormat(const ValueCell& cell, const char* format,
                                           const FormatScan& scan, ProgramContext& context) {
  // A width or precision that alone passes the text limit would only have
  // the C library pad or print digits for nothing before we refuse.
  const std::size_t limit = Limits().maxTextLength;
  const bool numeric = scan.valueType != TYPE_STRING;
  if (scan.width > limit || (numeric && scan.precision > limit)) {
    return Fail(context, STATE_NO_MEMORY);
  }
  switch (scan.valueType) {
    case TYPE_LONG:
      // A long is 32 bits wide: its hexadecimal text has at most 8 digits.
      if (scan.conversion == 'x') {
        const auto bits = static_cast<std::uint32_t>(cell.longValue);
        return PrintMeasured(format, static_cast<unsigned long>(bits), context);
      }
      return PrintMeasured(format, static_cast<long>(cell.longValue), context);
    case TYPE_DOUBLE:
      return PrintMeasured(format, cell.doubleValue, context);
    default:
      return PrintMeasured(format, cell.text != nullptr ? cell.text : "", context);
  }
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
