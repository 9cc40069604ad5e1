// Texts built by appending to a variable grow in place. "s := s + t" copies
// all of s for every t when each sum is a new text, so building a text of n
// characters would cost n * n / 2 copies; a text whose cell nobody but the
// variable holds may instead take t at its end, in a buffer that doubles as
// it fills, and building it costs about 2 n.
//
// Such cells carry CELL_GROWING_TEXT in their spare bits. Their buffer keeps
// the text's length and room before the text itself, so the cell's text
// pointer is the same NUL-terminated text every reader expects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/value_cell.h"

namespace varnel {

inline constexpr std::uint16_t CELL_GROWING_TEXT = 2;

// Appends added to the text of string cell h in place. The caller makes sure
// nothing else sees h's text change. False, with h untouched, when h's text
// is a shared tail, the whole would pass the longest text a value may hold
// or the memory budget has no room for it: the plain sum then decides.
bool AppendInPlace(Handle h, std::string_view added);

// The length of a growing text's cell, known without counting.
bool GrowingTextLength(Handle h, std::size_t& length);

// Stops h's text from growing, for a text handed over to be shared: the
// start of its block, which the new owner deletes with delete[], and the
// block's size, which the memory budget counts until then. The cell's text
// pointer stays as it is.
char* StopGrowing(Handle h, std::size_t& blockBytes);

// For the pool: frees a growing text's buffer.
void FreeGrowingText(ValueCell& cell);

}  // namespace varnel
