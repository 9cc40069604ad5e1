/*
 * Turns the lines of a reference text into entries and answers questions about their fields.
 * ParseReference adds each field to the newest entry twice: to the map that Field and Has look in,
 * and to the list that Fields walks for repeated ones.
 */
#include "help/reference_file.h"

#include <fstream>

namespace varnel {

const std::string& ReferenceEntry::Field(std::string_view field) const {
  // Static, so that the reference returned for a missing field stays valid.
  static const std::string none;
  const auto found = fields.find(std::string(field));
  return found == fields.end() ? none : found->second;
}

bool ReferenceEntry::Has(std::string_view field) const {
  return fields.count(std::string(field)) != 0;
}

std::vector<std::string> ReferenceEntry::Fields(std::string_view field) const {
  std::vector<std::string> texts;
  for (const auto& [name, text] : lines) {
    if (name == field) texts.push_back(text);
  }
  return texts;
}

std::vector<ReferenceEntry> ParseReference(std::istream& in) {
  std::vector<ReferenceEntry> entries;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Files edited elsewhere may end their lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tested after the '\r' is gone, so a blank CR LF line is skipped too.
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("== ", 0) == 0) {
      entries.push_back(ReferenceEntry{line.substr(3), number, {}, {}});
      continue;
    }
    const std::size_t colon = line.find(':');
    const std::string field = colon == std::string::npos ? "" : line.substr(0, colon);
    // Only the first colon divides: "see: a:b" gives "see" and "a:b".
    std::string text = colon == std::string::npos ? line : line.substr(colon + 1);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    if (entries.empty()) entries.push_back(ReferenceEntry{"", number, {}, {}});
    entries.back().fields[field] = text;
    entries.back().lines.emplace_back(field, text);
  }
  return entries;
}

bool ReadReferenceFile(const std::string& path, std::vector<ReferenceEntry>& entries) {
  std::ifstream file(path);
  // On failure entries keeps what it held.
  if (!file) return false;
  entries = ParseReference(file);
  return true;
}

}  // namespace varnel
