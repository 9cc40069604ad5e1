// The listing of a PROGRAM together with where its marker went. A string in
// the program may hold the byte the marker is made of, so whoever points at
// the marked element asks for its offset instead of searching for the byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "script/value_cell.h"

namespace varnel {

class ProgramContext;

struct MarkedListing {
  std::string text;
  // Offset of the marker byte in text; text.size() when no element was marked.
  std::size_t markerAt = 0;
};

// ListProgram with the marker's offset; fails exactly when ListProgram does.
std::optional<MarkedListing> ListProgramMarked(Handle program, int mark, ProgramContext& context);

}  // namespace varnel
