// The evaluation stacks of all nested evaluations, taken last-in first-out
// from a few chunks of reserved memory: an evaluation allocates nothing in
// the common case, and a frame never moves while handlers hold it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "script/value_cell.h"

namespace varnel {

class EvaluationStackArena {
 public:
  // Handles of the first chunk; each further chunk is twice the one before
  // (or the frame it is made for, when larger), so a run takes only about
  // what its deepest nesting needs, and a few chunks serve any depth.
  static constexpr std::size_t FIRST_CHUNK = std::size_t{1} << 16;
  // Doubling from the first chunk, more would pass any address space.
  static constexpr std::size_t MAX_CHUNKS = 48;

  // Where the next frame went. The frame that opened a chunk is given one
  // of the arena's own opening marks instead, which no frame ever lies in:
  // giving it back also steps back to the chunk before.
  using Mark = Handle*;

  // The whole state, to come back to after a run that was broken off
  // without giving its marks back.
  struct Position {
    Handle* next;
    std::size_t chunksInUse;
  };

  EvaluationStackArena() = default;
  EvaluationStackArena(const EvaluationStackArena&) = delete;
  EvaluationStackArena& operator=(const EvaluationStackArena&) = delete;
  ~EvaluationStackArena();

  // A frame of size handles, or null when no memory can be had for it; give
  // the mark back to Restore.
  Handle* Acquire(std::size_t size, Mark& mark) {
    if (!HasRoom(size)) return AcquireInNextChunk(size, mark);
    mark = next_;
    Handle* frame = next_;
    next_ += size;
    return frame;
  }

  // Whether a frame of size handles fits where frames go now.
  bool HasRoom(std::size_t size) const { return size <= static_cast<std::size_t>(end_ - next_); }

  void Restore(Mark mark) {
    const std::uintptr_t opening =
        reinterpret_cast<std::uintptr_t>(mark) - reinterpret_cast<std::uintptr_t>(openings_.data());
    if (opening < sizeof openings_) {
      LeaveChunk(opening / sizeof(Handle));
      return;
    }
    next_ = mark;
  }

  Position Now() const { return Position{next_, chunksInUse_}; }
  void ReturnTo(const Position& position);

  // Handles of all chunks made so far.
  std::size_t ReservedHandles() const;

 private:
  struct Chunk {
    Handle* begin;
    std::size_t size;
    Handle* returnTo;  // where frames went in the chunk before, when this one opened
  };

  Handle* AcquireInNextChunk(std::size_t size, Mark& mark);
  void LeaveChunk(std::size_t chunk);
  void UseChunks(std::size_t count);

  std::array<Chunk, MAX_CHUNKS> chunks_{};
  std::size_t chunkCount_ = 0;
  std::size_t chunksInUse_ = 0;  // frames go in chunk chunksInUse_ - 1
  Handle* next_ = nullptr;
  Handle* end_ = nullptr;
  // Only their addresses are used, as the opening marks of the chunks.
  std::array<Handle, MAX_CHUNKS> openings_{};
};

// The stacks of the one interpreter thread.
extern EvaluationStackArena g_evaluationStacks;

}  // namespace varnel
