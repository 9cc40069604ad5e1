#include "script/state_codes.h"

#include <cstddef>
#include <iterator>

namespace varnel {

namespace {

struct StateRow {
  int number;
  const char* text;
};

constexpr StateRow STATE_ROWS[] = {
#define VARNEL_STATE(id, number, text) {number, text},
#include "script/state_list.h"
#undef VARNEL_STATE
};

// A state's text is found by its number, so every row must stand at the
// place its number names.
constexpr bool RowsStandAtTheirNumbers() {
  for (std::size_t row = 0; row < std::size(STATE_ROWS); ++row) {
    if (STATE_ROWS[row].number != static_cast<int>(row)) return false;
  }
  return true;
}
static_assert(RowsStandAtTheirNumbers(), "state numbers follow the rows from 0");

}  // namespace

const char* StateText(int state) {
  if (state < 0 || static_cast<std::size_t>(state) >= std::size(STATE_ROWS)) return "General error";
  return STATE_ROWS[static_cast<std::size_t>(state)].text;
}

}  // namespace varnel
