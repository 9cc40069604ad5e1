// Drawing lists as tests compare them: one short text per record, "M x,y"
// a move, "L x,y" a line, "T 'text'", "F 'face'", "S size/style",
// "B r,g,b" and "C r,g,b" the colours, "P width" the pen width, and
// "?opcode:value" anything else; records are separated by "; ".
#pragma once

#include <string>

#include "views/drawing_list.h"

namespace varnel::testing {

std::string DescribeRecords(const DrawingList& list);

}  // namespace varnel::testing
