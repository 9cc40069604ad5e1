#include "headless/batch_run.h"

#include <ostream>

#include "script/cell_pool.h"
#include "script/program_context.h"
#include "script/run_program.h"
#include "script/script_document.h"
#include "script/state_codes.h"
#include "script/value_text.h"

namespace varnel {

int RunProgramBatch(std::string_view text, std::istream& in, std::ostream& out, std::ostream& err,
                    const BatchSettings& settings) {
  BatchSession session(in, err, settings);
  Document& document = session.workspace.NewDocumentWithoutFile();
  document.mainContext = CreateContext(nullptr, document, document);
  ProgramContext& context = *document.mainContext;
  document.BeginRun();
  const Handle result = RunProgramText(context, text);
  document.EndRun();
  if (result == NO_CELL) return 1;
  // A stop asked for during the program's last call still ends it stopped.
  if (session.TakeLateStop()) {
    Release(result);
    document.state = STATE_USER_STOPPED;
    document.reportMode = REPORT_EVALUATION;  // for the stop's own short report
    ReportFailure(context);
    return 1;
  }
  const std::optional<std::string> value = FormatValue(result, nullptr, context);
  Release(result);
  if (!value) {
    ReportFailure(context);
    return 1;
  }
  out << *value << '\n';
  out.flush();
  return 0;
}

}  // namespace varnel
