// The links between the help pages, and how many pages of each kind there
// are. The program opens pages by the numbers its boxes and F1 carry
// (help_context_numbers.h); the pages link to each other by the same
// numbers, written "help:0x32000".
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/help_context_numbers.h"
#include "script/builtin_table.h"

namespace varnel {

inline constexpr int HELP_FUNCTION_COUNT = BUILTIN_COUNT - FIRST_NAMED_BUILTIN;

// ORDER STATE: one page for each row of the state list.
inline constexpr int HELP_STATE_NUMBERS[] = {
#define VARNEL_STATE(id, number, text) number,
#include "script/state_list.h"
#undef VARNEL_STATE
};
inline constexpr int HELP_STATE_COUNT = static_cast<int>(std::size(HELP_STATE_NUMBERS));

// "help:0x" and the number in upper-case hexadecimal; with a fragment, '#'
// and the fragment after them ("help:0x101#operators"), a place in the page
// marked <a name="operators">.
std::string HelpLink(std::uint32_t context, std::string_view fragment = {});

// The context of a link HelpLink made (the hexadecimal digits in either
// case), or nothing for any other text. The fragment, if any, goes to
// fragment when one is given.
std::optional<std::uint32_t> ParseHelpLink(std::string_view link, std::string* fragment = nullptr);

}  // namespace varnel
