#include "headless/batch_run.h"

#include <ostream>

#include "script/program_context.h"
#include "script/run_program.h"
#include "script/script_document.h"
#include "script/state_codes.h"

namespace varnel {

int RunProgramBatch(std::string_view text, std::istream& in, std::ostream& out, std::ostream& err,
                    const BatchSettings& settings) {
  BatchSession session(in, err, settings);
  Document& document = session.workspace.NewDocumentWithoutFile();
  document.mainContext = CreateContext(nullptr, document, document);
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
