// The text files the help pages are made from (functions.txt, states.txt):
// entries that start at a line "== HEADING" and hold lines "field: text".
#pragma once

#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnel {

struct ReferenceEntry {
  std::string name;  // the heading after "== "
  int line = 0;      // where the heading stands, for messages about the file
  // A field given more than once keeps its last text here.
  std::map<std::string, std::string> fields;
  // Every line as (field, text) in the order of the file, so that a field
  // meant to repeat (the claims a test runs) keeps each of its lines.
  std::vector<std::pair<std::string, std::string>> lines;

  // The text of field, "" when the entry has none.
  const std::string& Field(std::string_view field) const;
  bool Has(std::string_view field) const;
  // The texts of every line of field, in the order of the file.
  std::vector<std::string> Fields(std::string_view field) const;
};

// Lines starting with '#' and blank lines are skipped. A line that is no
// heading and has no colon is kept under an empty field name, and lines
// before the first heading under an entry without name, so that a check of
// the format sees them instead of losing them.
std::vector<ReferenceEntry> ParseReference(std::istream& in);

// Reads the file at path into entries; false when it cannot be opened.
bool ReadReferenceFile(const std::string& path, std::vector<ReferenceEntry>& entries);

}  // namespace varnel
