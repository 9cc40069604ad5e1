// A last-in first-out stack of fixed-size records: parser stacks, the value
// stack of PUSH and POP, the error trace. Popping or peeking past the bottom
// gives a zero record and false, never an error.
#pragma once

#include <cstddef>
#include <vector>

namespace varnel {

template <typename Record>
class RecordStack {
 public:
  void Push(const Record& record) { records_.push_back(record); }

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
  std::vector<Record> records_;
};

}  // namespace varnel
