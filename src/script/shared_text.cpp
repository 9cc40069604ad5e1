#include "script/shared_text.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

#include "script/cell_pool.h"
#include "script/growing_text.h"
#include "script/memory_budget.h"

namespace varnel {

namespace {

// Tails shorter than this are copied: sharing them saves nothing worth the
// bookkeeping.
constexpr std::size_t MIN_SHARED_TAIL = 4096;
// A tail is copied, too, once the buffer is this many times longer than the
// tail, so a short text never keeps a huge one alive; the copies then add up
// to a fraction of the text, not a multiple.
constexpr std::size_t MAX_BUFFER_TO_TAIL = 8;

struct SharedBuffer {
  char* base;           // the new[] block: text and terminating NUL
  std::size_t size;     // length of the text that fills it
  std::size_t counted;  // bytes the memory budget counts for the block
  std::uint32_t users;
};

struct SharedCell {
  SharedBuffer* buffer = nullptr;
  std::size_t length = 0;  // of this cell's text, a tail of the buffer's
};

// The cells marked shared, by handle.
std::unordered_map<Handle, SharedCell>& SharedCells() {
  static std::unordered_map<Handle, SharedCell> cells;
  return cells;
}

bool IsShared(Handle h) { return (CellOf(h).spare & CELL_SHARED_TEXT) != 0; }

void MarkShared(Handle h, SharedBuffer* buffer, std::size_t length) {
  CellOf(h).spare |= CELL_SHARED_TEXT;
  SharedCells()[h] = SharedCell{buffer, length};
  ++buffer->users;
}

// A cell that owns its text alone hands it over to a shared buffer.
SharedBuffer* BufferOf(Handle h, std::size_t length) {
  if (IsShared(h)) return SharedCells()[h].buffer;
  const bool growing = (CellOf(h).spare & CELL_GROWING_TEXT) != 0;
  std::size_t counted = length + 1;
  char* base = growing ? StopGrowing(h, counted) : CellOf(h).text;
  auto* buffer = new SharedBuffer{base, length, counted, 0};
  MarkShared(h, buffer, length);
  return buffer;
}

void FreeBuffer(SharedBuffer* buffer) {
  Budget().Release(buffer->counted);
  delete[] buffer->base;
  delete buffer;
}

}  // namespace

bool KnownTextLength(Handle h, std::size_t& length) {
  if (GrowingTextLength(h, length)) return true;
  if (!IsShared(h)) return false;
  length = SharedCells()[h].length;
  return true;
}

std::size_t TextLength(Handle h) {
  std::size_t length = 0;
  if (KnownTextLength(h, length)) return length;
  length = std::strlen(CellOf(h).text);
  if (length >= MIN_SHARED_TAIL) BufferOf(h, length);
  return length;
}

Handle NewTextTail(Handle source, std::size_t offset, std::size_t length) {
  char* tail = CellOf(source).text + offset;
  const std::size_t tailLength = length - offset;
  const std::size_t bufferSize = IsShared(source) ? SharedCells()[source].buffer->size : length;
  if (tailLength < MIN_SHARED_TAIL || bufferSize / MAX_BUFFER_TO_TAIL > tailLength) {
    return NewString(std::string_view(tail, tailLength));
  }
  SharedBuffer* buffer = BufferOf(source, length);
  const Handle h = Pool().Alloc();
  ValueCell& cell = CellOf(h);
  cell.type = TYPE_STRING;
  cell.text = tail;
  MarkShared(h, buffer, tailLength);
  return h;
}

void ReleaseSharedText(Handle h) {
  const auto entry = SharedCells().find(h);
  if (entry == SharedCells().end()) return;
  SharedBuffer* buffer = entry->second.buffer;
  SharedCells().erase(entry);
  if (--buffer->users == 0) FreeBuffer(buffer);
}

void FreeAllSharedTexts() {
  for (auto& [handle, entry] : SharedCells()) {
    if (--entry.buffer->users == 0) FreeBuffer(entry.buffer);
  }
  SharedCells().clear();
}

}  // namespace varnel
