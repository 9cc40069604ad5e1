// Making a PROGRAM cell from its elements. Element cells never change kind
// after compiling, so each element is decoded once, here, for the evaluator:
// its code and its operand follow the handles in the list (see ProgramList),
// with the runs of elements the evaluator takes as combined steps marked.
#pragma once

#include <cstdint>

#include "script/value_cell.h"

namespace varnel {

// A new PROGRAM holding the elements in order; takes their references.
// sourcePositions (count of them, or null for none) say where each element
// starts in the prepared source of compile number compileSerial.
Handle NewProgram(const Handle* elements, std::uint32_t count,
                  const std::uint32_t* sourcePositions = nullptr, std::uint32_t compileSerial = 0);

// Whether lists made from now on mark combined steps, and whether loops run
// their passes inside one evaluation; tests turn it off to check each
// combined step against its elements one by one.
extern bool g_combineSteps;

}  // namespace varnel
