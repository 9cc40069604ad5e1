// The context numbers of the help pages and the links between them. The
// program opens pages by the numbers its boxes and F1 carry; the pages link
// to each other by the same numbers, written "help:0x32000".
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "script/builtin_table.h"
#include "views/context_help.h"

namespace varnel {

// The index and the page on using help are opened from the Help menu, not by
// a box, so their numbers are ours; they stay below every number a box uses.
inline constexpr std::uint32_t HELP_INDEX = 0x1;
inline constexpr std::uint32_t HELP_USING_HELP = 0x2;

inline constexpr int HELP_FUNCTION_COUNT = BUILTIN_COUNT - FIRST_NAMED_BUILTIN;

// ORDER STATE: one page for each row of the state list.
inline constexpr int HELP_STATE_NUMBERS[] = {
#define VARNEL_STATE(id, number, text) number,
#include "script/state_list.h"
#undef VARNEL_STATE
};
inline constexpr int HELP_STATE_COUNT = static_cast<int>(std::size(HELP_STATE_NUMBERS));

inline constexpr std::uint32_t FunctionContext(int position) {
  return HELP_FUNCTION_BASE + static_cast<std::uint32_t>(position);
}
inline constexpr std::uint32_t StateContext(int state) {
  return HELP_ERROR_REPORT + static_cast<std::uint32_t>(state);
}

// "help:0x" and the number in upper-case hexadecimal.
std::string HelpLink(std::uint32_t context);

// The context of a link HelpLink made (the hexadecimal digits in either
// case), or nothing for any other text.
std::optional<std::uint32_t> ParseHelpLink(std::string_view link);

}  // namespace varnel
