// The listing of a PROGRAM: its elements turned back into infix source
// between braces, with a marker after one element if asked.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "script/value_cell.h"

namespace varnel {

class ProgramContext;

inline constexpr char LISTING_MARKER = '\xFF';

// The listing of program. mark is the element position (from 1) after whose
// text the marker byte 255 goes, or 0.
std::optional<std::string> ListProgram(Handle program, int mark, ProgramContext& context);

// A string in the program may hold the byte the marker is made of, so
// whoever points at the marked element asks for the marker's offset instead
// of searching for the byte.
struct MarkedListing {
  std::string text;
  // Offset of the marker byte in text; text.size() when no element was marked.
  std::size_t markerAt = 0;
};

// ListProgram with the marker's offset; fails exactly when ListProgram does.
std::optional<MarkedListing> ListProgramMarked(Handle program, int mark, ProgramContext& context);

}  // namespace varnel
