#include "views/drawing_list.h"

#include <algorithm>

namespace varnel {

// The room counted grows a block at a time; the vectors beneath grow
// geometrically, so a million records are appended in linear time.
void DrawingList::Grow() {
  capacity_ += BLOCK;
  if (opcodes_.capacity() < capacity_) {
    const std::size_t room = std::max(capacity_, 2 * opcodes_.capacity());
    opcodes_.reserve(room);
    values_.reserve(room);
  }
}

void DrawingList::Append(std::uint8_t opcode, std::uint32_t value) {
  if (opcodes_.size() == capacity_) Grow();
  opcodes_.push_back(opcode);
  values_.push_back(value);
}

void DrawingList::AppendText(std::uint8_t opcode, std::string_view text) {
  texts_.emplace_back(text);
  Append(opcode, static_cast<std::uint32_t>(texts_.size() - 1));
}

void DrawingList::Reset() {
  std::vector<std::uint8_t>().swap(opcodes_);
  std::vector<std::uint32_t>().swap(values_);
  std::vector<std::string>().swap(texts_);
  capacity_ = 0;
}

}  // namespace varnel
