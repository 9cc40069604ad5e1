/*
 * Turns a stop into the user-stopped state on each executing document, or into a late stop when
 * none executes.
 */
#include "headless/batch_session.h"

#include "script/state_codes.h"
#include "views/view_functions.h"

namespace varnel {

BatchSession::BatchSession(std::istream& in, std::ostream& err, const BatchSettings& settings)
    : platform(in, err, settings.executableDirectory, settings.commandLine) {
  RegisterViewFunctions();
  // The command captures this, so the session must stay where it was constructed.
  platform.SetStopCommand([this] {
    bool stopped = false;
    for (const auto& document : workspace.Documents()) {
      if (!document->Executing()) continue;
      document->state = STATE_USER_STOPPED;
      stopped = true;
    }
    if (!stopped) lateStop_ = true;
  });
}

}  // namespace varnel
