// Compiling program text: a PROGRAM cell whose list holds the program's
// elements in postfix order.
#pragma once

#include <string_view>

#include "script/value_cell.h"

namespace varnel {

class ProgramContext;

// The compiled program with one reference for the caller, or NO_CELL with
// the document's state set. An empty text compiles to an empty program.
Handle CompileProgram(ProgramContext& context, std::string_view text);

}  // namespace varnel
