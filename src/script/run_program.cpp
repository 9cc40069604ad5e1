#include "script/run_program.h"

#include <new>
#include <optional>
#include <string>

#include "platform/file_search.h"
#include "script/cell_pool.h"
#include "script/error_report.h"
#include "script/evaluation_stack.h"
#include "script/evaluator.h"
#include "script/parser.h"
#include "script/program_context.h"
#include "script/state_codes.h"

namespace varnel {

namespace {

const char* DefaultProgramName(const ProgramContext& context) {
  if (context.Parent() == nullptr) return "default.prg";
  return context.Owner().Kind() == OwnerKind::GraphicsView ? "defaultg.prg" : "defaultt.prg";
}

}  // namespace

void ReportFailure(ProgramContext& context, const ProgramOrigin* origin) {
  const std::optional<std::string> report = BuildErrorReport(context, origin);
  if (!report) return;
  ScriptDocument& document = context.Document();
  document.GetPlatform().ShowMessage(
      *report, MessageButtons::Ok, MessageIcon::Stop,
      HELP_ERROR_REPORT + static_cast<std::uint32_t>(document.state));
}

Handle RunProgramText(ProgramContext& context, std::string_view text, const ProgramOrigin* origin) {
  // Memory that cannot be had deep inside a run (a text, an array, the last
  // cell) ends the run here as "Not enough memory". What the broken-off
  // levels held is not given back, but nothing is freed twice, and the
  // evaluation stacks go back to where this run found them.
  const EvaluationStackArena::Position stacks = g_evaluationStacks.Now();
  Handle program = NO_CELL;
  Handle result = NO_CELL;
  try {
    program = CompileProgram(context, text);
    if (program != NO_CELL) result = Evaluate(program, context);
  } catch (const std::bad_alloc&) {
    g_evaluationStacks.ReturnTo(stacks);
    ScriptDocument& document = context.Document();
    document.state = STATE_NO_MEMORY;
    if (document.reportMode == REPORT_NONE) document.reportMode = REPORT_EVALUATION;
    result = NO_CELL;
  }
  if (result == NO_CELL) {
    std::optional<ProgramOrigin> where;
    if (origin != nullptr) {
      where = *origin;
      where->text = text;
      where->compileSerial = program != NO_CELL ? CellOf(program).Program().CompileSerial() : 0;
    }
    ReportFailure(context, where ? &*where : nullptr);
  }
  if (program != NO_CELL) Release(program);
  return result;
}

void RunDefaultProgram(ProgramContext& context) {
  Platform& platform = context.Document().GetPlatform();
  std::string path = DefaultProgramName(context);
  LocateFile(path, "", platform);
  const std::string text = ReadTextFile(path, 0, platform);
  const ProgramOrigin origin = ProgramFileOrigin(path);
  const Handle result = RunProgramText(context, text, &origin);
  if (result != NO_CELL) Release(result);
}

}  // namespace varnel
