// Start-up and shut-down of the workbench: the Qt application, the main
// window, the first document, and the clean-up at the end.
#pragma once

namespace varnel {

// Runs the workbench with the process's arguments; the exit status.
int RunWorkbench(int argc, char** argv);

}  // namespace varnel
