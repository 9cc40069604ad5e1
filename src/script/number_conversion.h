// Conversions of real numbers to the language's 32-bit longs.
#pragma once

#include <cmath>
#include <cstdint>

namespace varnel {

// Truncates toward zero to a 64-bit integer and keeps its low 32 bits. A
// value beyond the 64-bit range, or a NaN, gives the integer with only the
// sign bit set, whose low 32 bits are 0.
inline std::int32_t TruncateToLong(long double value) {
  constexpr long double LIMIT = 9223372036854775808.0L;  // 2^63
  if (!(value > -LIMIT && value < LIMIT)) return 0;
  const auto wide = static_cast<std::int64_t>(value);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

}  // namespace varnel
