// The evaluation stacks of all nested evaluations, taken last-in first-out
// from chunks that are kept for reuse, so an evaluation allocates nothing
// once the chunks exist and a frame never moves while handlers hold it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "script/value_cell.h"

namespace varnel {

class EvaluationStackArena {
 public:
  struct Mark {
    std::size_t chunk;
    std::size_t used;
  };

  // A frame of at least size handles; give the mark back to Restore.
  Handle* Acquire(std::size_t size, Mark& mark) {
    mark = Mark{current_, used_};
    if (current_ < chunks_.size() && chunks_[current_].size - used_ >= size) {
      Handle* frame = chunks_[current_].handles.get() + used_;
      used_ += size;
      return frame;
    }
    return AcquireFromNextChunk(size);
  }

  void Restore(const Mark& mark) {
    current_ = mark.chunk;
    used_ = mark.used;
  }

 private:
  struct Chunk {
    std::unique_ptr<Handle[]> handles;
    std::size_t size;
  };
  static constexpr std::size_t CHUNK_HANDLES = 64 * 1024;

  Handle* AcquireFromNextChunk(std::size_t size);

  std::vector<Chunk> chunks_;
  std::size_t current_ = 0;
  std::size_t used_ = 0;
};

// The stacks of the one interpreter thread.
extern EvaluationStackArena g_evaluationStacks;

}  // namespace varnel
