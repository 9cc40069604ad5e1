// varnel-run's evaluation of one program: a stop that arrives while the
// program's last builtin call runs still ends the run as stopped.
#include "headless/batch_run.h"

#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <streambuf>
#include <string>

#include "headless/headless_platform.h"

namespace varnel {
namespace {

// Input that brings its line together with Ctrl+C, as when the user
// presses it while the answer is already on its way.
class LineWithInterrupt : public std::streambuf {
 public:
  explicit LineWithInterrupt(std::string line) : line_(std::move(line)) {}

 protected:
  int_type underflow() override {
    if (gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (read_) return traits_type::eof();
    read_ = true;
    HeadlessPlatform::RequestInterrupt();
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string line_;
  bool read_ = false;
};

TEST(BatchRun, AStopDuringTheLastBuiltinCallEndsTheRunAsStopped) {
  for (const char* program : {"GETUSERINPUT(\"Name?\")", "x := 1; y := GETUSERINPUT(\"Name?\")"}) {
    LineWithInterrupt line("typed\n");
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
