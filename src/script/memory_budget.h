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
#include <cstdint>

namespace varnel {

class MemoryBudget {
 public:
  static constexpr std::size_t MIB = std::size_t{1} << 20;
  // The largest limit that can be set. Every reference to a cell is a
  // 32-bit handle held somewhere, so within it no cell's 32-bit count can
  // reach its top, however many slots and stack entries hold one value.
  static constexpr std::size_t MOST_LIMIT = std::size_t{8} << 30;
  // Half of a count's range at most; the other half is far more than the
  // holders not counted (variables, lists, evaluation stacks) can be.
  static_assert(MOST_LIMIT / sizeof(std::uint32_t) <= std::uint64_t{1} << 31,
                "reference counts must not wrap within the budget");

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
  // Held memory stays counted; a limit below it refuses all growth. 0 sets
  // the default; more than MOST_LIMIT sets MOST_LIMIT.
  void SetLimit(std::size_t bytes) {
    limit_ = bytes == 0 ? DefaultLimit() : bytes < MOST_LIMIT ? bytes : MOST_LIMIT;
  }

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
