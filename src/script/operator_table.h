// ORDER OP, ORDER BUILTIN: operator texts with their precedence. Rows 0 to
// 16 have the index and the text of the builtin row of the same operator
// (builtin_list.h), which the checks below hold to; the tokenizer takes the
// first row whose text starts at the scan position, so the order decides
// matching (">=" before ">", "-" before "--").
#pragma once

#include <cstdint>
#include <string_view>

#include "script/builtin_table.h"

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

static_assert(OP_NEGATE == BUILTIN_NEGATE);
static_assert(OP_ASSIGN == BUILTIN_ASSIGN_VARIABLE);
static_assert(OP_SEQUENCE == BUILTIN_SEQUENCE);
static_assert(OP_ASSIGN_ELEMENT == BUILTIN_ASSIGN_ELEMENT);
static_assert(OP_DEFINE_FUNCTION == BUILTIN_DEFINE_FUNCTION);
static_assert(OP_DEFINE_FUNCTION + 1 == FIRST_NAMED_BUILTIN,
              "every builtin row before the named functions is an operator row");

constexpr bool OperatorRowsAreTheirBuiltinRows() {
  for (int row = 0; row < FIRST_NAMED_BUILTIN; ++row) {
    if (std::string_view(OPERATORS[row].name) != BUILTIN_NAMES[row]) return false;
  }
  return true;
}
static_assert(OperatorRowsAreTheirBuiltinRows(),
              "operator rows 0 to 16 have the text of the builtin row with their index");
static_assert(std::string_view(OPERATORS[OP_COMMA].name) == "," &&
                  std::string_view(OPERATORS[OP_LPAREN].name) == "(" &&
                  OP_LPAREN == OPERATOR_COUNT - 1,
              "the rows after the builtin ones are ',' and '(', the last row");

}  // namespace varnel
