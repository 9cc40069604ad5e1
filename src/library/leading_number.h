// Reading the number a text begins with, as ATOL and ATOF do: never an
// error, 0 when no number stands there, and nothing after it is looked at.
#pragma once

#include <cstdint>

namespace varnel {

// Blanks and tabs, a sign, decimal digits; wraps modulo 2^32.
std::int32_t LeadingInteger(const char* text);

// White space, a sign, digits with an optional fraction, an optional
// exponent introduced by e, E, d or D. Independent of the C locale, so a
// desktop whose locale writes decimal commas reads programs' numbers alike.
double LeadingDecimal(const char* text);

}  // namespace varnel
