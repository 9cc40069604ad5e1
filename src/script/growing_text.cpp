#include "script/growing_text.h"

#include <cstring>
#include <new>

#include "script/cell_pool.h"
#include "script/memory_budget.h"
#include "script/script_limits.h"
#include "script/shared_text.h"

namespace varnel {

namespace {

// Stands in front of the text in the same new[] block.
struct Room {
  std::size_t length;    // of the text
  std::size_t capacity;  // characters the block holds, without the NUL
};

constexpr std::size_t ROOM_BYTES = sizeof(Room);

// Small texts start with room for this many characters.
constexpr std::size_t FIRST_CAPACITY = 32;

char* BlockOf(char* text) { return text - ROOM_BYTES; }

Room RoomOf(const char* text) {
  Room room{};
  std::memcpy(&room, text - ROOM_BYTES, ROOM_BYTES);
  return room;
}

void SetRoom(char* text, Room room) { std::memcpy(text - ROOM_BYTES, &room, ROOM_BYTES); }

bool IsGrowing(const ValueCell& cell) { return (cell.spare & CELL_GROWING_TEXT) != 0; }

std::size_t BlockBytes(std::size_t capacity) { return ROOM_BYTES + capacity + 1; }

// A block of capacity characters, counted against the memory budget;
// nullptr when the budget has no room for it.
char* TryNewBlock(std::size_t capacity) {
  if (!Budget().TryReserve(BlockBytes(capacity))) return nullptr;
  try {
    return new char[BlockBytes(capacity)];
  } catch (const std::bad_alloc&) {
    Budget().Release(BlockBytes(capacity));
    return nullptr;
  }
}

// A block with the text's first length characters and room for capacity.
// Twice what is needed may be more than the process can have where a plain
// sum would still fit: then only what is needed is asked for. nullptr when
// even that cannot be had.
char* NewGrowingBlock(const char* text, std::size_t length, std::size_t capacity,
                      std::size_t needed) {
  char* block = TryNewBlock(capacity);
  if (block == nullptr) {
    capacity = needed;
    block = TryNewBlock(capacity);
    if (block == nullptr) return nullptr;
  }
  char* grown = block + ROOM_BYTES;
  std::memcpy(grown, text, length);
  SetRoom(grown, Room{length, capacity});
  return grown;
}

// Gives back a growing text's block or a plain text, as counted.
void FreeText(char* text, bool growing) {
  if (growing) {
    Budget().Release(BlockBytes(RoomOf(text).capacity));
    delete[] BlockOf(text);
  } else {
    Budget().Release(std::strlen(text) + 1);
    delete[] text;
  }
}

std::size_t GrownCapacity(std::size_t needed) {
  std::size_t capacity = FIRST_CAPACITY;
  while (capacity < needed) capacity *= 2;
  return capacity;
}

}  // namespace

bool AppendInPlace(Handle h, std::string_view added) {
  ValueCell& cell = CellOf(h);
  if ((cell.spare & CELL_SHARED_TEXT) != 0) return false;
  const bool growing = IsGrowing(cell);
  Room room = growing ? RoomOf(cell.text) : Room{std::strlen(cell.text), 0};
  const std::size_t needed = room.length + added.size();
  if (needed > Limits().maxTextLength) return false;
  if (needed > room.capacity) {
    char* grown = NewGrowingBlock(cell.text, room.length, GrownCapacity(needed), needed);
    if (grown == nullptr) return false;
    FreeText(cell.text, growing);
    cell.text = grown;
    cell.spare |= CELL_GROWING_TEXT;
    room = RoomOf(grown);
  }
  std::memcpy(cell.text + room.length, added.data(), added.size());
  cell.text[needed] = '\0';
  room.length = needed;
  SetRoom(cell.text, room);
  return true;
}

bool GrowingTextLength(Handle h, std::size_t& length) {
  const ValueCell& cell = CellOf(h);
  if (!IsGrowing(cell)) return false;
  length = RoomOf(cell.text).length;
  return true;
}

char* StopGrowing(Handle h, std::size_t& blockBytes) {
  ValueCell& cell = CellOf(h);
  cell.spare &= static_cast<std::uint16_t>(~CELL_GROWING_TEXT);
  blockBytes = BlockBytes(RoomOf(cell.text).capacity);
  return BlockOf(cell.text);
}

void FreeGrowingText(ValueCell& cell) {
  FreeText(cell.text, true);
  cell.spare = 0;
}

}  // namespace varnel
