// The report of a failed compile or run: the state's text, then an excerpt
// of the source or a listing of every failed level.
#pragma once

#include <optional>
#include <string>

namespace varnel {

class ProgramContext;

// The report text for the document's state, mode and trace, also kept in
// context.report; empty when there is nothing to report. Leaves the report
// mode at 0 and (after an evaluation) the trace empty.
std::optional<std::string> BuildErrorReport(ProgramContext& context);

}  // namespace varnel
