#include "headless/batch_run.h"

#include <ostream>

#include "documents/document.h"
#include "script/program_context.h"
#include "script/run_program.h"
#include "script/script_document.h"
#include "script/state_codes.h"

namespace varnel {

int RunProgramBatch(std::string_view text, std::istream& in, std::ostream& out, std::ostream& err,
                    const BatchSettings& settings) {
  BatchSession session(in, err, settings);
  Document& document = session.workspace.NewDocumentWithoutFile();
  // The default program runs as part of the run, so that Ctrl+C stops it; a
  // stop that came before it began, or during its last call, ends the run
  // before the program.
  {
    const Document::RunScope run(document);
    if (document.state == 0) document.mainContext = CreateContext(nullptr, document, document);
  }
  if (session.TakeLateStop()) document.state = STATE_USER_STOPPED;
  if (document.state == STATE_USER_STOPPED) {
    // The default program reports a stop it noticed itself.
    if (document.mainContext == nullptr || document.mainContext->report.empty()) {
      document.TellStopped();
    }
    return 1;
  }
  ProgramContext& context = *document.mainContext;
  const std::optional<std::string> value = document.EvaluateText(context, text);
  if (!value) return 1;
  // A stop asked for during the program's last call still ends it stopped.
  if (session.TakeLateStop()) {
    document.state = STATE_USER_STOPPED;
    document.reportMode = REPORT_EVALUATION;  // for the stop's own short report
    ReportFailure(context);
    return 1;
  }
  out << *value << '\n';
  out.flush();
  return 0;
}

}  // namespace varnel
