// ORDER OP: operator texts with their precedence. Rows 0 to 16 have the
// index of the builtin row of the same operator; the tokenizer takes the
// first row whose text starts at the scan position, so the order decides
// matching (">=" before ">", "-" before "--").
#pragma once

#include <cstdint>

namespace varnel {

struct OperatorRecord {
  const char* name;
  std::int16_t precedence;
};

inline constexpr int OPERATOR_COUNT = 19;
inline constexpr int OP_NEGATE = 12;
inline constexpr int OP_ASSIGN = 13;
inline constexpr int OP_SEQUENCE = 14;
inline constexpr int OP_ASSIGN_ELEMENT = 15;
inline constexpr int OP_DEFINE_FUNCTION = 16;
inline constexpr int OP_COMMA = 17;
inline constexpr int OP_LPAREN = 18;

inline constexpr OperatorRecord OPERATORS[OPERATOR_COUNT] = {
    {"+", 3}, {"-", 3},  {"*", 4},  {"/", 4},  {">=", 2}, {"<=", 2}, {"!=", 2},
    {"<", 2}, {">", 2},  {"==", 2}, {"&&", 1}, {"||", 1}, {"--", 5}, {":=", 0},
    {";", 0}, {":=", 0}, {":=", 0}, {",", 0},  {"(", -1},
};

}  // namespace varnel
