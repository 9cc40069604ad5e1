// The function reference in resources/help: its entries are the builtin
// table's named rows in table order, each entry is complete, and every
// example prints exactly the value the entry states.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "headless/batch_run.h"
#include "script/builtin_table.h"

namespace varnel {
namespace {

struct ReferenceEntry {
  std::string name;
  int line = 0;
  std::map<std::string, std::string> fields;
};

// Entries start at "== NAME"; their lines are "field: text". A line that fits
// neither is kept under an empty field name so that the format check sees it.
std::vector<ReferenceEntry> ParseReference(std::istream& in) {
  std::vector<ReferenceEntry> entries;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') {
      continue;
    }
    if (line.rfind("== ", 0) == 0) {
      entries.push_back(ReferenceEntry{line.substr(3), number, {}});
      continue;
    }
    const std::size_t colon = line.find(':');
    const std::string field = colon == std::string::npos ? "" : line.substr(0, colon);
    std::string text = colon == std::string::npos ? line : line.substr(colon + 1);
    if (!text.empty() && text[0] == ' ') {
      text.erase(0, 1);
    }
    if (entries.empty()) {
      entries.push_back(ReferenceEntry{"", number, {}});
    }
    entries.back().fields[field] = text;
  }
  return entries;
}

std::vector<ReferenceEntry> LoadReference() {
  std::ifstream file(VARNEL_HELP_REFERENCE);
  EXPECT_TRUE(file) << "cannot open " << VARNEL_HELP_REFERENCE;
  return ParseReference(file);
}

TEST(FunctionReferenceFormat, ParsesEntriesAndFields) {
  std::istringstream text(
      "# comment\n\n== ONE\ncall: ONE(x)\nvalue:\n== TWO\ndoes: a: b\nstray line\n");
  const std::vector<ReferenceEntry> entries = ParseReference(text);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "ONE");
  EXPECT_EQ(entries[0].fields.at("call"), "ONE(x)");
  EXPECT_EQ(entries[0].fields.at("value"), "");
  EXPECT_EQ(entries[1].name, "TWO");
  EXPECT_EQ(entries[1].fields.at("does"), "a: b");
  EXPECT_EQ(entries[1].fields.count(""), 1u);
}

TEST(FunctionReference, NamesTheBuiltinTableRowsInOrder) {
  std::vector<std::string> expected;
  for (int row = FIRST_NAMED_BUILTIN; row < BUILTIN_COUNT; ++row) {
    expected.emplace_back(Builtin(row).name);
  }
  std::vector<std::string> found;
  for (const ReferenceEntry& entry : LoadReference()) {
    found.push_back(entry.name);
  }
  EXPECT_EQ(found, expected);
}

TEST(FunctionReference, EveryEntryIsComplete) {
  const std::vector<std::string> known = {"call",    "arguments", "returns",      "does",
                                          "example", "value",     "example-runs", "status"};
  for (const ReferenceEntry& entry : LoadReference()) {
    const auto& fields = entry.fields;
    for (const auto& [field, text] : fields) {
      EXPECT_NE(std::find(known.begin(), known.end(), field), known.end())
          << entry.name << " (line " << entry.line << ") has an unknown line: " << field << text;
    }
    for (const char* required : {"call", "arguments", "returns", "does"}) {
      EXPECT_FALSE(fields.count(required) == 0 || fields.at(required).empty())
          << entry.name << " has no " << required;
    }
    if (fields.count("example-runs") != 0) {
      EXPECT_EQ(fields.at("example-runs").rfind("no", 0), 0u) << entry.name;
      EXPECT_GT(fields.at("example-runs").size(), 3u) << entry.name << " gives no reason";
    } else {
      EXPECT_FALSE(fields.count("example") == 0 || fields.at("example").empty())
          << entry.name << " has no example";
      EXPECT_EQ(fields.count("value"), 1u) << entry.name << " has no value";
    }
    if (fields.count("call") != 0) {
      EXPECT_EQ(fields.at("call").rfind(entry.name + "(", 0), 0u)
          << entry.name << " is called as " << fields.at("call");
    }
  }
}

TEST(FunctionReference, EveryExamplePrintsItsValue) {
  for (const ReferenceEntry& entry : LoadReference()) {
    const auto& fields = entry.fields;
    if (fields.count("example") == 0 || fields.count("value") == 0) {
      continue;  // reported by EveryEntryIsComplete
    }
    const std::string& example = fields.at("example");
    const int status = fields.count("status") != 0 ? std::stoi(fields.at("status")) : 0;
    const std::string printed = fields.at("value").empty() ? "" : fields.at("value") + "\n";
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunProgramBatch(example, in, out, err, BatchSettings{VARNEL_RUNTIME_DIR, ""}), status)
        << entry.name << ": " << example << "\n"
        << err.str();
    EXPECT_EQ(out.str(), printed) << entry.name << ": " << example;
  }
}

}  // namespace
}  // namespace varnel
