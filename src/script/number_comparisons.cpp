/*
 * Builds a compile-time table with one comparison function for each comparison row and kind of
 * last operand, and picks from it by a decoded list's codes. The picked function looks at neither
 * row nor kind again, as both are its template arguments.
 */
#include "script/number_comparisons.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "script/builtin_table.h"
#include "script/cell_pool.h"

namespace varnel {

namespace {

// The three elements of a comparison block from its list's words.
ElementRun ComparisonRun(std::uint32_t* words) {
  const ProgramList list{words};
  return ElementRun(list.begin(), list.Decoded(), 0);
}

template <int ROW, bool LAST_IS_VARIABLE>
int CompareNumbers(std::uint32_t* words, const Handle* values) {
  const ElementRun run = ComparisonRun(words);
  const ValueCell& left = CellOf(values[run.Operand(0)]);
  const ValueCell& right = CellOf(LAST_IS_VARIABLE ? values[run.Operand(1)] : run.elements[1]);
  bool holds = false;
  if (!CompareCells(std::integral_constant<int, ROW>{}, left, right, holds)) return -1;
  return holds ? 1 : 0;
}

constexpr int COMPARISON_ROWS = BUILTIN_EQUAL - BUILTIN_GREATER_EQUAL + 1;

template <std::size_t... K>
constexpr auto MakeComparisons(std::index_sequence<K...>) {
  // Entry K has row BUILTIN_GREATER_EQUAL + K / 2 and takes a variable last when K is odd: K = 5
  // is the third comparison row with a variable.
  return std::array<NumberComparison, sizeof...(K)>{
      &CompareNumbers<BUILTIN_GREATER_EQUAL + static_cast<int>(K / 2), K % 2 == 1>...};
}

constexpr auto COMPARISONS = MakeComparisons(std::make_index_sequence<COMPARISON_ROWS * 2>{});

}  // namespace

NumberComparison NumberComparisonFor(std::uint32_t* words) {
  const ElementRun run = ComparisonRun(words);
  const int row = run.Row(2);
  const bool lastIsVariable = run.Code(1) == ElementCode::VARIABLE;
  // Holds only for a comparison row, as nothing here checks the range.
  return COMPARISONS[static_cast<std::size_t>(row - BUILTIN_GREATER_EQUAL) * 2 +
                     (lastIsVariable ? 1 : 0)];
}

}  // namespace varnel
