#include "script/run_program.h"

#include <optional>
#include <string>

#include "platform/file_search.h"
#include "script/cell_pool.h"
#include "script/error_report.h"
#include "script/evaluator.h"
#include "script/parser.h"
#include "script/program_context.h"

namespace varnel {

namespace {

const char* DefaultProgramName(const ProgramContext& context) {
  if (context.Parent() == nullptr) return "default.prg";
  return context.Owner().Kind() == OwnerKind::GraphicsView ? "defaultg.prg" : "defaultt.prg";
}

}  // namespace

void ReportFailure(ProgramContext& context) {
  const std::optional<std::string> report = BuildErrorReport(context);
  if (!report) return;
  ScriptDocument& document = context.Document();
  document.GetPlatform().ShowMessage(
      *report, MessageButtons::Ok, MessageIcon::Stop,
      HELP_ERROR_REPORT + static_cast<std::uint32_t>(document.state));
}

Handle RunProgramText(ProgramContext& context, std::string_view text) {
  const Handle program = CompileProgram(context, text);
  if (program == NO_CELL) {
    ReportFailure(context);
    return NO_CELL;
  }
  const Handle result = Evaluate(program, context);
  if (result == NO_CELL) ReportFailure(context);
  Release(program);
  return result;
}

void RunDefaultProgram(ProgramContext& context) {
  Platform& platform = context.Document().GetPlatform();
  std::string path = DefaultProgramName(context);
  LocateFile(path, "", platform);
  const std::string text = ReadTextFile(path, 0, platform);
  const Handle result = RunProgramText(context, text);
  if (result != NO_CELL) Release(result);
}

}  // namespace varnel
