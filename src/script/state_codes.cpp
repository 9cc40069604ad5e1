#include "script/state_codes.h"

#include <array>

namespace varnel {

namespace {

// Indexed by state code; the help pages are numbered after the same codes.
constexpr std::array<const char*, 27> STATE_TEXTS = {
    "No error",
    "Operand expected",
    "Operator expected",
    "Not enough memory",
    "Too many operators/beginning parentheses",
    "Too many ending parentheses",
    "No end apostrophe",
    "Invalid number of arguments",
    "Invalid text input",
    "Invalid use of ','",
    "Invalid type",
    "Invalid use of an operator ( , ; )",
    "Not implemented",
    "Can modify only variables and user defined functions",
    "In function definitions arguments should be local variables",
    "Unexpected '}' has been found",
    "Too many '{'",
    "Function not defined",
    "Program abort",
    "User stopped execution",
    "Cannot give a PROGRAM type value to the parents variable",
    "Do not use a PROGRAM type value from the parents variable",
    "Only one format specifier is allowed",
    "Invalid format specifier",
    "Invalid mathematical expression encountered",
    "Use the ClipWindow function before drawing to the screen",
    "Invalid ClipWindow size",
};

}  // namespace

const char* StateText(int state) {
  if (state < 0 || static_cast<std::size_t>(state) >= STATE_TEXTS.size()) return "General error";
  return STATE_TEXTS[static_cast<std::size_t>(state)];
}

}  // namespace varnel
