// What the evaluator does with each element of a list, decoded once when the
// list is made (element cells never change kind after compiling), and the
// runs of elements it takes in one step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "script/value_cell.h"

namespace varnel {

// ORDER ElementCode: made from element_list.h, as is the evaluator's table
// of labels.
enum class ElementCode : std::uint32_t {
#define VARNEL_ELEMENT(id, label) id,
#include "script/element_list.h"
#undef VARNEL_ELEMENT
};

inline constexpr std::size_t ELEMENT_CODE_COUNT = [] {
  std::size_t count = 0;
#define VARNEL_ELEMENT(id, label) ++count;
#include "script/element_list.h"
#undef VARNEL_ELEMENT
  return count;
}();

// Writes two words per element: its code and its operand (a table index or
// a builtin row).
void DecodeElements(const Handle* elements, std::uint32_t count, std::uint32_t* decoded);

// Whether lists made from now on mark runs taken in one step; tests turn it
// off to check each run against its elements one by one.
extern bool g_combineSteps;

}  // namespace varnel
