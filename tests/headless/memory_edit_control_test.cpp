// The in-memory edit control of varnel-run keeps the same text contract as
// the workbench's (tests/shell/text_edge_test.cpp runs the same table).
#include <gtest/gtest.h>

#include "headless/memory_windows.h"
#include "support/text_edge_cases.h"

namespace varnel {
namespace {

TEST(MemoryEditControl, GivesBackEveryByteWithCrLfLineBreaks) {
  for (const testing::TextEdgeCase& edge : testing::TextEdgeCases()) {
    MemoryEditControl control;
    control.SetText(edge.set);
    EXPECT_EQ(control.Text(), edge.expected) << edge.name;
    // The caret's line is read from the same text.
    control.caret = 0;
    const std::string firstLine = edge.expected.substr(0, edge.expected.find('\r'));
    EXPECT_EQ(control.CaretLine(1000), firstLine) << edge.name;
  }
}

}  // namespace
}  // namespace varnel
