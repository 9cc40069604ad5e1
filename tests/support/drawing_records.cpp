/*
 * Walks a drawing list from the first record to the last and writes each into one stream; the
 * opcode decides how the record's 32-bit value is unpacked.
 */
#include "support/drawing_records.h"

#include <bit>
#include <sstream>

namespace varnel::testing {

namespace {

void DescribeRecord(std::ostringstream& out, const DrawingList& list, std::size_t i) {
  const std::uint32_t value = list.Value(i);
  switch (list.Opcode(i)) {
    case OP_MOVE:
    case OP_LINE:
      out << (list.Opcode(i) == OP_MOVE ? "M " : "L ") << DrawingList::PointX(value) << ','
          << DrawingList::PointY(value);
      return;
    case OP_TEXT:
    case OP_FONTFACE:
      out << (list.Opcode(i) == OP_TEXT ? "T '" : "F '") << list.Text(i) << '\'';
      return;
    case OP_FONTSIZE:
      // The size sits in the low 16 bits and the style in the high 16: 0x00010010 gives "S 16/1".
      out << "S " << (value & 0xFFFF) << '/' << (value >> 16);
      return;
    case OP_BKCOLOR:
    case OP_COLOR:
      // Red is the lowest byte, so 0x0000FF under OP_COLOR gives "C 255,0,0".
      out << (list.Opcode(i) == OP_BKCOLOR ? "B " : "C ") << (value & 0xFF) << ','
          << (value >> 8 & 0xFF) << ',' << (value >> 16 & 0xFF);
      return;
    case OP_PENWIDTH:
      // The value holds the bits of a float, so it is reinterpreted, not converted: 0x40000000
      // gives "P 2".
      out << "P " << std::bit_cast<float>(value);
      return;
    default:
      out << '?' << static_cast<int>(list.Opcode(i)) << ':' << value;
  }
}

}  // namespace

std::string DescribeRecords(const DrawingList& list) {
  std::ostringstream out;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    if (i > 0) out << "; ";
    DescribeRecord(out, list, i);
  }
  return out.str();
}

}  // namespace varnel::testing
