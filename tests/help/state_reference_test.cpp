// The texts of the error states in resources/help: one entry for every state
// of the state list, in order, headed by the state's own message, each
// saying what causes it and what to do, and every program an entry lists as
// a cause stopping with that state when varnel-run runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_book.h"
#include "help/help_contexts.h"
#include "help/reference_file.h"
#include "reference_claims.h"
#include "script/state_codes.h"
#include "support/scratch_folder.h"

namespace varnel {
namespace {

std::vector<ReferenceEntry> LoadStates() {
  std::vector<ReferenceEntry> entries;
  EXPECT_TRUE(ReadReferenceFile(std::string(VARNEL_HELP_SOURCES) + HELP_STATES_FILE, entries));
  return entries;
}

TEST(StateReference, CoversEveryStateInOrderWithItsMessage) {
  const std::vector<ReferenceEntry> entries = LoadStates();
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(HELP_STATE_COUNT));
  for (int state = 0; state < HELP_STATE_COUNT; ++state) {
    const ReferenceEntry& entry = entries[state];
    EXPECT_EQ(entry.name, std::to_string(state) + " " + StateText(state)) << "line " << entry.line;
    EXPECT_EQ(entry.Fields("cause").size(), 1u) << entry.name << " needs one cause";
    EXPECT_EQ(entry.Fields("remedy").size(), 1u) << entry.name << " needs one remedy";
    EXPECT_EQ(entry.lines.size(), 2 + entry.Fields("check").size())
        << entry.name << " has other lines than cause, remedy and checks";
    EXPECT_FALSE(entry.Field("cause").empty()) << entry.name << " has no cause";
    EXPECT_FALSE(entry.Field("remedy").empty()) << entry.name << " has no remedy";
  }
}

// The report's first line is the state's message with a full stop.
TEST(StateReference, EveryCheckedCauseStopsWithItsState) {
  const std::vector<ReferenceEntry> entries = LoadStates();
  for (std::size_t state = 0; state < entries.size(); ++state) {
    const std::string report = std::string(StateText(static_cast<int>(state))) + ".";
    for (const std::string& program : entries[state].Fields("check")) {
      const testing::ScratchFolder folder;
      EXPECT_EQ(testing::CheckClaim(testing::CLAIM_PROGRAM, program + " => error " + report), "")
          << entries[state].name << ": " << program;
    }
  }
}

}  // namespace
}  // namespace varnel
