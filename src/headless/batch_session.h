// What every run of varnel-run sets up: the builtin handlers, the stream
// platform, windows in memory, and the workspace documents open in. Ctrl+C
// is the stop command of every running document.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>

#include "documents/workspace.h"
#include "headless/headless_platform.h"
#include "headless/memory_windows.h"
#include "views/view_factory.h"

namespace varnel {

struct BatchSettings {
  std::string executableDirectory;  // where default.prg and friends live
  std::string commandLine;          // the program file's or document's path, or empty
};

class BatchSession {
 public:
  BatchSession(std::istream& in, std::ostream& err, const BatchSettings& settings);

  // Whether a Ctrl+C came when no document was running any more: pressed
  // during a run's last call, it reaches the pump only as the run ends.
  bool TakeLateStop() { return std::exchange(lateStop_, false); }

  HeadlessPlatform platform;
  MemoryWindowSystem windows;
  ViewFactory factory{windows};
  Workspace workspace{platform, factory};

 private:
  bool lateStop_ = false;
};

}  // namespace varnel
