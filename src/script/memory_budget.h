// The memory a process's programs may hold: value cells, texts, array
// slots, value stacks and drawing lists. Without a bound a program that
// pushes, appends or draws without end takes the whole machine before the
// system refuses it anything; with one it stops with "Not enough memory".
//
// Only growth is counted, where memory is taken in large steps (a block of
// cells, a text, an array's or a stack's new storage), so the check costs
// nothing on the paths a program runs most.
#pragma once

#include <cstddef>

namespace varnel {

class MemoryBudget {
 public:
  static constexpr std::size_t MIB = std::size_t{1} << 20;

  constexpr MemoryBudget() = default;

  // Counts bytes as held; false, and nothing counted, when they would pass
  // the limit.
  bool TryReserve(std::size_t bytes) {
    const std::size_t limit = Limit();
    if (inUse_ > limit || bytes > limit - inUse_) return false;
    inUse_ += bytes;
    return true;
  }
  // As TryReserve, for growth that fails as an allocation does: a refusal
  // throws std::bad_alloc.
  void Reserve(std::size_t bytes);
  void Release(std::size_t bytes) { inUse_ -= bytes; }

  bool HasRoom(std::size_t bytes) {
    const std::size_t limit = Limit();
    return inUse_ <= limit && bytes <= limit - inUse_;
  }
  std::size_t InUse() const { return inUse_; }
  // The limit in bytes: DefaultLimit() until one is set.
  std::size_t Limit() {
    if (limit_ == 0) limit_ = DefaultLimit();
    return limit_;
  }
  // Held memory stays counted; a limit below it refuses all growth.
  void SetLimit(std::size_t bytes) { limit_ = bytes == 0 ? DefaultLimit() : bytes; }

  // A quarter of the machine's memory, at most 4 GiB.
  static std::size_t DefaultLimit();

 private:
  std::size_t inUse_ = 0;
  std::size_t limit_ = 0;  // 0: not settled yet
};

// The one budget of the process, usable from the first static constructor.
extern constinit MemoryBudget g_memoryBudget;
inline MemoryBudget& Budget() { return g_memoryBudget; }

}  // namespace varnel
