// Memory that cannot be had inside a run: an allocation that fails deep in
// nested calls, and the pool's very last cell. Either ends the run with
// "Not enough memory"; neither ends the process.
#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "library/library.h"
#include "script/builtin_table.h"
#include "script/evaluation_stack.h"
#include "script/script_document.h"
#include "script/state_codes.h"
#include "support/recording_platform.h"
#include "support/script_run.h"

namespace varnel {
namespace {

Handle FailToAllocate(Handle*, int&, ProgramContext&) { throw std::bad_alloc(); }

class OutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLibrary(); }

  testing::RecordingPlatform platform;
  ScriptDocument document{platform};
  ProgramContext context{nullptr, document, document};
};

TEST_F(OutOfMemory, AFailedAllocationDeepInARunEndsItWithStateThree) {
  const EvaluationStackArena::Position before = g_evaluationStacks.Now();
  {
    testing::RecordingPlatform platform;
    ScriptDocument document{platform};
    ProgramContext context{nullptr, document, document};
    const BuiltinHandler sine = Builtin(BUILTIN_SIN).handler;
    BindBuiltin(BUILTIN_SIN, &FailToAllocate);
    const std::string value =
        testing::RunText(context, "f(n) := {IF(n < 1, {SIN(n)}, {1 + f(n - 1)})}; 2 * f(200)");
    BindBuiltin(BUILTIN_SIN, sine);

    EXPECT_EQ(value, "error 3");
    EXPECT_EQ(document.state, STATE_NO_MEMORY);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text.rfind("Not enough memory.", 0), 0u) << platform.boxes[0].text;
    // The broken-off levels' frames are given back, and the context runs on.
    EXPECT_EQ(g_evaluationStacks.Now().next, before.next);
    EXPECT_EQ(g_evaluationStacks.Now().chunksInUse, before.chunksInUse);
    EXPECT_EQ(testing::RunText(context, "f(3) + 0.5"), "double 3.5");
  }
  // What the broken-off levels held is let go only when the process sweeps
  // the pool at its end, as varnel-run does.
  Pool().Sweep();
}

// The reserve block keeps programs from reaching the last cell; when a
// caller takes it all the same, the allocation fails as any other would.
TEST_F(OutOfMemory, ThePoolsLastCellIsFollowedByAFailedAllocation) {
  std::vector<Handle> held;
  held.reserve(Pool().Capacity());
  bool failed = false;
  try {
    for (;;) held.push_back(NewLong(1));
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(Pool().LiveCount(), Pool().Capacity());
  EXPECT_TRUE(Pool().LowOnCells());
  EXPECT_EQ(testing::RunText(context, "1 + 2"), "error 3");
  EXPECT_EQ(document.state, STATE_NO_MEMORY);
  for (const Handle h : held) Release(h);
  EXPECT_FALSE(Pool().LowOnCells());
  EXPECT_EQ(testing::RunText(context, "1 + 2"), "long 3");
}

}  // namespace
}  // namespace varnel
