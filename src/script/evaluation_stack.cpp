#include "script/evaluation_stack.h"

#include <sys/mman.h>

#include <new>

namespace varnel {

EvaluationStackArena g_evaluationStacks;

namespace {
constexpr std::size_t REGION_BYTES = EvaluationStackArena::CAPACITY * sizeof(Handle);
}

void EvaluationStackArena::Reserve() {
  void* region = mmap(nullptr, REGION_BYTES, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (region == MAP_FAILED) throw std::bad_alloc();
  base_ = static_cast<Handle*>(region);
  next_ = base_;
  end_ = base_ + CAPACITY;
}

EvaluationStackArena::~EvaluationStackArena() {
  if (base_ != nullptr) munmap(base_, REGION_BYTES);
}

}  // namespace varnel
