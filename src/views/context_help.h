// F1 in a text view: the help page of the builtin function whose name the
// caret is on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/help_context_numbers.h"

namespace varnel {

// Lines are looked at only this far, and carets this far right get no word.
inline constexpr std::size_t HELP_LINE_LENGTH = 500;
inline constexpr std::size_t HELP_COLUMN_LIMIT = 480;

// The help context for the caret at column of line: the function named by
// the run of letters at the caret, or just left of it.
std::uint32_t FunctionHelpContext(std::string_view line, std::size_t column);

}  // namespace varnel
