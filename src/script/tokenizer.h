// Turning program text into tokens: the source is prepared once, then read
// a token at a time at the context's scan position.
#pragma once

#include <cstddef>
#include <string_view>

#include "script/value_cell.h"

namespace varnel {

class ProgramContext;

// Normalises text into context.source: outside double quotes white space,
// control characters and bytes 128..255 vanish and letters fold to lower
// case. False when the quotes are unbalanced.
bool PrepareSource(ProgramContext& context, std::string_view text);

// The line of text, counted from 1, that holds the character PrepareSource
// kept at position of its prepared source; for a position at or past the
// end, the line of the last character kept.
int SourceLineAt(std::string_view text, std::size_t position);

// The next token at context.position, a new cell, or NO_CELL at the end of
// the text, at a '}', or on an error (the document's state is set).
Handle NextToken(ProgramContext& context, bool& operandExpected);

// Reads a number at context.position: 1 long, 2 double, 32 none.
int ScanNumber(ProgramContext& context, double& value);

}  // namespace varnel
