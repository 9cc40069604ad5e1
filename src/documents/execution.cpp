// Running a document's programs: Execute, Compute Expression, and the
// bookkeeping around every run. Programs run on the one interface thread and
// pump messages themselves, so commands chosen meanwhile run inside them; a
// stop is only a state the interpreter sees at its next check.
#include <optional>
#include <string>

#include "documents/document.h"
#include "documents/workspace.h"
#include "platform/file_search.h"
#include "platform/platform.h"
#include "script/cell_pool.h"
#include "script/program_context.h"
#include "script/run_program.h"
#include "script/state_codes.h"
#include "script/value_text.h"

namespace varnel {

Document::RunScope::RunScope(Document& document)
    : document_(document), wasExecuting_(document.BeginRun()) {}

Document::RunScope::~RunScope() { document_.EndRun(wasExecuting_); }

bool Document::BeginRun() {
  const bool wasExecuting = executing_;
  SetExecuting(true);
  workspace_.RunStarted();
  return wasExecuting;
}

void Document::EndRun(bool wasExecuting) {
  SetExecuting(wasExecuting);
  workspace_.RunEnded();
  FlushWindows();
  GetPlatform().PumpMessages();
  workspace_.ShowIdleIfNothingRuns();
}

// By index: a command chosen inside the pump may open more windows.
void Document::FlushWindows() {
  for (std::size_t i = 0; i < windows_.size(); ++i) windows_[i]->Flush();
}

bool Document::ConfirmStop() {
  FlushWindows();
  GetPlatform().PumpMessages();
  return GetPlatform().ShowMessage(
             "The program is still executing the template.\nDo you want to stop it?",
             MessageButtons::OkCancel, MessageIcon::Stop, HELP_NONE) == MessageAnswer::Ok;
}

void Document::Execute() {
  if (executing_) {
    if (ConfirmStop()) state = STATE_USER_STOPPED;
    return;
  }
  // A stop asked for from here on ends this run, so the state must not
  // still read as the last run's stop.
  ClearErrorState();
  const RunScope run(*this);
  if (const DocumentWindow* window = MainInputWindow()) mainInput = window->WindowText();

  // Without a main program the main input is the program. An empty name is
  // not searched: that would only end in a message about a folder.
  std::string program;
  if (!mainProgramFile.empty()) {
    LocateProgramFile(*this, mainProgramFile, "", GetPlatform());
    program = ReadTextFile(mainProgramFile, 0, GetPlatform());
  }
  // A stop chosen before the new context is made (while the run began, or
  // the program file was read) would be forgotten by the default program's
  // compile; one chosen while the default program ran ends the run here,
  // before the next compile forgets it.
  if (state == STATE_USER_STOPPED) {
    TellStopped();
    return;
  }
  ReplaceMainContext();
  if (state == STATE_USER_STOPPED) {
    if (mainContext == nullptr || mainContext->report.empty()) TellStopped();
    return;
  }
  const ProgramOrigin origin =
      program.empty() ? ProgramOrigin{"the main input"} : ProgramFileOrigin(mainProgramFile);
  const Handle result =
      RunProgramText(*mainContext, program.empty() ? mainInput : program, &origin);
  if (result != NO_CELL) Release(result);
}

void Document::TellStopped() {
  GetPlatform().ShowMessage("User stopped execution.", MessageButtons::Ok, MessageIcon::Stop,
                            HELP_ERROR_REPORT + STATE_USER_STOPPED);
}

std::optional<std::string> Document::EvaluateText(ProgramContext& context, std::string_view text) {
  const RunScope run(*this);
  return EvaluateInRun(context, text);
}

std::optional<std::string> Document::EvaluateInRun(ProgramContext& context, std::string_view text) {
  const Handle result = RunProgramText(context, text);
  if (result == NO_CELL) return std::nullopt;
  std::optional<std::string> value = FormatValue(result, nullptr, context);
  Release(result);
  if (!value) ReportFailure(context);
  return value;
}

// A program run here would share the running program's contexts and
// replace what it relies on: refused in every window alike.
void Document::ComputeExpression(ProgramContext* context, std::string_view notRunYet) {
  Platform& platform = GetPlatform();
  if (executing_) {
    platform.ShowMessage("Another program is still running.", MessageButtons::Ok, MessageIcon::Stop,
                         HELP_NONE);
    return;
  }
  if (context == nullptr) {
    platform.ShowStatusText(notRunYet);
    return;
  }
  std::string text;
  if (!platform.AskUserInput("Enter a program the return value of which will be displayed.",
                             text)) {
    return;
  }
  // The value is shown while the run still counts as running: nothing may
  // take the context away before the user has read it.
  const RunScope run(*this);
  if (const std::optional<std::string> value = EvaluateInRun(*context, text)) {
    platform.ShowMessage("The program returned:\n" + *value, MessageButtons::Ok, MessageIcon::None,
                         HELP_NONE);
  }
}

void Document::ComputeExpressionInMainContext() {
  ComputeExpression(mainContext.get(), "The main program has not run yet: choose Execute first.");
}

}  // namespace varnel
