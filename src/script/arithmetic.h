// The arithmetic and comparison kernels of the operator rows, shared by
// their handlers and by the evaluator's combined steps on numbers.
#pragma once

#include <cstdint>

#include "script/builtin_table.h"

namespace varnel {

// Longs are 32-bit and wrap around on overflow. Division by zero is the
// caller's to refuse.
inline std::int32_t LongArithmetic(int row, std::int32_t left, std::int32_t right) {
  const auto l = static_cast<std::uint32_t>(left);
  const auto r = static_cast<std::uint32_t>(right);
  switch (row) {
    case BUILTIN_ADD:
      return static_cast<std::int32_t>(l + r);
    case BUILTIN_SUBTRACT:
      return static_cast<std::int32_t>(l - r);
    case BUILTIN_MULTIPLY:
      return static_cast<std::int32_t>(l * r);
    default:
      // The one quotient that does not fit wraps like every other result.
      if (right == -1) return static_cast<std::int32_t>(0u - l);
      return left / right;
  }
}

inline double DoubleArithmetic(int row, double left, double right) {
  switch (row) {
    case BUILTIN_ADD:
      return left + right;
    case BUILTIN_SUBTRACT:
      return left - right;
    case BUILTIN_MULTIPLY:
      return left * right;
    default:
      return left / right;
  }
}

// order is negative, zero or positive as left is below, equal to or above
// right.
inline bool OrderHolds(int row, int order) {
  switch (row) {
    case BUILTIN_GREATER_EQUAL:
      return order >= 0;
    case BUILTIN_LESS_EQUAL:
      return order <= 0;
    case BUILTIN_NOT_EQUAL:
      return order != 0;
    case BUILTIN_LESS:
      return order < 0;
    case BUILTIN_GREATER:
      return order > 0;
    default:
      return order == 0;
  }
}

inline bool LongComparison(int row, std::int32_t left, std::int32_t right) {
  return OrderHolds(row, left < right ? -1 : left > right ? 1 : 0);
}

// An unordered pair (a NaN on either side) gives 0 for >=, > and != and 1
// for <=, < and ==.
inline bool DoubleComparison(int row, double left, double right) {
  if (left != left || right != right) {
    return row == BUILTIN_LESS_EQUAL || row == BUILTIN_LESS || row == BUILTIN_EQUAL;
  }
  return OrderHolds(row, left < right ? -1 : left > right ? 1 : 0);
}

inline bool IsComparisonRow(int row) {
  return row >= BUILTIN_GREATER_EQUAL && row <= BUILTIN_EQUAL;
}

// A zero divisor: a long 0, or a double neither below nor above 0.0.
inline bool IsZeroDivisor(bool isLong, std::int32_t longValue, double doubleValue) {
  return isLong ? longValue == 0 : !(doubleValue < 0.0 || doubleValue > 0.0);
}

}  // namespace varnel
