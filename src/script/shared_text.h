// Long texts share their tails. A text that ends where another one ends is
// that text's tail: it needs no copy of its own, only a pointer into the same
// buffer. Programs take long texts apart by cutting off the front again and
// again (STRMID(s, p + 1, STRLEN(s))); with shared tails each cut costs the
// part cut off, not the whole rest, and the length of a shared text is known
// without counting.
//
// A shared text's buffer belongs to all cells that use it and goes with the
// last of them. Such cells carry CELL_SHARED_TEXT in their spare bits; every
// other string cell owns its text alone. Readers of a text see no difference.
#pragma once

#include <cstddef>
#include <cstdint>

#include "script/value_cell.h"

namespace varnel {

inline constexpr std::uint16_t CELL_SHARED_TEXT = 1;

// The length of a string cell's text, if it is known without counting.
bool KnownTextLength(Handle h, std::size_t& length);

// The length of a string cell's text. A long text that was counted is
// remembered as shared, so it is counted once however often it is asked for.
std::size_t TextLength(Handle h);

// A new string cell holding the text of string cell source from offset on;
// length is the whole length of source's text, offset at most that. A long
// tail shares source's buffer; a short one, or one that would keep a much
// larger buffer alive, is copied.
Handle NewTextTail(Handle source, std::size_t offset, std::size_t length);

// For the pool: a cell marked CELL_SHARED_TEXT is freed.
void ReleaseSharedText(Handle h);
// For the pool's sweep: frees every shared buffer at once.
void FreeAllSharedTexts();

}  // namespace varnel
