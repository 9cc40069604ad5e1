#include "script/error_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "script/cell_pool.h"
#include "script/program_context.h"
#include "script/program_listing.h"
#include "script/script_document.h"
#include "script/state_codes.h"
#include "script/tokenizer.h"

namespace varnel {

namespace {

// An excerpt shows this many characters before the failing place.
constexpr std::size_t CONTEXT_BEFORE = 30;
// A source excerpt is this long in all; a listing excerpt runs on this far
// after the failing place.
constexpr std::size_t EXCERPT_LENGTH = 60;

std::size_t ExcerptStart(std::size_t failingAt) {
  return failingAt > CONTEXT_BEFORE ? failingAt - CONTEXT_BEFORE : 0;
}

std::string Heading(const ScriptDocument& document) {
  return std::string(StateText(document.state)) + ".\n\n";
}

// The prepared source around the place where the compile stopped. The
// prepared source itself is cut where the excerpt ends; it is not compiled
// again, and the next compile prepares it afresh.
std::string SourceExcerpt(ProgramContext& context) {
  std::string& source = context.source;
  const std::size_t position = std::min(context.position, source.size());
  const std::size_t start = ExcerptStart(position);
  if (source.size() - start > EXCERPT_LENGTH) source.resize(start + EXCERPT_LENGTH);
  return source.substr(start, position - start) + "#" + source.substr(position) + "\n";
}

// The listing of one failed level with '#' at its failing element, or
// nothing when the program cannot be listed.
std::optional<std::string> TraceExcerpt(const TraceEntry& entry, ProgramContext& context) {
  ProgramContext& tables =
      entry.position < 0 && context.Parent() != nullptr ? *context.Parent() : context;
  const std::int64_t element = std::llabs(static_cast<std::int64_t>(entry.position));
  const int mark = element > INT32_MAX ? 0 : static_cast<int>(element);

  // The state being reported stays what it is, whatever listing fails.
  ScriptDocument& document = context.Document();
  const int reportedState = document.state;
  std::optional<MarkedListing> listing = ListProgramMarked(entry.program, mark, tables);
  document.state = reportedState;
  if (!listing) return std::nullopt;

  std::string& text = listing->text;
  const std::size_t marker = listing->markerAt;
  if (marker < text.size()) text[marker] = '#';
  const std::size_t start = ExcerptStart(marker);
  if (text.size() - marker > EXCERPT_LENGTH) text.resize(marker + EXCERPT_LENGTH);
  return text.substr(start) + "\n";
}

// A deep recursion fails at every one of its levels: a report of them all
// would run to hundreds of megabytes. Where the error arose and where the
// run started are what a reader looks for, so this many levels are listed
// at each end and the count of those between is given instead.
constexpr std::size_t LEVELS_LISTED_AT_EACH_END = 20;

std::string LevelsLeftOut(std::size_t count) {
  return "... " + std::to_string(count) + (count == 1 ? " more level" : " more levels") + " ...\n";
}

// Where, in the prepared source of the compile the origin names, the
// innermost level of that compile failed; nothing when no level is one of
// its lists (a function another program defined failed, and the levels of
// this program hold no element).
std::optional<std::size_t> FailingSourcePosition(const std::vector<TraceEntry>& levels,
                                                 const ProgramOrigin& origin) {
  if (origin.compileSerial == 0) return std::nullopt;
  for (const TraceEntry& level : levels) {
    const ProgramList list = CellOf(level.program).Program();
    const std::int64_t element = std::llabs(static_cast<std::int64_t>(level.position));
    if (list.CompileSerial() != origin.compileSerial || element < 1 || element > list.Count()) {
      continue;
    }
    return list.SourcePosition(static_cast<std::uint32_t>(element - 1));
  }
  return std::nullopt;
}

std::string OriginLine(const ProgramOrigin& origin, std::optional<std::size_t> sourcePosition) {
  std::string line = "In " + origin.description;
  if (origin.numbered && sourcePosition && !origin.text.empty()) {
    line += ", line " + std::to_string(SourceLineAt(origin.text, *sourcePosition));
  }
  return line + ".\n";
}

// Every level on the trace, from the level that failed first (the
// innermost, whose entry went on the trace first) out to the program the
// run started with; each entry holds its program until released.
std::vector<TraceEntry> PopLevelsInnermostFirst(ScriptDocument& document) {
  std::vector<TraceEntry> levels;
  for (TraceEntry entry; document.PopErrorTrace(entry);) levels.push_back(entry);
  std::reverse(levels.begin(), levels.end());
  return levels;
}

// One listing per failed level, innermost first.
std::string TraceReport(ProgramContext& context, const ProgramOrigin* origin) {
  ScriptDocument& document = context.Document();
  const std::vector<TraceEntry> levels = PopLevelsInnermostFirst(document);
  const std::optional<std::size_t> failingAt =
      origin != nullptr ? FailingSourcePosition(levels, *origin) : std::nullopt;

  const std::size_t count = levels.size();
  const bool cut = count > 2 * LEVELS_LISTED_AT_EACH_END;
  std::string report = Heading(document);
  for (std::size_t i = 0; i < count; ++i) {
    const TraceEntry& level = levels[i];
    const bool listed =
        !cut || i < LEVELS_LISTED_AT_EACH_END || i >= count - LEVELS_LISTED_AT_EACH_END;
    if (listed) {
      if (std::optional<std::string> excerpt = TraceExcerpt(level, context)) report += *excerpt;
    } else if (i == LEVELS_LISTED_AT_EACH_END) {
      report += LevelsLeftOut(count - 2 * LEVELS_LISTED_AT_EACH_END);
    }
    Release(level.program);
  }
  if (origin != nullptr) report += OriginLine(*origin, failingAt);
  return report;
}

void DropErrorTrace(ScriptDocument& document) {
  TraceEntry entry;
  while (document.PopErrorTrace(entry)) Release(entry.program);
}

// The last line of a compile's report. Without levels on the trace the
// origin's own text failed to compile, at the context's scan position; with
// them a text compiled while the origin ran (EXECUTE) failed, and the line
// is the one of the call in the origin that was running.
std::string CompileOriginLine(ProgramContext& context, const ProgramOrigin& origin) {
  ScriptDocument& document = context.Document();
  if (document.ErrorTraceDepth() == 0) return OriginLine(origin, context.position);
  const std::vector<TraceEntry> levels = PopLevelsInnermostFirst(document);
  const std::string line = OriginLine(origin, FailingSourcePosition(levels, origin));
  for (const TraceEntry& level : levels) Release(level.program);
  return line;
}

}  // namespace

ProgramOrigin ProgramFileOrigin(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  const std::string_view name =
      separator == std::string_view::npos ? path : path.substr(separator + 1);
  return ProgramOrigin("the program " + std::string(name), true);
}

std::optional<std::string> BuildErrorReport(ProgramContext& context, const ProgramOrigin* origin) {
  ScriptDocument& document = context.Document();
  context.report.clear();
  std::optional<std::string> report;

  const int modeOnEntry = document.reportMode;
  if (document.reportMode != REPORT_NONE && document.state == STATE_USER_STOPPED) {
    report = "User stopped execution.";
  }
  // ABORT has shown its own message and a stop has its short text: neither
  // gets an excerpt.
  if (document.state == STATE_PROGRAM_ABORT || document.state == STATE_USER_STOPPED) {
    document.reportMode = REPORT_NONE;
  }

  if (document.reportMode == REPORT_COMPILE) {
    document.FlushAllViews();
    report = Heading(document) + SourceExcerpt(context);
    if (origin != nullptr) *report += CompileOriginLine(context, *origin);
  } else if (document.reportMode == REPORT_EVALUATION) {
    document.FlushAllViews();
    report = TraceReport(context, origin);
  } else if (modeOnEntry == REPORT_EVALUATION) {
    // The levels of a stopped or aborted run are not shown, but they hold
    // their programs until let go.
    DropErrorTrace(document);
  }

  document.reportMode = REPORT_NONE;
  if (report) context.report = *report;
  return report;
}

}  // namespace varnel
