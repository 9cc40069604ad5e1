/*
 * Defines the process's one budget and works out the default limit that Limit() settles on at
 * first use.
 */
#include "script/memory_budget.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace varnel {

namespace {

constexpr std::uint64_t MOST_BY_DEFAULT = std::uint64_t{4} << 30;
// What is left to programs when the machine's memory cannot be told.
constexpr std::uint64_t WHEN_UNKNOWN = std::uint64_t{1} << 30;

}  // namespace

constinit MemoryBudget g_memoryBudget;

void MemoryBudget::Reserve(std::size_t bytes) {
  if (!TryReserve(bytes)) throw std::bad_alloc();
}

std::size_t MemoryBudget::DefaultLimit() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return static_cast<std::size_t>(WHEN_UNKNOWN);
  // Dividing before multiplying drops at most three pages: 2097152 pages of 4096 bytes give 524288
  // * 4096, or 2 GiB, while machines with 16 GiB or more reach the upper clamp.
  const std::uint64_t quarter =
      static_cast<std::uint64_t>(pages) / 4 * static_cast<std::uint64_t>(pageSize);
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(quarter, MIB, MOST_BY_DEFAULT));
}

}  // namespace varnel
