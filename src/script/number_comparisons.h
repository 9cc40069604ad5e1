// Number comparisons: "y cmp z" of a variable with a variable or a number
// literal decided as a truth, one function for each comparison row and
// each kind of z, chosen once for a loop's condition. Each decides what
// VariableComparison decides, or declines where it does.
#pragma once

#include <cstdint>

#include "script/combined_steps.h"

namespace varnel {

// Whether the comparison block whose list is words holds: 1 or 0, or -1
// when its operands are not both numbers. values is the variable table's
// data.
using NumberComparison = int (*)(std::uint32_t* words, const Handle* values);

// The comparison for a block "y z cmp" (see ProgramList for its words): the
// row of its third element, z a variable or a number literal as its second
// element's code says.
NumberComparison NumberComparisonFor(std::uint32_t* words);

}  // namespace varnel
