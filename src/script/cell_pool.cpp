#include "script/cell_pool.h"

#include <sys/mman.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "script/file_stream.h"
#include "script/growing_text.h"
#include "script/memory_budget.h"
#include "script/shared_text.h"

namespace varnel {

namespace {

constexpr std::size_t BLOCK_BYTES = std::size_t{CellPool::CELLS_PER_BLOCK} * sizeof(ValueCell);

// Frees the text a string cell owns alone: a growing text's block, or a
// plain new[] text, counted by its length. Counting it costs no more than
// having made it.
void FreeOwnText(ValueCell& cell) {
  if ((cell.spare & CELL_GROWING_TEXT) != 0) {
    FreeGrowingText(cell);
  } else {
    Budget().Release(std::strlen(cell.text) + 1);
    delete[] cell.text;
  }
}

// All blocks live in one reserved region, so a handle is a plain index and
// a cell never moves; pages are committed by the system as blocks are used.
// Where the process's address space is bounded (ulimit -v), the region is
// given at most a quarter of it, so that texts, arrays and the evaluation
// stacks keep the rest.
std::uint32_t BlocksWanted() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return CellPool::MAX_BLOCKS;
  }
  const std::uint64_t share = limit.rlim_cur / 4 / BLOCK_BYTES;
  return static_cast<std::uint32_t>(
      std::clamp<std::uint64_t>(share, CellPool::MIN_BLOCKS, CellPool::MAX_BLOCKS));
}

void* MapBlocks(std::uint32_t blocks) {
  void* region = mmap(nullptr, blocks * BLOCK_BYTES, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return region == MAP_FAILED ? nullptr : region;
}

}  // namespace

CellPool g_cellPool;

CellPool::CellPool() { CreateBlock(); }

CellPool::~CellPool() {
  if (cells_ != nullptr) munmap(cells_, maxBlocks_ * BLOCK_BYTES);
}

// The largest region that can be had, halving from the wanted size. Without
// even the smallest pool no value can exist at all: the process ends here
// with the message a program would get, not with an abort.
void CellPool::ReserveRegion() {
  for (std::uint32_t blocks = BlocksWanted(); blocks >= MIN_BLOCKS; blocks /= 2) {
    if (void* region = MapBlocks(blocks)) {
      cells_ = static_cast<ValueCell*>(region);
      maxBlocks_ = blocks;
      return;
    }
  }
  std::fputs("Not enough memory\n", stderr);
  std::_Exit(EXIT_FAILURE);
}

void CellPool::CreateBlock() {
  if (cells_ == nullptr) ReserveRegion();
  // The reserve block is spent too: no program checked in time. There is
  // no cell left to hand out; the allocation fails as any other would, to
  // be reported where the run began.
  if (blockCount_ == maxBlocks_) throw std::bad_alloc();
  if (!nextBlockGranted_) Budget().Reserve(BLOCK_BYTES);
  nextBlockGranted_ = false;
  const Handle first = blockCount_ * CELLS_PER_BLOCK;
  for (Handle i = 0; i < CELLS_PER_BLOCK; ++i) {
    ValueCell& cell = cells_[first + i];
    cell.type = TYPE_NOTVALID;
    cell.spare = 0;
    cell.refCount = 0;
    cell.nextFree = first + i + 1;
  }
  cells_[first + CELLS_PER_BLOCK - 1].nextFree = NO_CELL;
  freeHead_ = first;
  ++blockCount_;
  if (first == NOT_VALID_HANDLE) {
    // The very first cell is the shared NOT VALID cell, never freed; the
    // next two are the truth values, which the pool holds for good.
    cells_[NOT_VALID_HANDLE].refCount = 1;
    for (const Handle truth : {FALSE_HANDLE, TRUE_HANDLE}) {
      cells_[truth].type = TYPE_LONG;
      cells_[truth].longValue = truth == TRUE_HANDLE ? 1 : 0;
      cells_[truth].refCount = 1;
    }
    freeHead_ = TRUE_HANDLE + 1;
    liveCount_ = 3;
  }
  GrantNextBlock();
}

// Programs may fill the blocks made so far while the budget counts one more
// for them; otherwise the newest block is the reserve.
void CellPool::GrantNextBlock() {
  if (!nextBlockGranted_ && blockCount_ < maxBlocks_) {
    nextBlockGranted_ = Budget().TryReserve(BLOCK_BYTES);
  }
  const std::uint32_t usable = nextBlockGranted_ ? maxBlocks_ - 1 : blockCount_ - 1;
  softLimit_ = usable * CELLS_PER_BLOCK;
}

// Texts or arrays given back since the reserve was reached may leave room
// for a block again.
bool CellPool::StillLowOnCells(std::uint32_t more) {
  GrantNextBlock();
  return liveCount_ + more >= softLimit_;
}

void CellPool::FreeStorage(ValueCell& cell) {
  switch (cell.type) {
    case TYPE_STRING:
      if ((cell.spare & CELL_SHARED_TEXT) != 0) {
        ReleaseSharedText(static_cast<Handle>(&cell - cells_));
        cell.spare = 0;
      } else {
        FreeOwnText(cell);
      }
      break;
    case TYPE_PROGRAM:
      if (cell.list != nullptr) {
        // Elements go last to first, the order they were pushed in reverse.
        for (std::uint32_t i = cell.list[0]; i >= 1; --i) Release(cell.list[i]);
        delete[] cell.list;
      }
      break;
    case TYPE_FILE:
      ForgetFileStream(cell.file);
      break;
    default:
      break;
  }
}

void CellPool::Sweep() {
  if (blockCount_ == 0) return;
  // Every live cell's own storage is freed once; lists do not walk their
  // elements here, since each element is met on its own.
  const Handle total = blockCount_ * CELLS_PER_BLOCK;
  for (Handle h = 1; h < total; ++h) {
    ValueCell& cell = cells_[h];
    if (cell.refCount == 0) continue;
    if (cell.type == TYPE_STRING && (cell.spare & CELL_SHARED_TEXT) == 0) FreeOwnText(cell);
    if (cell.type == TYPE_PROGRAM) delete[] cell.list;
  }
  FreeAllSharedTexts();
  munmap(cells_, maxBlocks_ * BLOCK_BYTES);
  Budget().Release((blockCount_ + (nextBlockGranted_ ? 1 : 0)) * BLOCK_BYTES);
  nextBlockGranted_ = false;
  cells_ = nullptr;
  blockCount_ = 0;
  liveCount_ = 0;
  freeHead_ = NO_CELL;
  CloseAllFileStreams();
  CreateBlock();
}

char* DuplicateText(std::string_view text) {
  char* copy = new char[text.size() + 1];
  if (!text.empty()) std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

Handle NewStringTaking(char* heapText) {
  const Handle h = Pool().Alloc();
  ValueCell& cell = CellOf(h);
  cell.type = TYPE_STRING;
  cell.text = heapText;
  return h;
}

char* TryNewText(std::size_t length) {
  if (!Budget().TryReserve(length + 1)) return nullptr;
  try {
    return new char[length + 1];
  } catch (const std::bad_alloc&) {
    Budget().Release(length + 1);
    throw;
  }
}

// A text the budget has no room for fails as an allocation does.
Handle NewString(std::string_view text) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  char* copy = TryNewText(text.size());
  if (copy == nullptr) throw std::bad_alloc();
  if (!text.empty()) std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return NewStringTaking(copy);
}

}  // namespace varnel
