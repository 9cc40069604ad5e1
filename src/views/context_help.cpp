/*
 * Finds the word of ASCII letters at the caret, puts it in capitals and turns its row in the
 * builtin table into a help context number.
 */
#include "views/context_help.h"

#include <string>

#include "script/builtin_table.h"

namespace varnel {

namespace {

// Setting bit 0x20 folds capitals onto small letters; digits, '_' and bytes above 127 still fall
// outside the range.
bool IsLetter(char c) {
  const char lower = static_cast<char>(c | 0x20);
  return lower >= 'a' && lower <= 'z';
}

}  // namespace

std::uint32_t FunctionHelpContext(std::string_view line, std::size_t column) {
  if (column >= HELP_COLUMN_LIMIT) return HELP_NO_FUNCTION;
  std::size_t at = column;
  // A caret just after a name (on its parenthesis, say) still means it.
  if ((at >= line.size() || !IsLetter(line[at])) && at > 0) --at;
  if (at >= line.size() || !IsLetter(line[at])) return HELP_NO_FUNCTION;
  std::size_t start = at;
  while (start > 0 && IsLetter(line[start - 1])) --start;
  std::size_t end = at;
  while (end < line.size() && IsLetter(line[end])) ++end;

  std::string name(line.substr(start, end - start));
  // Clearing the bit gives capitals only because the run holds nothing but letters.
  for (char& c : name) c = static_cast<char>(c & ~0x20);
  const int row = FindBuiltin(name);
  if (row < 0) return HELP_NO_FUNCTION;
  return HELP_FUNCTION_BASE + static_cast<std::uint32_t>(row - FIRST_NAMED_BUILTIN);
}

}  // namespace varnel
