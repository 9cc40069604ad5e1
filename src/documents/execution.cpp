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
#include "script/run_program.h"
#include "script/state_codes.h"
#include "script/value_text.h"

namespace varnel {

void Document::BeginRun() {
  executing = true;
  workspace_.RunStarted();
}

void Document::EndRun() {
  executing = false;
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
  if (executing) {
    if (ConfirmStop()) state = STATE_USER_STOPPED;
    return;
  }
  BeginRun();
  if (const DocumentWindow* window = MainInputWindow()) mainInput = window->WindowText();

  // Without a main program the main input is the program. An empty name is
  // not searched: that would only end in a message about a folder.
  std::string program;
  if (!mainProgramFile.empty()) {
    LocateProgramFile(*this, mainProgramFile, "", GetPlatform());
    program = ReadTextFile(mainProgramFile, 0, GetPlatform());
  }
  ReplaceMainContext();
  // A stop chosen while the new context ran its default program ends the
  // run here; the next compile would forget it.
  if (state == STATE_USER_STOPPED) {
    EndRun();
    return;
  }
  const Handle result = RunProgramText(*mainContext, program.empty() ? mainInput : program);
  if (result != NO_CELL) Release(result);
  EndRun();
}

void Document::ComputeExpression(ProgramContext& context) {
  std::string text;
  if (!GetPlatform().AskUserInput("Enter a program the return value of which will be displayed.",
                                  text)) {
    return;
  }
  BeginRun();
  const Handle result = RunProgramText(context, text);
  if (result != NO_CELL) {
    const std::optional<std::string> value = FormatValue(result, nullptr, context);
    Release(result);
    if (value) {
      GetPlatform().ShowMessage("The program returned:\n" + *value, MessageButtons::Ok,
                                MessageIcon::None, HELP_NONE);
    } else {
      ReportFailure(context);
    }
  }
  EndRun();
}

void Document::ComputeExpressionInMainContext() {
  if (mainContext != nullptr) ComputeExpression(*mainContext);
}

}  // namespace varnel
