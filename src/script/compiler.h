// Turning program text into a compiled program: a PROGRAM cell whose list
// holds the program's elements in postfix order.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/value_cell.h"

namespace varnel {

class ProgramContext;

// Normalises text into context.source: outside double quotes white space,
// control characters and bytes 128..255 vanish and letters fold to lower
// case. False when the quotes are unbalanced.
bool PrepareSource(ProgramContext& context, std::string_view text);

// The next token at context.position, a new cell, or NO_CELL at the end of
// the text, at a '}', or on an error (the document's state is set).
Handle NextToken(ProgramContext& context, bool& operandExpected);

// Reads a number at context.position: 1 long, 2 double, 32 none.
int ScanNumber(ProgramContext& context, double& value);

// The compiled program with one reference for the caller, or NO_CELL with
// the document's state set. An empty text compiles to an empty program.
Handle CompileProgram(ProgramContext& context, std::string_view text);

}  // namespace varnel
