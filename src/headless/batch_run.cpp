#include "headless/batch_run.h"

#include <ostream>

#include "headless/headless_platform.h"
#include "library/library.h"
#include "script/cell_pool.h"
#include "script/program_context.h"
#include "script/run_program.h"
#include "script/state_codes.h"
#include "script/value_text.h"

namespace varnel {

int RunProgramBatch(std::string_view text, std::istream& in, std::ostream& out, std::ostream& err,
                    const BatchSettings& settings) {
  RegisterLibrary();
  HeadlessPlatform platform(in, err, settings.executableDirectory, settings.commandLine);
  ScriptDocument document(platform);
  platform.SetStopCommand([&document] { document.state = STATE_USER_STOPPED; });
  const std::unique_ptr<ProgramContext> context = CreateContext(nullptr, document, document);
  const Handle result = RunProgramText(*context, text);
  if (result == NO_CELL) return 1;
  if (platform.RunPendingStop()) {
    Release(result);
    document.reportMode = REPORT_EVALUATION;  // for the stop's own short report
    ReportFailure(*context);
    return 1;
  }
  const std::optional<std::string> value = FormatValue(result, nullptr, *context);
  Release(result);
  if (!value) {
    ReportFailure(*context);
    return 1;
  }
  out << *value << '\n';
  out.flush();
  return 0;
}

}  // namespace varnel
