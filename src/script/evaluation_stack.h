// The evaluation stacks of all nested evaluations, taken last-in first-out
// from one reserved region: an evaluation allocates nothing, and a frame
// never moves while handlers hold it.
#pragma once

#include <cstddef>

#include "script/value_cell.h"

namespace varnel {

class EvaluationStackArena {
 public:
  // Room for every frame the deepest nesting the machine stack allows can
  // take; pages are committed by the system only as they are used.
  static constexpr std::size_t CAPACITY = std::size_t{1} << 28;  // handles

  using Mark = Handle*;

  // A frame of size handles, or null when the region is full; give the mark
  // back to Restore.
  Handle* Acquire(std::size_t size, Mark& mark) {
    if (base_ == nullptr) Reserve();
    mark = next_;
    if (size > static_cast<std::size_t>(end_ - next_)) return nullptr;
    Handle* frame = next_;
    next_ += size;
    return frame;
  }

  void Restore(Mark mark) { next_ = mark; }

  ~EvaluationStackArena();

 private:
  void Reserve();

  Handle* base_ = nullptr;
  Handle* next_ = nullptr;
  Handle* end_ = nullptr;
};

// The stacks of the one interpreter thread.
extern EvaluationStackArena g_evaluationStacks;

}  // namespace varnel
