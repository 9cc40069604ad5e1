// The context numbers of the help pages, in one place for all who carry
// them: the boxes of the error report and of SENDMSG and ABORT, F1 in a
// text view, the Help menu, and the help pages that answer them.
#pragma once

#include <cstdint>

namespace varnel {

// A box without a Help button.
inline constexpr std::uint32_t HELP_NONE = 0;
// The index and the page on using help are opened from the Help menu, not by
// a box, so their numbers are ours; they stay below every number a box uses.
inline constexpr std::uint32_t HELP_INDEX = 0x1;
inline constexpr std::uint32_t HELP_USING_HELP = 0x2;
// The chapters of the manual, also ours: chapter n (the contents are 0) is
// this plus n, up to HELP_MANUAL_END.
inline constexpr std::uint32_t HELP_MANUAL_BASE = 0x100;
inline constexpr std::uint32_t HELP_MANUAL_END = 0x200;
// The boxes of SENDMSG and ABORT.
inline constexpr std::uint32_t HELP_SEND_MESSAGE = 0x202C;
// An error report: this plus the state.
inline constexpr std::uint32_t HELP_ERROR_REPORT = 0x2900;
// F1 on the name of named function number n (SIN is 0): this plus n; on
// anything else, HELP_NO_FUNCTION.
inline constexpr std::uint32_t HELP_FUNCTION_BASE = 0x32000;
inline constexpr std::uint32_t HELP_NO_FUNCTION = 0x32800;

inline constexpr std::uint32_t FunctionContext(int position) {
  return HELP_FUNCTION_BASE + static_cast<std::uint32_t>(position);
}
inline constexpr std::uint32_t ManualContext(int chapter) {
  return HELP_MANUAL_BASE + static_cast<std::uint32_t>(chapter);
}
inline constexpr std::uint32_t StateContext(int state) {
  return HELP_ERROR_REPORT + static_cast<std::uint32_t>(state);
}

}  // namespace varnel
