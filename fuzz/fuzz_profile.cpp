// libFuzzer target: the profile reader and writer on arbitrary bytes.
//
// An input is a file's bytes, optionally followed by a line "%%" and write
// commands, one a line, "section|key|value". The target reads every section
// and key name the file holds (and some it does not) through the index and
// through a plain line-by-line reader, which must agree; then it makes the
// commanded writes and some of its own (replacing, adding to a section,
// adding a section), checks that every write reads back as written, trimmed
// and cut, that no other key changed, and that the written bytes parse
// again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/profile_file.h"

namespace varnel {
namespace {

// Stops the run loudly: libFuzzer keeps the input that got here.
void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// One line of a file as the plain reader sees it.
struct PlainLine {
  enum Kind { Skipped, Section, Key } kind = Skipped;
  std::string_view name;
  std::string_view value;
};

std::vector<PlainLine> PlainLines(std::string_view bytes) {
  std::vector<PlainLine> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    std::string_view text = bytes.substr(start, end - start);
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() &&
        bytes[end + 1] == '\n') {
      ++end;
    }
    start = end + 1;
    text = text.substr(0, text.find('\0'));
    std::string_view content = Trimmed(text);
    PlainLine line;
    if (content.empty() || content.front() == ';') {
    } else if (content.front() == '[') {
      std::size_t close = content.find(']');
      if (close != std::string_view::npos) {
        line.kind = PlainLine::Section;
        line.name = Trimmed(content.substr(1, close - 1));
      }
    } else if (std::size_t equals = content.find('='); equals != std::string_view::npos) {
      line.kind = PlainLine::Key;
      line.name = Trimmed(content.substr(0, equals));
      line.value = Trimmed(content.substr(equals + 1));
    }
    lines.push_back(line);
  }
  return lines;
}

// The first key of that name in the first section of that name.
std::optional<std::string> PlainLookup(const std::vector<PlainLine>& lines,
                                       std::string_view section, std::string_view key) {
  const std::string wantedSection = Folded(section);
  const std::string wantedKey = Folded(key);
  bool inside = false;
  for (const PlainLine& line : lines) {
    if (line.kind == PlainLine::Section) {
      if (inside) return std::nullopt;
      inside = Folded(line.name) == wantedSection;
    } else if (line.kind == PlainLine::Key && inside && Folded(line.name) == wantedKey) {
      return std::string(line.value);
    }
  }
  return std::nullopt;
}

std::string Cut(std::string_view text, std::size_t bufferSize) {
  return bufferSize == 0 ? std::string() : std::string(text.substr(0, bufferSize - 1));
}

constexpr std::size_t BUFFER_SIZES[] = {0, 1, 2, 10, 128};
constexpr std::string_view DEFAULT_VALUE = "<none>";

std::string Expected(const std::optional<std::string>& value, std::size_t bufferSize) {
  return Cut(value ? std::string_view(*value) : DEFAULT_VALUE, bufferSize);
}

std::int32_t PlainInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = (value * 10 + static_cast<std::uint64_t>(text[i] - '0')) % (std::uint64_t{1} << 32);
  }
  if (negative) value = ((std::uint64_t{1} << 32) - value) % (std::uint64_t{1} << 32);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

bool IsWritable(std::string_view section, std::string_view key) {
  auto plain = [](std::string_view name) {
    return Trimmed(name) == name &&
           name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
  };
  return plain(section) && section.find(']') == std::string_view::npos && plain(key) &&
         key.find('=') == std::string_view::npos &&
         (key.empty() || (key.front() != ';' && key.front() != '['));
}

struct Query {
  std::string section;
  std::string key;
};

constexpr std::size_t MAX_NAMES = 16;

// The names of the file, a variant of each in other letter case, and names
// it does not hold.
std::vector<Query> QueriesOf(const std::vector<PlainLine>& lines) {
  std::vector<std::string> sections = {"", "Description", "missing"};
  std::vector<std::string> keys = {"", "NoOfViews", "missing"};
  for (const PlainLine& line : lines) {
    std::vector<std::string>& names = line.kind == PlainLine::Section ? sections : keys;
    if (line.kind != PlainLine::Skipped && names.size() < MAX_NAMES) {
      names.emplace_back(line.name);
      std::string swapped(line.name);
      for (char& c : swapped) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      names.push_back(swapped);
    }
  }
  std::vector<Query> queries;
  for (const std::string& section : sections) {
    for (const std::string& key : keys) queries.push_back({section, key});
  }
  return queries;
}

struct Write {
  std::string section;
  std::string key;
  std::string value;
};

// The commanded writes after the "%%" line, then writes to the file's own
// names and to new ones.
std::vector<Write> WritesOf(std::string_view commands, const std::vector<PlainLine>& lines) {
  std::vector<Write> writes;
  std::size_t start = 0;
  while (start < commands.size() && writes.size() < 16) {
    std::size_t end = commands.find('\n', start);
    if (end == std::string_view::npos) end = commands.size();
    std::string_view command = commands.substr(start, end - start);
    start = end + 1;
    std::size_t first = command.find('|');
    std::size_t second = first == std::string_view::npos ? first : command.find('|', first + 1);
    if (second == std::string_view::npos) continue;
    writes.push_back({std::string(command.substr(0, first)),
                      std::string(command.substr(first + 1, second - first - 1)),
                      std::string(command.substr(second + 1))});
  }
  std::string section;
  int own = 0;
  for (const PlainLine& line : lines) {
    if (own >= 6) break;
    if (line.kind == PlainLine::Section) {
      section = line.name;
      writes.push_back({section, "AddedKey", "added to " + section});
      ++own;
    } else if (line.kind == PlainLine::Key) {
      writes.push_back({section, std::string(line.name), "replaced\tvalue"});
      ++own;
    }
  }
  writes.push_back({"AddedSection", "Key", "appended"});
  return writes;
}

void CheckReads(const ProfileFile& profile, const std::vector<PlainLine>& lines,
                const std::vector<Query>& queries) {
  for (const Query& query : queries) {
    std::optional<std::string> value = PlainLookup(lines, query.section, query.key);
    for (std::size_t bufferSize : BUFFER_SIZES) {
      Check(profile.GetString(query.section, query.key, DEFAULT_VALUE, bufferSize) ==
            Expected(value, bufferSize));
    }
    if (value) Check(ProfileInteger(*value) == PlainInteger(*value));
  }
}

void RunOnce(std::string_view input) {
  std::string_view fileBytes = input;
  std::string_view commands;
  if (std::size_t split = input.find("\n%%\n"); split != std::string_view::npos) {
    fileBytes = input.substr(0, split + 1);
    commands = input.substr(split + 4);
  }
  ProfileFile profile = ProfileFile::FromBytes(std::string(fileBytes));
  Check(profile.Bytes() == fileBytes);
  const std::vector<PlainLine> lines = PlainLines(fileBytes);
  std::vector<Query> queries = QueriesOf(lines);
  CheckReads(profile, lines, queries);

  // What each written name must read as from now on, by folded names.
  std::map<std::pair<std::string, std::string>, std::string> written;
  for (const Write& write : WritesOf(commands, lines)) {
    const std::string before = profile.Bytes();
    if (!IsWritable(write.section, write.key)) {
      bool refused = false;
      try {
        profile.SetString(write.section, write.key, write.value);
      } catch (const std::invalid_argument&) {
        refused = true;
      }
      Check(refused && profile.Bytes() == before);
      continue;
    }
    // A value that would not read back as written is refused whole.
    if (!ProfileFile::CanStore(write.value)) {
      Check(!profile.SetString(write.section, write.key, write.value) && profile.Bytes() == before);
      continue;
    }
    Check(profile.SetString(write.section, write.key, write.value));
    const std::string& readBack = write.value;
    written[{Folded(write.section), Folded(write.key)}] = readBack;
    queries.push_back({write.section, write.key});
    for (std::size_t bufferSize : BUFFER_SIZES) {
      Check(profile.GetString(write.section, write.key, DEFAULT_VALUE, bufferSize) ==
            Cut(readBack, bufferSize));
    }
  }

  const std::string bytes = profile.Bytes();
  const ProfileFile reread = ProfileFile::FromBytes(bytes);
  const std::vector<PlainLine> newLines = PlainLines(bytes);
  CheckReads(reread, newLines, queries);
  for (const Query& query : queries) {
    auto found = written.find({Folded(query.section), Folded(query.key)});
    std::optional<std::string> expected = found != written.end()
                                              ? std::optional<std::string>(found->second)
                                              : PlainLookup(lines, query.section, query.key);
    for (std::size_t bufferSize : BUFFER_SIZES) {
      std::string value = reread.GetString(query.section, query.key, DEFAULT_VALUE, bufferSize);
      Check(value == Expected(expected, bufferSize));
      Check(value == profile.GetString(query.section, query.key, DEFAULT_VALUE, bufferSize));
    }
  }
}

}  // namespace
}  // namespace varnel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varnel::RunOnce(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
