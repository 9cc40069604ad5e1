#include "script/evaluation_stack.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace varnel {

EvaluationStackArena g_evaluationStacks;

namespace {

// Pages are committed by the system only as frames reach them.
Handle* MapChunk(std::size_t size) {
  if (size > SIZE_MAX / sizeof(Handle)) return nullptr;
  void* region = mmap(nullptr, size * sizeof(Handle), PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return region == MAP_FAILED ? nullptr : static_cast<Handle*>(region);
}

void UnmapChunk(Handle* begin, std::size_t size) { munmap(begin, size * sizeof(Handle)); }

}  // namespace

EvaluationStackArena::~EvaluationStackArena() {
  for (std::size_t k = 0; k < chunkCount_; ++k) UnmapChunk(chunks_[k].begin, chunks_[k].size);
}

std::size_t EvaluationStackArena::ReservedHandles() const {
  std::size_t total = 0;
  for (std::size_t k = 0; k < chunkCount_; ++k) total += chunks_[k].size;
  return total;
}

// Chunks are used in order, and every chunk after the one in use is free:
// one too small for this frame is made anew.
Handle* EvaluationStackArena::AcquireInNextChunk(std::size_t size, Mark& mark) {
  mark = next_;
  const std::size_t k = chunksInUse_;
  if (k < chunkCount_ && chunks_[k].size < size) {
    for (std::size_t j = k; j < chunkCount_; ++j) UnmapChunk(chunks_[j].begin, chunks_[j].size);
    chunkCount_ = k;
  }
  if (k == chunkCount_) {
    if (k == MAX_CHUNKS) return nullptr;
    const std::size_t grown = k == 0 ? FIRST_CHUNK : 2 * chunks_[k - 1].size;
    const std::size_t chunkSize = std::max(grown, size);
    Handle* begin = MapChunk(chunkSize);
    if (begin == nullptr) return nullptr;
    chunks_[k] = Chunk{begin, chunkSize, nullptr};
    ++chunkCount_;
  }
  chunks_[k].returnTo = next_;
  mark = &openings_[k];
  UseChunks(k + 1);
  next_ = chunks_[k].begin + size;
  return chunks_[k].begin;
}

// A level may give its mark back twice (it leaves, then fails); the second
// time finds the chunk left already.
void EvaluationStackArena::LeaveChunk(std::size_t chunk) {
  if (chunksInUse_ != chunk + 1) return;
  next_ = chunks_[chunk].returnTo;
  UseChunks(chunk);
}

void EvaluationStackArena::UseChunks(std::size_t count) {
  chunksInUse_ = count;
  end_ = count == 0 ? nullptr : chunks_[count - 1].begin + chunks_[count - 1].size;
}

void EvaluationStackArena::ReturnTo(const Position& position) {
  UseChunks(position.chunksInUse);
  next_ = position.next;
}

}  // namespace varnel
