// A program context: the environment programs compile and run in. It owns
// the name tables the tokenizer fills and the evaluator reads, the value
// stack of PUSH and POP, the prepared source of the last compile and the
// last error report. A view's context has the document's main context as
// parent; names resolve in the parent first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/cell_pool.h"
#include "script/record_stack.h"
#include "script/script_document.h"
#include "script/value_cell.h"

namespace varnel {

struct UserFunction {
  std::string name;                  // lower case
  std::int32_t argCount = -1;        // fixed by the first call or definition
  Handle body = NOT_VALID_HANDLE;    // the PROGRAM run by a call; 0 = undefined
  std::vector<std::int32_t> params;  // variable indices, last parameter first
};

// Arrays grow in steps of 2048 slots; slots never assigned hold NOT VALID.
struct ScriptArray {
  std::string name;
  std::vector<Handle> slots;  // slots.size() is the allocated size
};

// Names of one table to their first index. The tables only grow, so the
// index catches up with entries appended since the last lookup.
class NameIndex {
 public:
  template <typename Table, typename NameOf>
  int Find(const Table& table, NameOf nameOf, std::string_view name) {
    for (; indexed_ < table.size(); ++indexed_) {
      firstIndex_.emplace(nameOf(table[indexed_]), static_cast<int>(indexed_));
    }
    const auto found = firstIndex_.find(name);
    return found == firstIndex_.end() ? -1 : found->second;
  }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> firstIndex_;
  std::size_t indexed_ = 0;
};

class ProgramContext {
 public:
  ProgramContext(ProgramContext* parent, ContextOwner& owner, ScriptDocument& document);
  ~ProgramContext();  // releases every value, body and stacked handle
  ProgramContext(const ProgramContext&) = delete;
  ProgramContext& operator=(const ProgramContext&) = delete;

  ProgramContext* Parent() const { return parent_; }
  ContextOwner& Owner() const { return owner_; }
  ScriptDocument& Document() const { return document_; }

  // Own variable with exactly this name (lower case), or -1; the parent is
  // not searched.
  int FindVariable(std::string_view name) const;
  int FindArray(std::string_view name) const;
  int FindFunction(std::string_view name) const;

  int AddVariable(std::string name);  // value NOT VALID
  int AddArray(std::string name);     // no slots
  int AddFunction(std::string name);  // argument count not yet known

  // Replaces a variable's value: takes the new handle's reference and
  // releases the old value.
  void SetVariable(int index, Handle value) {
    Handle& slot = variableValues[index];
    const Handle old = slot;
    slot = value;
    Release(old);
  }
  // Forgets a variable's value, an array's elements, a function's body.
  void ClearVariable(int index);
  void ClearArray(int index);
  void ClearFunction(int index);

  std::vector<std::string> variableNames;
  std::vector<Handle> variableValues;  // parallel to variableNames
  std::vector<ScriptArray> arrays;
  std::vector<UserFunction> functions;
  RecordStack<Handle> valueStack;  // each handle owns a reference

  std::string source;        // prepared text of the last compile
  std::size_t position = 0;  // scan position in source
  std::string report;        // the last error report

 private:
  // Programs may use many thousands of names; lookups stay constant time.
  mutable NameIndex variableIndex_;
  mutable NameIndex arrayIndex_;
  mutable NameIndex functionIndex_;
  ProgramContext* parent_;
  ContextOwner& owner_;
  ScriptDocument& document_;
};

// A new context that has run its default program: "default.prg" without a
// parent, "defaultt.prg" or "defaultg.prg" for a text or graphics view.
std::unique_ptr<ProgramContext> CreateContext(ProgramContext* parent, ContextOwner& owner,
                                              ScriptDocument& document);

}  // namespace varnel
