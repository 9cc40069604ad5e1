// Helpers for tests that build documents and contexts by hand instead of
// going through the batch runner: an owner that passes for a view, and
// running a text to its value text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "script/cell_pool.h"
#include "script/program_context.h"
#include "script/run_program.h"
#include "script/value_text.h"
#include "support/test_cells.h"

namespace varnel::testing {

// Runs text in context as every caller does (a failure shows its report on
// the platform) and gives the value text, or nothing after a failure.
inline std::optional<std::string> RunToText(ProgramContext& context, std::string_view text) {
  Handle result = RunProgramText(context, text);
  if (result == NO_CELL) return std::nullopt;
  std::optional<std::string> value = FormatValue(result, nullptr, context);
  Release(result);
  return value;
}

}  // namespace varnel::testing
