// A last-in first-out stack of fixed-size records: parser stacks, the value
// stack of PUSH and POP, the error trace. Popping or peeking past the bottom
// gives a zero record and false, never an error.
#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

#include "script/memory_budget.h"

namespace varnel {

template <typename Record>
class RecordStack {
 public:
  RecordStack() = default;
  ~RecordStack() { Budget().Release(counted_); }
  RecordStack(const RecordStack&) = delete;
  RecordStack& operator=(const RecordStack&) = delete;

  void Push(const Record& record) { records_.push_back(record); }

  // As Push, for a stack a program fills: its storage is counted against
  // the memory budget as it doubles. False, with nothing pushed, when the
  // budget has no room for the growth.
  bool PushCounted(const Record& record) {
    if (records_.size() == records_.capacity() && !GrowCounted()) return false;
    records_.push_back(record);
    return true;
  }

  bool Pop(Record& out) {
    if (records_.empty()) {
      out = Record{};
      return false;
    }
    out = records_.back();
    records_.pop_back();
    return true;
  }

  bool Peek(Record& out, std::size_t depth) const {
    if (depth >= records_.size()) {
      out = Record{};
      return false;
    }
    out = records_[records_.size() - 1 - depth];
    return true;
  }

  std::size_t Count() const { return records_.size(); }
  bool Empty() const { return records_.empty(); }
  void Clear() { records_.clear(); }

 private:
  bool GrowCounted() {
    const std::size_t capacity = std::max<std::size_t>(16, 2 * records_.capacity());
    const std::size_t bytes = (capacity - records_.capacity()) * sizeof(Record);
    if (!Budget().TryReserve(bytes)) return false;
    try {
      records_.reserve(capacity);
    } catch (const std::bad_alloc&) {
      Budget().Release(bytes);
      return false;
    }
    counted_ += bytes;
    return true;
  }

  std::vector<Record> records_;
  std::size_t counted_ = 0;  // bytes of records_ the budget counts
};

}  // namespace varnel
