// The function reference in resources/help: its entries are the builtin
// table's named rows in table order, each entry is complete and names the
// manual's section that explains it, every example, run by varnel-run -e as
// a user runs it, prints exactly the value the entry states, and every
// claim an entry lists holds when it is run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "help/help_book.h"
#include "help/page_makers.h"
#include "help/reference_file.h"
#include "reference_claims.h"
#include "script/builtin_table.h"
#include "support/process_run.h"
#include "support/scratch_folder.h"

namespace varnel {
namespace {

std::vector<ReferenceEntry> LoadFunctions() {
  std::vector<ReferenceEntry> entries;
  EXPECT_TRUE(ReadReferenceFile(std::string(VARNEL_HELP_SOURCES) + HELP_FUNCTIONS_FILE, entries))
      << "cannot open the function reference in " << VARNEL_HELP_SOURCES;
  return entries;
}

TEST(FunctionReferenceFormat, ParsesEntriesAndFields) {
  std::istringstream text(
      "# comment\n\n== ONE\ncall: ONE(x)\nvalue:\n== TWO\r\ndoes: a: b\r\nstray line\n");
  const std::vector<ReferenceEntry> entries = ParseReference(text);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "ONE");
  EXPECT_EQ(entries[0].Field("call"), "ONE(x)");
  EXPECT_TRUE(entries[0].Has("value"));
  EXPECT_EQ(entries[0].Field("value"), "");
  EXPECT_FALSE(entries[0].Has("does"));
  EXPECT_EQ(entries[1].name, "TWO");
  EXPECT_EQ(entries[1].Field("does"), "a: b");
  EXPECT_EQ(entries[1].fields.count(""), 1u);
}

TEST(FunctionReferenceFormat, KeepsEveryLineOfARepeatedField) {
  std::istringstream text("== ONE\ncheck: 1 => 1\ncall: ONE(x)\ncheck: 2 => 2\n");
  const std::vector<ReferenceEntry> entries = ParseReference(text);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Fields("check"), (std::vector<std::string>{"1 => 1", "2 => 2"}));
  EXPECT_EQ(entries[0].Field("check"), "2 => 2");
  EXPECT_EQ(entries[0].Fields("call"), (std::vector<std::string>{"ONE(x)"}));
  EXPECT_TRUE(entries[0].Fields("does").empty());
}

TEST(FunctionReferenceFormat, KeepsLinesBeforeTheFirstEntry) {
  std::istringstream text("call: X(y)\n== X\n");
  const std::vector<ReferenceEntry> entries = ParseReference(text);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "");
  EXPECT_EQ(entries[0].Field("call"), "X(y)");
}

TEST(FunctionReference, NamesTheBuiltinTableRowsInOrder) {
  std::vector<std::string> expected;
  for (int row = FIRST_NAMED_BUILTIN; row < BUILTIN_COUNT; ++row) {
    expected.emplace_back(Builtin(row).name);
  }
  std::vector<std::string> found;
  for (const ReferenceEntry& entry : LoadFunctions()) {
    found.push_back(entry.name);
  }
  EXPECT_EQ(found, expected);
}

TEST(FunctionReference, EveryEntryIsComplete) {
  const std::vector<std::string> known = {
      "group",  "call",         "arguments", "returns", "does",       "example",      "value",
      "status", "example-runs", "guide",     "check",   "check-text", "check-picture"};
  const std::vector<std::string> groups = {"math", "string", "file", "control", "user", "view"};
  for (const ReferenceEntry& entry : LoadFunctions()) {
    for (const auto& [field, text] : entry.fields) {
      EXPECT_NE(std::find(known.begin(), known.end(), field), known.end())
          << entry.name << " (line " << entry.line << ") has an unknown line: " << field << text;
    }
    for (const char* required : {"group", "call", "arguments", "returns", "does"}) {
      EXPECT_FALSE(entry.Field(required).empty()) << entry.name << " has no " << required;
    }
    EXPECT_NE(std::find(groups.begin(), groups.end(), entry.Field("group")), groups.end())
        << entry.name << " is in no known group: " << entry.Field("group");
    if (entry.Has("example-runs")) {
      EXPECT_EQ(entry.Field("example-runs").rfind("no", 0), 0u) << entry.name;
      EXPECT_GT(entry.Field("example-runs").size(), 3u) << entry.name << " gives no reason";
    } else {
      EXPECT_FALSE(entry.Field("example").empty()) << entry.name << " has no example";
      EXPECT_TRUE(entry.Has("value")) << entry.name << " has no value";
    }
    EXPECT_EQ(entry.Field("call").rfind(entry.name + "(", 0), 0u)
        << entry.name << " is called as " << entry.Field("call");
  }
}

bool IsClaim(const std::string& field) {
  return field == testing::CLAIM_PROGRAM || field == testing::CLAIM_TEXT_VIEW ||
         field == testing::CLAIM_PICTURE;
}

// A second line of any other field would silently replace the first.
TEST(FunctionReference, OnlyClaimsRepeat) {
  for (const ReferenceEntry& entry : LoadFunctions()) {
    for (const auto& [field, text] : entry.fields) {
      if (!IsClaim(field)) {
        EXPECT_EQ(entry.Fields(field).size(), 1u) << entry.name << ": " << field;
      }
    }
  }
}

// Where each link leads is checked with the manual's pages; here only that
// every page has one.
TEST(FunctionReference, EveryEntryNamesTheManualSectionThatExplainsIt) {
  for (const ReferenceEntry& entry : LoadFunctions()) {
    std::istringstream guide(entry.Field("guide"));
    std::string section;
    EXPECT_TRUE(guide >> section) << entry.name << " has no guide";
  }
}

// Each claim in a folder of its own, where the files it writes stay.
TEST(FunctionReference, EveryClaimHolds) {
  for (const ReferenceEntry& entry : LoadFunctions()) {
    for (const auto& [field, text] : entry.lines) {
      if (!IsClaim(field)) continue;
      const testing::ScratchFolder folder;
      EXPECT_EQ(testing::CheckClaim(field, text), "") << entry.name << " " << field << ": " << text;
    }
  }
}

// The real executable, so that what the page promises is what a user who
// types the example gets, argument handling and output included.
TEST(FunctionReference, EveryExamplePrintsItsValueInVarnelRun) {
  const std::string program = std::string(VARNEL_RUNTIME_DIR) + "varnel-run";
  for (const ReferenceEntry& entry : LoadFunctions()) {
    if (!entry.Has("example") || !entry.Has("value")) {
      continue;  // reported by EveryEntryIsComplete
    }
    const std::string& example = entry.Field("example");
    const int status = entry.Has("status") ? std::stoi(entry.Field("status")) : 0;
    const std::string printed = entry.Field("value").empty() ? "" : entry.Field("value") + "\n";
    const testing::ProcessOutcome run = testing::RunProcess({program, "-e", example});
    EXPECT_EQ(run.status, status) << entry.name << ": " << example << "\n" << run.err;
    EXPECT_EQ(run.out, printed) << entry.name << ": " << example;
  }
}

// The index shows a page's first sentence alone: it must read as plain
// words, and the page must say what STRMID really does.
TEST(FunctionReference, StrMidSaysWhichPieceItGives) {
  const std::vector<ReferenceEntry> entries = LoadFunctions();
  const auto strmid = std::find_if(entries.begin(), entries.end(), [](const ReferenceEntry& entry) {
    return entry.name == "STRMID";
  });
  ASSERT_NE(strmid, entries.end());
  EXPECT_EQ(FirstSentence(strmid->Field("does")),
            "The piece of text that begins at position from (the first character is at 0) and is "
            "count characters long, or shorter when text ends first.");
  struct Claim {
    const char* program;
    const char* value;
  };
  const Claim claims[] = {
      {"STRMID(\"workbench\", 0, 4)", "\"work\""},    // the first character is at 0
      {"STRMID(\"workbench\", 4, 99)", "\"bench\""},  // shorter when text ends first
      {"STRMID(\"workbench\", 9, 1)", "\"\""},        // at the end
      {"STRMID(\"workbench\", -1, 3)", "\"\""},       // a negative from
      {"STRMID(\"workbench\", 4, -1)", "\"bench\""},  // a negative count
  };
  const std::string program = std::string(VARNEL_RUNTIME_DIR) + "varnel-run";
  for (const Claim& claim : claims) {
    const testing::ProcessOutcome run = testing::RunProcess({program, "-e", claim.program});
    EXPECT_EQ(run.out, std::string(claim.value) + "\n") << claim.program;
  }
}

}  // namespace
}  // namespace varnel
