/*
 * Writes a window placement as decimal numbers joined by commas and reads such text back. Reading
 * takes exactly as many numbers as the placement holds and refuses any other text, blanks
 * included, but clamps a number that does not fit 16 bits.
 */
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/frame_window.h"

namespace varnel {

std::string FormatPlacement(const WindowPlacement& placement) {
  std::string text;
  for (std::size_t i = 0; i < placement.values.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(placement.values[i]);
  }
  return text;
}

std::optional<WindowPlacement> ParsePlacement(std::string_view text) {
  WindowPlacement placement;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (std::size_t i = 0; i < placement.values.size(); ++i) {
    if (i > 0) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
    long long value = 0;
    const auto [next, error] = std::from_chars(at, end, value);
    if (next == at) return std::nullopt;
    // On overflow from_chars leaves value at 0, so the sign in the text picks the limit.
    if (error == std::errc::result_out_of_range) value = *at == '-' ? INT16_MIN : INT16_MAX;
    at = next;
    constexpr long long LOW = std::numeric_limits<std::int16_t>::min();
    constexpr long long HIGH = std::numeric_limits<std::int16_t>::max();
    // 70000 becomes 32767 and -40000 becomes -32768.
    placement.values[i] = static_cast<std::int16_t>(value < LOW    ? LOW
                                                    : value > HIGH ? HIGH
                                                                   : value);
  }
  if (at != end) return std::nullopt;
  return placement;
}

}  // namespace varnel
