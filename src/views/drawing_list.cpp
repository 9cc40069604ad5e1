#include "views/drawing_list.h"

#include <algorithm>
#include <utility>

#include "script/memory_budget.h"

namespace varnel {

namespace {

template <typename Item>
std::size_t GrownCapacity(const std::vector<Item>& items, std::size_t capacity) {
  return items.capacity() < capacity ? std::max(capacity, 2 * items.capacity()) : items.capacity();
}

template <typename Item>
std::size_t GrowthBytes(const std::vector<Item>& items, std::size_t capacity) {
  return (GrownCapacity(items, capacity) - items.capacity()) * sizeof(Item);
}

}  // namespace

DrawingList::~DrawingList() { Budget().Release(counted_); }

DrawingList::DrawingList(DrawingList&& other) noexcept
    : opcodes_(std::move(other.opcodes_)),
      values_(std::move(other.values_)),
      texts_(std::move(other.texts_)),
      capacity_(std::exchange(other.capacity_, 0)),
      counted_(std::exchange(other.counted_, 0)) {}

DrawingList& DrawingList::operator=(DrawingList&& other) noexcept {
  if (this != &other) {
    Reset();
    opcodes_ = std::move(other.opcodes_);
    values_ = std::move(other.values_);
    texts_ = std::move(other.texts_);
    capacity_ = std::exchange(other.capacity_, 0);
    counted_ = std::exchange(other.counted_, 0);
  }
  return *this;
}

// The room counted grows a block at a time; the vectors beneath grow
// geometrically, so a million records are appended in linear time. The room
// is counted only once both vectors have it: a list that cannot grow stays
// as it was, and every record has its opcode and its value. Growth past the
// memory budget fails as an allocation does.
void DrawingList::Grow() {
  const std::size_t capacity = capacity_ + BLOCK;
  const std::size_t bytes = GrowthBytes(opcodes_, capacity) + GrowthBytes(values_, capacity);
  Budget().Reserve(bytes);
  try {
    opcodes_.reserve(GrownCapacity(opcodes_, capacity));
    values_.reserve(GrownCapacity(values_, capacity));
  } catch (...) {
    Budget().Release(bytes);
    throw;
  }
  counted_ += bytes;
  capacity_ = capacity;
}

void DrawingList::Append(std::uint8_t opcode, std::uint32_t value) {
  if (opcodes_.size() == capacity_) Grow();
  opcodes_.push_back(opcode);
  values_.push_back(value);
}

// A text's copy is counted with the text.
void DrawingList::AppendText(std::uint8_t opcode, std::string_view text) {
  const std::size_t bytes = sizeof(std::string) + text.size();
  Budget().Reserve(bytes);
  try {
    texts_.emplace_back(text);
  } catch (...) {
    Budget().Release(bytes);
    throw;
  }
  counted_ += bytes;
  try {
    Append(opcode, static_cast<std::uint32_t>(texts_.size() - 1));
  } catch (...) {
    texts_.pop_back();
    Budget().Release(bytes);
    counted_ -= bytes;
    throw;
  }
}

void DrawingList::Reset() {
  Budget().Release(counted_);
  counted_ = 0;
  std::vector<std::uint8_t>().swap(opcodes_);
  std::vector<std::uint32_t>().swap(values_);
  std::vector<std::string>().swap(texts_);
  capacity_ = 0;
}

}  // namespace varnel
