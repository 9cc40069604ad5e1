// The report of a failed compile or run: the state's text, then an excerpt
// of the source or a listing of every failed level, then which of the
// document's programs it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace varnel {

class ProgramContext;

// Which of a document's programs failed, for the report's last line:
// "In the program graph.prg, line 12."
struct ProgramOrigin {
  explicit ProgramOrigin(std::string what, bool withLine = false)
      : description(std::move(what)), numbered(withLine) {}

  std::string description;          // "the main input", "the program graph.prg", ...
  bool numbered = false;            // the line of text is given (program files)
  std::string_view text;            // the text the run compiled, when it is at hand
  std::uint32_t compileSerial = 0;  // the compile that made its lists
};

// A program file, named by its file name without folder, with its line.
ProgramOrigin ProgramFileOrigin(std::string_view path);

// The report text for the document's state, mode and trace, also kept in
// context.report; empty when there is nothing to report. Leaves the report
// mode at 0 and (after an evaluation) the trace empty. With an origin the
// report ends with the line that names it.
std::optional<std::string> BuildErrorReport(ProgramContext& context,
                                            const ProgramOrigin* origin = nullptr);

}  // namespace varnel
