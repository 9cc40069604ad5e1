// Small pieces for tests that build cells, programs and contexts by hand.
#pragma once

#include <cstdint>

#include "script/cell_pool.h"
#include "script/script_document.h"

namespace varnel::testing {

// Stands in for a text or graphics view as the owner of a view's context.
class ViewOwnerStub : public ContextOwner {
 public:
  explicit ViewOwnerStub(OwnerKind kind = OwnerKind::TextView) : kind_(kind) {}
  OwnerKind Kind() const override { return kind_; }

 private:
  OwnerKind kind_;
};

// One reference to a cell, let go at the end of the test.
class OwnedCell {
 public:
  explicit OwnedCell(Handle h) : h_(h) {}
  ~OwnedCell() { Release(h_); }
  OwnedCell(const OwnedCell&) = delete;
  OwnedCell& operator=(const OwnedCell&) = delete;
  Handle get() const { return h_; }

 private:
  Handle h_;
};

// A token cell as the compiler makes them, with one reference.
inline Handle NewToken(std::int16_t type, std::int32_t index) {
  const Handle h = Pool().Alloc();
  CellOf(h).type = type;
  CellOf(h).index = index;
  return h;
}

}  // namespace varnel::testing
