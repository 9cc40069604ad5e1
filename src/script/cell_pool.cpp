#include "script/cell_pool.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "script/file_stream.h"

namespace varnel {

namespace {

constexpr std::size_t REGION_BYTES = std::size_t{CellPool::CAPACITY} * sizeof(ValueCell);

// All blocks live in one reserved region, so a handle is a plain index and
// a cell never moves. Pages are committed by the system as blocks are used.
ValueCell* ReserveRegion() {
  void* region = mmap(nullptr, REGION_BYTES, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (region == MAP_FAILED) throw std::bad_alloc();
  return static_cast<ValueCell*>(region);
}

}  // namespace

CellPool& CellPool::Instance() {
  static CellPool pool;
  return pool;
}

CellPool::CellPool() { CreateBlock(); }

CellPool::~CellPool() {
  if (cells_ != nullptr) munmap(cells_, REGION_BYTES);
}

void CellPool::CreateBlock() {
  if (blockCount_ == MAX_BLOCKS) {
    // The reserve block is spent too: no program checked in time. There is
    // no value left to hand out and nothing sound to continue with.
    std::fputs("Not enough memory\n", stderr);
    std::abort();
  }
  if (cells_ == nullptr) cells_ = ReserveRegion();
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
    // The very first cell is the shared NOT VALID cell; it is never freed.
    freeHead_ = cells_[NOT_VALID_HANDLE].nextFree;
    cells_[NOT_VALID_HANDLE].refCount = 1;
    liveCount_ = 1;
  }
}

Handle CellPool::Alloc() {
  if (freeHead_ == NO_CELL) CreateBlock();
  const Handle h = freeHead_;
  ValueCell& cell = cells_[h];
  freeHead_ = cell.nextFree;
  cell.refCount = 1;
  ++liveCount_;
  return h;
}

void CellPool::Free(Handle h) {
  ValueCell& cell = cells_[h];
  switch (cell.type) {
    case TYPE_STRING:
      delete[] cell.text;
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
  cell.type = TYPE_NOTVALID;
  cell.refCount = 0;
  cell.nextFree = freeHead_;
  freeHead_ = h;
  --liveCount_;
}

void CellPool::Sweep() {
  if (blockCount_ == 0) return;
  // Every live cell's own storage is freed once; lists do not walk their
  // elements here, since each element is met on its own.
  const Handle total = blockCount_ * CELLS_PER_BLOCK;
  for (Handle h = 1; h < total; ++h) {
    ValueCell& cell = cells_[h];
    if (cell.refCount == 0) continue;
    if (cell.type == TYPE_STRING) delete[] cell.text;
    if (cell.type == TYPE_PROGRAM) delete[] cell.list;
  }
  munmap(cells_, REGION_BYTES);
  cells_ = nullptr;
  blockCount_ = 0;
  liveCount_ = 0;
  freeHead_ = NO_CELL;
  CloseAllFileStreams();
  CreateBlock();
}

char* DuplicateText(std::string_view text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

Handle NewLong(std::int32_t value) {
  const Handle h = Pool().Alloc();
  ValueCell& cell = CellOf(h);
  cell.type = TYPE_LONG;
  cell.longValue = value;
  return h;
}

Handle NewDouble(double value) {
  const Handle h = Pool().Alloc();
  ValueCell& cell = CellOf(h);
  cell.type = TYPE_DOUBLE;
  cell.doubleValue = value;
  return h;
}

Handle NewStringTaking(char* heapText) {
  const Handle h = Pool().Alloc();
  ValueCell& cell = CellOf(h);
  cell.type = TYPE_STRING;
  cell.text = heapText;
  return h;
}

Handle NewString(std::string_view text) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  return NewStringTaking(DuplicateText(text));
}

Handle NewProgram(const Handle* elements, std::uint32_t count) {
  auto* words = new std::uint32_t[std::size_t{count} + 1];
  words[0] = count;
  if (count != 0) std::memcpy(words + 1, elements, sizeof(Handle) * count);
  const Handle h = Pool().Alloc();
  ValueCell& cell = CellOf(h);
  cell.type = TYPE_PROGRAM;
  cell.list = words;
  return h;
}

}  // namespace varnel
