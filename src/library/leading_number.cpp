#include "library/leading_number.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string>

namespace varnel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipDigits(const char* p) {
  while (IsDigit(*p)) ++p;
  return p;
}

// The parts of a decimal number as they stand in the text.
struct DecimalParts {
  bool negative = false;
  const char* integer = nullptr;  // digits before the point
  const char* integerEnd = nullptr;
  const char* fraction = nullptr;  // digits after the point
  const char* fractionEnd = nullptr;
  bool exponentNegative = false;
  const char* exponent = nullptr;  // digits of the exponent, or null
  const char* exponentEnd = nullptr;
};

// False when the text begins with no digit (after space, sign and point).
bool SplitDecimal(const char* p, DecimalParts& parts) {
  while (*p != '\0' && std::strchr(" \t\n\v\f\r", *p) != nullptr) ++p;
  if (*p == '+' || *p == '-') parts.negative = *p++ == '-';
  parts.integer = p;
  parts.integerEnd = p = SkipDigits(p);
  parts.fraction = parts.fractionEnd = p;
  if (*p == '.') {
    parts.fraction = p + 1;
    parts.fractionEnd = p = SkipDigits(p + 1);
  }
  if (parts.integer == parts.integerEnd && parts.fraction == parts.fractionEnd) return false;
  if (*p != '\0' && std::strchr("eEdD", *p) != nullptr) {
    const char* q = p + 1;
    bool negative = false;
    if (*q == '+' || *q == '-') negative = *q++ == '-';
    if (IsDigit(*q)) {
      parts.exponentNegative = negative;
      parts.exponent = q;
      parts.exponentEnd = SkipDigits(q);
    }
  }
  return true;
}

// Beyond the double range: the power of ten of the leading digit decides
// between an overflow (infinity, as the C library gives) and an underflow.
double OutOfRange(const DecimalParts& parts) {
  long long power = 0;
  const char* p = parts.integer;
  while (p != parts.integerEnd && *p == '0') ++p;
  if (p != parts.integerEnd) {
    power = parts.integerEnd - p;
  } else {
    for (p = parts.fraction; p != parts.fractionEnd && *p == '0'; ++p) --power;
  }
  long long exponent = 0;
  for (p = parts.exponent; p != parts.exponentEnd; ++p) {
    if (exponent < 1000000000) exponent = exponent * 10 + (*p - '0');
  }
  power += parts.exponentNegative ? -exponent : exponent;
  return power > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

std::int32_t LeadingInteger(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  std::uint32_t value = 0;
  for (; IsDigit(*p); ++p) value = value * 10u + static_cast<std::uint32_t>(*p - '0');
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

double LeadingDecimal(const char* text) {
  DecimalParts parts;
  if (!SplitDecimal(text, parts)) return 0.0;
  std::string plain(parts.integer, parts.integerEnd);
  plain += '.';
  plain.append(parts.fraction, parts.fractionEnd);
  if (parts.exponent != nullptr) {
    plain += parts.exponentNegative ? "e-" : "e";
    plain.append(parts.exponent, parts.exponentEnd);
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc::result_out_of_range) value = OutOfRange(parts);
  return parts.negative ? -value : value;
}

}  // namespace varnel
