// F1 in a text view: the help page of the builtin function whose name the
// caret is on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnel {

// The page of named function number n (SIN is 0) is HELP_FUNCTION_BASE + n.
inline constexpr std::uint32_t HELP_FUNCTION_BASE = 0x32000;
inline constexpr std::uint32_t HELP_NO_FUNCTION = 0x32800;
// Lines are looked at only this far, and carets this far right get no word.
inline constexpr std::size_t HELP_LINE_LENGTH = 500;
inline constexpr std::size_t HELP_COLUMN_LIMIT = 480;

// The help context for the caret at column of line: the function named by
// the run of letters at the caret, or just left of it.
std::uint32_t FunctionHelpContext(std::string_view line, std::size_t column);

}  // namespace varnel
