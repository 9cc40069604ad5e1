/*
 * Expands the builtin list into one MakeRow call per entry, so rows stand in the order of
 * BuiltinId, which expands the same list. Each row starts with a placeholder handler that binding
 * later overwrites in place. Name lookup scans the named rows in order.
 */
#include "script/builtin_table.h"

#include "script/program_context.h"
#include "script/state_codes.h"

namespace varnel {

namespace {

constexpr std::int16_t L = TYPE_LONG, D = TYPE_DOUBLE, S = TYPE_STRING, F = TYPE_FILE,
                       P = TYPE_PROGRAM;
constexpr std::int16_t N = L | D, NS = L | D | S, SP = S | P, LDSP = L | D | S | P,
                       ANY = ANY_VALUE_MASK;
constexpr std::int16_t VREF = REF_VARIABLE | REF_PARENT_VARIABLE;
constexpr std::int16_t AREF = REF_ARRAY | REF_PARENT_ARRAY;
constexpr std::int16_t FREF = REF_FUNCTION;

Handle NotImplemented(Handle*, int&, ProgramContext& context) {
  // The stack and top stay as they were, so the arguments keep their references.
  context.Document().state = STATE_NOT_IMPLEMENTED;
  return NO_CELL;
}

// Masks are written in source order; the table keeps them by depth from the
// top of the stack, the last argument first.
constexpr BuiltinRecord MakeRow(const char* name, std::int16_t argc, bool pair, std::int16_t a1,
                                std::int16_t a2, std::int16_t a3, std::int16_t a4) {
  const std::int16_t inSourceOrder[4] = {a1, a2, a3, a4};
  BuiltinRecord row{name, argc, {0, 0, 0, 0}, {-1, 0, 0, 0}, &NotImplemented};
  // With argc 2, masks[0] takes a2 and masks[1] takes a1; entries from argc on stay 0.
  for (int k = 0; k < argc; ++k) row.masks[k] = inSourceOrder[argc - 1 - k];
  if (pair) {
    // Pairs the last two arguments; without a pair, the initial -1 already ends the list.
    row.pairs[0] = 0;
    row.pairs[1] = 1;
    row.pairs[2] = -1;
  }
  return row;
}

constexpr bool PAIR = true, NOPAIR = false;

}  // namespace

BuiltinRecord g_builtins[BUILTIN_COUNT] = {
#define VARNEL_BUILTIN(id, name, argc, pair, a1, a2, a3, a4) \
  MakeRow(name, argc, pair, a1, a2, a3, a4),
#include "script/builtin_list.h"
#undef VARNEL_BUILTIN
};

void BindBuiltin(BuiltinId row, BuiltinHandler handler) { g_builtins[row].handler = handler; }

int FindBuiltin(std::string_view upperName) {
  // Starting past the operators means an operator's written name gives -1.
  for (int row = FIRST_NAMED_BUILTIN; row < BUILTIN_COUNT; ++row) {
    if (upperName == g_builtins[row].name) return row;
  }
  return -1;
}

}  // namespace varnel
