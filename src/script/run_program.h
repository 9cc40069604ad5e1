// The run protocol every caller follows: compile, evaluate, report a failure
// in a message box.
#pragma once

#include <string_view>

#include "script/value_cell.h"

namespace varnel {

class ProgramContext;

// Builds the report and, if there is one, shows it with the stop icon.
void ReportFailure(ProgramContext& context);

// Compiles and evaluates text in context. On success the result with one
// reference for the caller; on failure NO_CELL after the report was shown.
Handle RunProgramText(ProgramContext& context, std::string_view text);

// Runs the context's default program (found by the program-file search).
void RunDefaultProgram(ProgramContext& context);

}  // namespace varnel
