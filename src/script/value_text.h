// The text of a value, with the language's default formats or with one
// user-supplied C-style format.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "script/value_cell.h"

namespace varnel {

class ProgramContext;

struct FormatCheck {
  int valueType;  // TYPE_LONG, TYPE_DOUBLE, TYPE_STRING, or -1: no specifier
  std::size_t lengthEstimate;
};

// Validates a user format; on failure sets state 22 or 23 and gives nothing.
std::optional<FormatCheck> CheckFormat(std::string_view format, ProgramContext& context);

// A double as a listing writes it: the default text, but always one that
// reads back as a double. A whole number gets ".0" (2.0 is not the long 2),
// and the values without digits are literals the tokenizer turns into them:
// 1e999 overflows to an infinity, 0e9999 is zero times an overflow, a NaN.
std::string ListedDoubleText(double value);

// The text of cell h; format null for the default text. On failure the
// document's state is set and nothing is given.
std::optional<std::string> FormatValue(Handle h, const char* format, ProgramContext& context);

}  // namespace varnel
