// The stored form of a graphics window's drawing list, as its window's
// contents file holds it. All integers are little-endian:
//
//   4 bytes      the record count N
//   N bytes      the opcode of each record, in record order
//   4 x N bytes  the value of each record; 0 for text and face records
//   then, for each text or face record in order, a 16-bit length L and the
//   L bytes of its text (texts are cut to 65535 bytes)
//
// The clip window is not stored: a restored picture is scaled as a part of
// the default one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "views/drawing_list.h"

namespace varnel {

inline constexpr std::size_t MAX_STORED_TEXT = 0xFFFF;

std::string EncodeDrawing(const DrawingList& list);

// Appends the records bytes hold to list. A file is not trusted: the
// records are taken up to the first one that is not whole in the file (a
// count beyond the file's size, a text running past its end) or that no
// drawing could have made (an unknown opcode, a pen width outside 0..100, a
// font size outside 1..320 points, a face without its size). Nothing is
// allocated for records the file does not hold: at most (size - 4) / 5 of
// them.
void DecodeDrawing(std::string_view bytes, DrawingList& list);

}  // namespace varnel
