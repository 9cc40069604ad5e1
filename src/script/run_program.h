// The run protocol every caller follows: compile, evaluate, report a failure
// in a message box.
#pragma once

#include <string_view>

#include "script/error_report.h"
#include "script/value_cell.h"

namespace varnel {

class ProgramContext;

// Builds the report and, if there is one, shows it with the stop icon; with
// an origin the report's last line names the program.
void ReportFailure(ProgramContext& context, const ProgramOrigin* origin = nullptr);

// Compiles and evaluates text in context. On success the result with one
// reference for the caller; on failure NO_CELL after the report was shown,
// naming origin (its text and compile are filled in here) when given.
Handle RunProgramText(ProgramContext& context, std::string_view text,
                      const ProgramOrigin* origin = nullptr);

// Runs the context's default program (found by the program-file search).
void RunDefaultProgram(ProgramContext& context);

}  // namespace varnel
