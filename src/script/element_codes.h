// What the evaluator does with each element of a list: the code every
// element is decoded to once, when its list is made, including the combined
// steps the evaluator takes over runs of elements.
#pragma once

#include <cstddef>
#include <cstdint>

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

// Elements of the run "y z cmp {a} {b} IF" that a CHOICE_ON_COMPARISON
// starts; its blocks are the run's elements 3 and 4.
inline constexpr std::uint32_t CHOICE_RUN_LENGTH = 6;

}  // namespace varnel
