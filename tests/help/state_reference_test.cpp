// The texts of the error states in resources/help: one entry for every state
// of the state list, in order, headed by the state's own message, each
// saying what causes it and what to do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_book.h"
#include "help/help_contexts.h"
#include "help/reference_file.h"
#include "script/state_codes.h"

namespace varnel {
namespace {

TEST(StateReference, CoversEveryStateInOrderWithItsMessage) {
  std::vector<ReferenceEntry> entries;
  ASSERT_TRUE(ReadReferenceFile(std::string(VARNEL_HELP_SOURCES) + HELP_STATES_FILE, entries));
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(HELP_STATE_COUNT));
  for (int state = 0; state < HELP_STATE_COUNT; ++state) {
    const ReferenceEntry& entry = entries[state];
    EXPECT_EQ(entry.name, std::to_string(state) + " " + StateText(state)) << "line " << entry.line;
    EXPECT_EQ(entry.fields.size(), 2u) << entry.name << " has other lines than cause and remedy";
    EXPECT_FALSE(entry.Field("cause").empty()) << entry.name << " has no cause";
    EXPECT_FALSE(entry.Field("remedy").empty()) << entry.name << " has no remedy";
  }
}

}  // namespace
}  // namespace varnel
