// The process-wide pool of value cells. Cells live in up to 2048 blocks of
// 2048 cells, created in order and kept until the pool is swept at exit; a
// free list threads the cells not in use. Cells never move. Under a limit
// on the process's address space fewer blocks may be had; Capacity() says
// how many cells this process's pool can hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/value_cell.h"

namespace varnel {

class CellPool {
 public:
  static constexpr std::uint32_t CELLS_PER_BLOCK = 2048;
  static constexpr std::uint32_t MAX_BLOCKS = 2048;
  static constexpr std::uint32_t CAPACITY = CELLS_PER_BLOCK * MAX_BLOCKS;
  // The fewest blocks a pool is made with: one to use and the reserve.
  static constexpr std::uint32_t MIN_BLOCKS = 2;

  // The first cells: NOT VALID, then the longs 0 and 1 held by the pool.
  static constexpr Handle FALSE_HANDLE = 1;
  static constexpr Handle TRUE_HANDLE = 2;

  static CellPool& Instance();
  CellPool();
  ~CellPool();

  CellPool(const CellPool&) = delete;
  CellPool& operator=(const CellPool&) = delete;

  // A cell with refCount 1 and type NOT VALID; the caller writes both.
  Handle Alloc() {
    if (freeHead_ == NO_CELL) CreateBlock();
    const Handle h = freeHead_;
    ValueCell& cell = cells_[h];
    freeHead_ = cell.nextFree;
    cell.refCount = 1;
    ++liveCount_;
    return h;
  }
  ValueCell& Cell(Handle h) { return cells_[h]; }

  // A holder of a handle owns one reference. A PROGRAM's list owns one
  // reference on each of its elements, so a cell inside a list lives exactly
  // as long as something holds it directly or a live list contains it.
  // Every holder is a handle stored somewhere, and those that can multiply
  // without end (array slots, value stacks) are bounded by the memory
  // budget, whose largest limit holds far fewer than 2^32 handles: a count
  // never wraps.
  void AddRef(Handle h) { ++cells_[h].refCount; }
  void Release(Handle h) {
    if (h == NOT_VALID_HANDLE) return;
    ValueCell& cell = cells_[h];
    if (--cell.refCount != 0) return;
    // Numbers own nothing and go straight back to the free list.
    if (cell.type > TYPE_DOUBLE) FreeStorage(cell);
    cell.type = TYPE_NOTVALID;
    cell.nextFree = freeHead_;
    freeHead_ = h;
    --liveCount_;
  }

  // Frees every live cell's storage and the blocks, then starts afresh with
  // only the cells the pool holds itself; run once at exit.
  void Sweep();

  std::uint32_t BlockCount() const { return blockCount_; }
  std::uint32_t LiveCount() const { return liveCount_; }
  std::uint32_t Capacity() const { return maxBlocks_ * CELLS_PER_BLOCK; }
  // The last block is a reserve: once it is reached, running programs stop
  // with "Not enough memory" at their next check instead of failing inside
  // an allocation that has no way to report.
  // A step that spares a cell the plain step would make asks with more = 1,
  // so that both stop at the same moment.
  // The memory budget decides the reserve too: the block made when the
  // budget had no room for one more is the reserve, until it has again.
  bool LowOnCells(std::uint32_t more = 0) {
    return liveCount_ + more >= softLimit_ && StillLowOnCells(more);
  }

 private:
  void ReserveRegion();
  void CreateBlock();
  void GrantNextBlock();
  bool StillLowOnCells(std::uint32_t more);
  void FreeStorage(ValueCell& cell);

  ValueCell* cells_ = nullptr;  // reserved address space for maxBlocks_ blocks
  std::uint32_t blockCount_ = 0;
  std::uint32_t liveCount_ = 0;
  std::uint32_t softLimit_ = 0;
  std::uint32_t maxBlocks_ = 0;
  // The budget already counts the next block to be made.
  bool nextBlockGranted_ = false;
  Handle freeHead_ = NO_CELL;
};

// The one pool of the process.
extern CellPool g_cellPool;
inline CellPool& CellPool::Instance() { return g_cellPool; }

inline CellPool& Pool() { return CellPool::Instance(); }
inline ValueCell& CellOf(Handle h) { return CellPool::Instance().Cell(h); }
inline void AddRef(Handle h) { CellPool::Instance().AddRef(h); }
inline void Release(Handle h) { CellPool::Instance().Release(h); }

// The longs 1 and 0 that comparisons give, shared: values never change, so
// every comparison result may be the same cell. Carries one reference.
inline Handle NewTruth(bool holds) {
  const Handle h = holds ? CellPool::TRUE_HANDLE : CellPool::FALSE_HANDLE;
  Pool().AddRef(h);
  return h;
}

// Constructors of plain values, each a new cell carrying one reference.
inline Handle NewLong(std::int32_t value) {
  const Handle h = Pool().Alloc();
  ValueCell& cell = CellOf(h);
  cell.type = TYPE_LONG;
  cell.longValue = value;
  return h;
}

inline Handle NewDouble(double value) {
  const Handle h = Pool().Alloc();
  ValueCell& cell = CellOf(h);
  cell.type = TYPE_DOUBLE;
  cell.doubleValue = value;
  return h;
}

Handle NewString(std::string_view text);  // cut at a NUL, as texts end there
// Takes ownership of a text from TryNewText.
Handle NewStringTaking(char* heapText);

// A new[] block for a string cell's text of length characters and its NUL,
// counted against the memory budget until the cell frees it; nullptr when
// the budget has no room for it.
char* TryNewText(std::size_t length);

// A heap copy of text with its terminating NUL, owned by the caller (delete[]).
char* DuplicateText(std::string_view text);

}  // namespace varnel
