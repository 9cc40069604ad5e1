// varnel-run's evaluation of one program: a stop that arrives while the
// program's last builtin call runs still ends the run as stopped.
#include "headless/batch_run.h"

#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <string>

#include "support/interrupted_input.h"

namespace varnel {
namespace {

TEST(BatchRun, AStopDuringTheLastBuiltinCallEndsTheRunAsStopped) {
  for (const char* program : {"GETUSERINPUT(\"Name?\")", "x := 1; y := GETUSERINPUT(\"Name?\")"}) {
    testing::InterruptedInput line("typed\n");
    std::istream in(&line);
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        RunProgramBatch(program, in, out, err, BatchSettings{VARNEL_RUNTIME_DIR, ""});
    EXPECT_EQ(status, 1) << program;
    EXPECT_EQ(out.str(), "") << program;
    EXPECT_EQ(err.str(), "Name?\nUser stopped execution.\n") << program;
  }
}

TEST(BatchRun, ARunWithoutStopPrintsItsValue) {
  std::istringstream in("typed\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunProgramBatch("GETUSERINPUT(\"Name?\") + \"!\"", in, out, err,
                            BatchSettings{VARNEL_RUNTIME_DIR, ""}),
            0);
  EXPECT_EQ(out.str(), "\"typed!\"\n");
  EXPECT_EQ(err.str(), "Name?\n");
}

}  // namespace
}  // namespace varnel
