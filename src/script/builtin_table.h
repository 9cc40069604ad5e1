// The builtin table: every operator (rows 0 to 16) and every named function
// (rows 17 to 87), with argument counts, type masks and promotion pairs.
// The tokenizer finds names here, the parser takes argument counts, the
// evaluator checks arguments and calls the row's handler.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/value_cell.h"

namespace varnel {

class ProgramContext;

// Receives the evaluation stack and its top index: the last argument is
// stack[top], the first stack[top - argc + 1]. A handler lowers top by what
// it consumes, releases what it consumed except a cell it hands back, and
// returns a cell carrying one reference, or NO_CELL after setting a state.
using BuiltinHandler = Handle (*)(Handle* stack, int& top, ProgramContext& context);

enum BuiltinId : int {
#define VARNEL_BUILTIN(id, name, argc, pair, a1, a2, a3, a4) BUILTIN_##id,
#include "script/builtin_list.h"
#undef VARNEL_BUILTIN
  BUILTIN_COUNT
};
static_assert(BUILTIN_COUNT == 88, "the builtin table has 88 rows");

inline constexpr int FIRST_NAMED_BUILTIN = BUILTIN_SIN;

// The rows' written names, known at compile time for the checks that tie
// other tables to this one.
inline constexpr const char* BUILTIN_NAMES[BUILTIN_COUNT] = {
#define VARNEL_BUILTIN(id, name, argc, pair, a1, a2, a3, a4) name,
#include "script/builtin_list.h"
#undef VARNEL_BUILTIN
};

struct BuiltinRecord {
  const char* name;
  std::int16_t argc;
  // masks[k] applies to the argument k places below the top: masks[0] is the
  // last argument in source order.
  std::int16_t masks[4];
  // Promotion pairs (R, S) as depths from the top, ended by a negative R.
  std::int16_t pairs[4];
  BuiltinHandler handler;
};

// Rows are read-only to everyone but the registration calls.
extern BuiltinRecord g_builtins[BUILTIN_COUNT];

inline const BuiltinRecord& Builtin(int row) { return g_builtins[row]; }

// Each layer binds its own handlers once at start-up; a row nobody bound
// answers "Not implemented".
void BindBuiltin(BuiltinId row, BuiltinHandler handler);

// Row 17..87 whose name equals upperName exactly, or -1.
int FindBuiltin(std::string_view upperName);

}  // namespace varnel
