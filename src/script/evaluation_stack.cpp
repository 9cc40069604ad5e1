#include "script/evaluation_stack.h"

#include <algorithm>

namespace varnel {

EvaluationStackArena g_evaluationStacks;

Handle* EvaluationStackArena::AcquireFromNextChunk(std::size_t size) {
  // The first chunk starts empty (current_ == 0, no chunks): use slot 0.
  const std::size_t next = chunks_.empty() ? 0 : current_ + 1;
  if (next == chunks_.size()) {
    chunks_.push_back(Chunk{nullptr, 0});
  }
  Chunk& chunk = chunks_[next];
  if (chunk.size < size) {
    // Chunks above the current one hold no live frame and may be replaced.
    chunk.size = std::max(size, CHUNK_HANDLES);
    chunk.handles = std::make_unique<Handle[]>(chunk.size);
  }
  current_ = next;
  used_ = size;
  return chunk.handles.get();
}

}  // namespace varnel
