#include "views/drawing_list.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "script/memory_budget.h"

namespace varnel {

namespace {

template <typename Item>
std::size_t GrownCapacity(const std::vector<Item>& items, std::size_t capacity) {
  return items.capacity() < capacity ? std::max(capacity, 2 * items.capacity()) : items.capacity();
}

// Takes room for capacity items, counted against the memory budget before
// it is taken; the bytes counted.
template <typename Item>
std::size_t ReserveCounted(std::vector<Item>& items, std::size_t capacity) {
  if (items.capacity() >= capacity) return 0;
  const std::size_t bytes = (capacity - items.capacity()) * sizeof(Item);
  Budget().Reserve(bytes);
  try {
    items.reserve(capacity);
  } catch (...) {
    Budget().Release(bytes);
    throw;
  }
  return bytes;
}

// The most bytes a text's length takes in the pool, seven bits a byte.
constexpr std::size_t MAX_LENGTH_BYTES = 10;

}  // namespace

DrawingList::~DrawingList() { Budget().Release(counted_); }

DrawingList::DrawingList(DrawingList&& other) noexcept
    : opcodes_(std::move(other.opcodes_)),
      values_(std::move(other.values_)),
      textPool_(std::move(other.textPool_)),
      capacity_(std::exchange(other.capacity_, 0)),
      counted_(std::exchange(other.counted_, 0)) {}

DrawingList& DrawingList::operator=(DrawingList&& other) noexcept {
  if (this != &other) {
    Reset();
    opcodes_ = std::move(other.opcodes_);
    values_ = std::move(other.values_);
    textPool_ = std::move(other.textPool_);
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
  counted_ += ReserveCounted(opcodes_, GrownCapacity(opcodes_, capacity));
  counted_ += ReserveCounted(values_, GrownCapacity(values_, capacity));
  capacity_ = capacity;
}

void DrawingList::Append(std::uint8_t opcode, std::uint32_t value) {
  if (opcodes_.size() == capacity_) Grow();
  opcodes_.push_back(opcode);
  values_.push_back(value);
}

// The pool is counted against the memory budget as it takes more room.
void DrawingList::ReservePool(std::size_t capacity) {
  if (textPool_.capacity() >= capacity) return;
  const std::size_t bytes = capacity - textPool_.capacity();
  Budget().Reserve(bytes);
  try {
    textPool_.reserve(capacity);
  } catch (...) {
    Budget().Release(bytes);
    throw;
  }
  counted_ += bytes;
}

// A record's value holds where its text starts, so the pool ends at 4 GiB.
void DrawingList::AppendText(std::uint8_t opcode, std::string_view text) {
  const std::size_t before = textPool_.size();
  try {
    const std::size_t wanted = before + 1 + text.size() + MAX_LENGTH_BYTES;
    if (wanted > textPool_.capacity()) ReservePool(std::max(wanted, 2 * textPool_.capacity()));
    if (textPool_.empty()) textPool_.push_back('\0');
    std::size_t at = 0;
    if (!text.empty()) {
      at = textPool_.size();
      if (at + text.size() + MAX_LENGTH_BYTES > std::numeric_limits<std::uint32_t>::max()) {
        throw std::bad_alloc();
      }
      for (std::size_t length = text.size();; length >>= 7) {
        const auto low = static_cast<char>(length & 0x7F);
        if (length < 0x80) {
          textPool_.push_back(low);
          break;
        }
        textPool_.push_back(static_cast<char>(low | 0x80));
      }
      textPool_.append(text);
    }
    Append(opcode, static_cast<std::uint32_t>(at));
  } catch (...) {
    textPool_.resize(before);
    throw;
  }
}

// The length is read within the pool whatever the value: a value of a
// record's own gives some bytes of the pool, never a read outside it.
std::string_view DrawingList::Text(std::size_t i) const {
  if (!HasText(i)) return {};
  std::size_t at = values_[i];
  std::uint64_t length = 0;
  for (int shift = 0; at < textPool_.size() && shift < 64; shift += 7) {
    const auto byte = static_cast<unsigned char>(textPool_[at++]);
    length |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) break;
  }
  return std::string_view(textPool_).substr(at, static_cast<std::size_t>(length));
}

void DrawingList::Reserve(std::size_t records, std::size_t textBytes) {
  const std::size_t capacity = (opcodes_.size() + records + BLOCK - 1) / BLOCK * BLOCK;
  counted_ += ReserveCounted(opcodes_, capacity);
  counted_ += ReserveCounted(values_, capacity);
  ReservePool(textPool_.size() + textBytes + 1);
}

// A short pool lives inside the string itself, on no heap.
std::size_t DrawingList::Bytes() const {
  const std::size_t inPlace = std::string().capacity();
  const std::size_t pool = textPool_.capacity() > inPlace ? textPool_.capacity() + 1 : 0;
  return opcodes_.capacity() + values_.capacity() * sizeof(std::uint32_t) + pool;
}

void DrawingList::Reset() {
  Budget().Release(counted_);
  counted_ = 0;
  std::vector<std::uint8_t>().swap(opcodes_);
  std::vector<std::uint32_t>().swap(values_);
  std::string().swap(textPool_);
  capacity_ = 0;
}

}  // namespace varnel
