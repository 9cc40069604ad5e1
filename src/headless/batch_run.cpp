#include "headless/batch_run.h"

#include <ostream>

#include "script/cell_pool.h"
#include "script/program_context.h"
#include "script/run_program.h"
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
