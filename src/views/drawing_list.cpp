#include "views/drawing_list.h"

#include <algorithm>

namespace varnel {

namespace {

template <typename Item>
void Reserve(std::vector<Item>& items, std::size_t capacity) {
  if (items.capacity() < capacity) items.reserve(std::max(capacity, 2 * items.capacity()));
}

}  // namespace

// The room counted grows a block at a time; the vectors beneath grow
// geometrically, so a million records are appended in linear time. The room
// is counted only once both vectors have it: a list that cannot grow stays
// as it was, and every record has its opcode and its value.
void DrawingList::Grow() {
  const std::size_t capacity = capacity_ + BLOCK;
  Reserve(opcodes_, capacity);
  Reserve(values_, capacity);
  capacity_ = capacity;
}

void DrawingList::Append(std::uint8_t opcode, std::uint32_t value) {
  if (opcodes_.size() == capacity_) Grow();
  opcodes_.push_back(opcode);
  values_.push_back(value);
}

void DrawingList::AppendText(std::uint8_t opcode, std::string_view text) {
  texts_.emplace_back(text);
  try {
    Append(opcode, static_cast<std::uint32_t>(texts_.size() - 1));
  } catch (...) {
    texts_.pop_back();
    throw;
  }
}

void DrawingList::Reset() {
  std::vector<std::uint8_t>().swap(opcodes_);
  std::vector<std::uint32_t>().swap(values_);
  std::vector<std::string>().swap(texts_);
  capacity_ = 0;
}

}  // namespace varnel
