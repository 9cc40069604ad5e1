/*
 * Keeps a text of `[section]` and `key=value` lines whole in memory, looks names up without regard
 * to the case of A to Z, and changes single values in place. The bytes are the only copy of the
 * data: the index holds offsets into them, with each section's keys as one sorted run. A lookup
 * finds the section by binary search, then the key within its run, and cuts the value out of the
 * bytes. A change edits the bytes through those offsets and then builds the whole index anew,
 * since every offset behind the edit may have moved.
 */
#include "platform/profile_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/document_file_read.h"

namespace varnel {
namespace {

// Names are indexed by 32-bit offsets, so a line that ends beyond this point cannot be indexed.
constexpr std::size_t INDEX_LIMIT = std::numeric_limits<std::uint32_t>::max();
constexpr std::string_view LINE_END = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Orders names as lookups see them: A to Z as a to z, other bytes by value.
int CompareFolded(std::string_view a, std::string_view b) {
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Compared as unsigned, so that bytes from 128 up sort after ASCII whether or not char is
    // signed. Sorting and searching both rely on this one order.
    auto x = static_cast<unsigned char>(Folded(a[i]));
    auto y = static_cast<unsigned char>(Folded(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // A name that is the beginning of another sorts before it: "Ab" comes before "abc".
  return a.size() < b.size() ? -1 : 1;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The line starting at or before position ends at the first CR or LF.
std::size_t LineTextEnd(std::string_view bytes, std::size_t position) {
  std::size_t end = bytes.find_first_of(LINE_END, position);
  return end == std::string_view::npos ? bytes.size() : end;
}

// Past the line end at end: two bytes for CR LF, one for a lone CR or LF,
// none at the end of the bytes.
std::size_t NextLineStart(std::string_view bytes, std::size_t end) {
  if (end >= bytes.size()) return bytes.size();
  // In "a\r\nb" the text ends at 1 and the next line starts at 3; taking CR LF as two ends would
  // put an empty line between them.
  if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') return end + 2;
  return end + 1;
}

bool HasAny(std::string_view text, std::string_view characters) {
  return text.find_first_of(characters) != std::string_view::npos;
}

// The length is given because a view made from the bare literal would end at its NUL and leave
// that byte out of the set.
const std::string_view NEVER_IN_NAMES("\r\n\0", 3);

// A name may be written only if reading the line gives the same name back: blanks at its ends
// would be trimmed, and a `]` would end it early.
bool IsWritableSection(std::string_view name) {
  return Trimmed(name) == name && !HasAny(name, NEVER_IN_NAMES) && !HasAny(name, "]");
}

// An `=` would end the name early, and a leading `;` or `[` would turn the line into a comment or
// a section. An empty name is allowed: "=x" reads back as a key of no characters.
bool IsWritableKey(std::string_view name) {
  return Trimmed(name) == name && !HasAny(name, NEVER_IN_NAMES) && !HasAny(name, "=") &&
         (name.empty() || (name.front() != ';' && name.front() != '['));
}

// bufferSize counts one byte beyond the text, as a terminated C string needs: with 4, "hello"
// becomes "hel", and with 1 nothing is left.
std::string CutToBuffer(std::string_view text, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  return std::string(text.substr(0, bufferSize - 1));
}

enum class LineKind { Skipped, Section, Key };

// What a line is, and where its section or key name stands.
struct LineName {
  LineKind kind = LineKind::Skipped;
  std::size_t from = 0;
  std::size_t to = 0;
};

LineName NameBetween(LineKind kind, std::string_view bytes, std::size_t from, std::size_t to) {
  while (from < to && IsBlank(bytes[from])) ++from;
  while (to > from && IsBlank(bytes[to - 1])) --to;
  return {kind, from, to};
}

// The line's text is bytes[start, end).
LineName ClassifyLine(std::string_view bytes, std::size_t start, std::size_t end) {
  // A NUL ends the line's text for names, so a `]` or `=` behind it does not count and the line
  // may be skipped.
  const void* nul = std::memchr(bytes.data() + start, '\0', end - start);
  if (nul != nullptr) end = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data());
  while (start < end && IsBlank(bytes[start])) ++start;
  if (start == end || bytes[start] == ';') return {};
  // Searches stay within the line: a file of lines without `]` or `=`
  // must not be read again for every line.
  const std::string_view text = bytes.substr(start, end - start);
  // A line that opens with `[` is never a key: without a `]` it is skipped even if it holds an
  // `=`. Text behind the first `]` is ignored, so "[ A ] x" names section "A".
  if (text.front() == '[') {
    std::size_t close = text.find(']');
    if (close == std::string_view::npos) return {};
    return NameBetween(LineKind::Section, bytes, start + 1, start + close);
  }
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {};
  return NameBetween(LineKind::Key, bytes, start, start + equals);
}

// Calls take for every line that ends within INDEX_LIMIT.
template <typename Take>
void ForEachLine(std::string_view bytes, Take take) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = LineTextEnd(bytes, start);
    std::size_t next = NextLineStart(bytes, end);
    // Lines from here on stay in the bytes but are not indexed, so lookups do not see them.
    if (next > INDEX_LIMIT) break;
    take(ClassifyLine(bytes, start, end));
    start = next;
  }
}

}  // namespace

ProfileFile::ProfileFile(std::string bytes, bool exists)
    : bytes_(std::move(bytes)), exists_(exists) {
  Index();
}

ProfileFile ProfileFile::Load(const std::string& path) {
  // Regular files only: a folder, a device or a pipe is no profile, and
  // reading one might never end.
  FileRead read = ReadRegularFile(path, SOURCE_FILE_LIMIT);
  // A failed read gives an empty profile rather than an error; unreadable_ sets the outcome
  // Unreadable apart from the other failures.
  if (!read.Succeeded()) {
    ProfileFile profile;
    profile.unreadable_ = read.outcome == FileReadOutcome::Unreadable;
    return profile;
  }
  return ProfileFile(std::move(read.bytes), true);
}

ProfileFile ProfileFile::FromBytes(std::string bytes) {
  return ProfileFile(std::move(bytes), true);
}

// The file is read twice, once to count and once to fill, so that the index
// takes exactly the room it needs: 12 bytes a section line, 8 a key line.
void ProfileFile::Index() {
  sections_.clear();
  keys_.clear();
  std::size_t sectionCount = 0;
  std::size_t keyCount = 0;
  ForEachLine(bytes_, [&](const LineName& line) {
    if (line.kind == LineKind::Section) ++sectionCount;
    // Keys ahead of the first section line belong to no section and are left out; the second pass
    // applies the same test.
    if (line.kind == LineKind::Key && sectionCount > 0) ++keyCount;
  });
  sections_.reserve(sectionCount);
  keys_.reserve(keyCount);
  ForEachLine(bytes_, [&](const LineName& line) {
    // Offsets fit in 32 bits: no line ending beyond INDEX_LIMIT is read.
    Name name{static_cast<std::uint32_t>(line.from),
              static_cast<std::uint32_t>(line.to - line.from)};
    if (line.kind == LineKind::Section) {
      // The section's run starts where keys_ ends now. With two keys under [A] and then [B],
      // firstKey is 0 for A and 2 for B.
      sections_.push_back({name, static_cast<std::uint32_t>(keys_.size())});
    } else if (line.kind == LineKind::Key && !sections_.empty()) {
      keys_.push_back(name);
    }
  });
  SortIndex();
}

// Ties keep file order, so a lookup's first match is the first line of the name.
void ProfileFile::SortIndex() {
  auto byName = [this](const Name& a, const Name& b) {
    int order = CompareFolded(Text(a), Text(b));
    return order != 0 ? order < 0 : a.start < b.start;
  };
  // Only the keys within a run are sorted. sections_ itself must stay in file order, because
  // KeyEnd takes the next element's firstKey as the end of a run; the order by name is kept apart
  // in sectionsByName_.
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    std::sort(keys_.begin() + sections_[i].firstKey, keys_.begin() + KeyEnd(i), byName);
  }
  sectionsByName_.resize(sections_.size());
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    sectionsByName_[i] = static_cast<std::uint32_t>(i);
  }
  std::sort(sectionsByName_.begin(), sectionsByName_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return byName(sections_[a].name, sections_[b].name);
  });
}

std::string_view ProfileFile::Text(Name name) const {
  return std::string_view(bytes_).substr(name.start, name.length);
}

std::size_t ProfileFile::KeyEnd(std::size_t section) const {
  return section + 1 < sections_.size() ? sections_[section + 1].firstKey : keys_.size();
}

// Of several sections with the same name the first in the file is found, and keys under the later
// ones are out of reach. Null when there is none.
const ProfileFile::Section* ProfileFile::FindSection(std::string_view section) const {
  auto found = std::lower_bound(sectionsByName_.begin(), sectionsByName_.end(), section,
                                [this](std::uint32_t i, std::string_view wanted) {
                                  return CompareFolded(Text(sections_[i].name), wanted) < 0;
                                });
  if (found == sectionsByName_.end() || CompareFolded(Text(sections_[*found].name), section) != 0) {
    return nullptr;
  }
  return &sections_[*found];
}

// section must be an element of sections_, not a copy: its index, and from it the end of its run,
// comes from its address.
const ProfileFile::Name* ProfileFile::FindKey(const Section& section, std::string_view key) const {
  auto first = keys_.begin() + section.firstKey;
  auto last = keys_.begin() + KeyEnd(static_cast<std::size_t>(&section - sections_.data()));
  auto found =
      std::lower_bound(first, last, key, [this](const Name& name, std::string_view wanted) {
        return CompareFolded(Text(name), wanted) < 0;
      });
  if (found == last || CompareFolded(Text(*found), key) != 0) return nullptr;
  return &*found;
}

// Between a key and its `=` stand only blanks.
std::string_view ProfileFile::ValueOf(const Name& key) const {
  const std::string_view bytes = bytes_;
  std::size_t from = bytes.find('=', key.start + key.length) + 1;
  std::size_t to = LineTextEnd(bytes, from);
  std::string_view value = bytes.substr(from, to - from);
  // find gives npos when there is no NUL, and substr then keeps the whole value.
  return Trimmed(value.substr(0, value.find('\0')));
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue, std::size_t bufferSize) const {
  const Section* found = FindSection(section);
  const Name* line = found != nullptr ? FindKey(*found, key) : nullptr;
  // A key with nothing behind its `=` gives "", not the default. The default is cut to the buffer
  // as well, but not trimmed.
  return CutToBuffer(line != nullptr ? ValueOf(*line) : defaultValue, bufferSize);
}

// Reading trims blanks, stops at a NUL and ends at a line end, so a value with any of these at the
// wrong place would not read back as it was stored.
bool ProfileFile::CanStore(std::string_view value) {
  return Trimmed(value) == value && !HasAny(value, NEVER_IN_NAMES);
}

bool ProfileFile::SetString(std::string_view section, std::string_view key,
                            std::string_view value) {
  // Names that cannot be written throw, while such a value only returns false; both are found
  // before any byte changes.
  if (!IsWritableSection(section)) {
    throw std::invalid_argument("profile section name cannot be written: " + std::string(section));
  }
  if (!IsWritableKey(key)) {
    throw std::invalid_argument("profile key name cannot be written: " + std::string(key));
  }
  if (!CanStore(value)) return false;
  const Section* found = FindSection(section);
  const Name* line = found != nullptr ? FindKey(*found, key) : nullptr;
  // The names matched without regard to case, so an existing line keeps its own spelling of the
  // key.
  if (line != nullptr) {
    ReplaceValue(*line, value);
  } else if (found != nullptr) {
    AddKey(*found, key, value);
  } else {
    AddSection(section, key, value);
  }
  Index();
  return true;
}

void ProfileFile::ReplaceValue(const Name& key, std::string_view value) {
  std::size_t from = bytes_.find('=', key.start + key.length) + 1;
  // The old line end is replaced too, so a line that ended in a lone LF, or in nothing at the end
  // of the file, ends in CR LF afterwards.
  std::size_t to = NextLineStart(bytes_, LineTextEnd(bytes_, from));
  std::string line(value);
  line += LINE_END;
  bytes_.replace(from, to - from, line);
}

void ProfileFile::AddKey(const Section& section, std::string_view key, std::string_view value) {
  std::size_t index = static_cast<std::size_t>(&section - sections_.data());
  // Starts at the section line itself, for a section without keys.
  std::size_t after = section.name.start;
  for (std::size_t i = section.firstKey; i < KeyEnd(index); ++i) {
    // The run is sorted by name, so its last element need not be the last in the file; the
    // greatest offset is. The new key thus follows the last key line, ahead of comments or blank
    // lines that trail the section.
    after = std::max<std::size_t>(after, keys_[i].start);
  }
  std::string line(key);
  line += '=';
  line += value;
  line += LINE_END;
  InsertLineAfter(after, line);
}

void ProfileFile::AddSection(std::string_view section, std::string_view key,
                             std::string_view value) {
  // Without this a last line lacking its end would run together with the new section line.
  if (!bytes_.empty() && !IsLineEnd(bytes_.back())) bytes_ += LINE_END;
  bytes_ += '[';
  bytes_ += section;
  bytes_ += ']';
  bytes_ += LINE_END;
  bytes_ += key;
  bytes_ += '=';
  bytes_ += value;
  bytes_ += LINE_END;
}

// line goes after the line that holds position.
void ProfileFile::InsertLineAfter(std::size_t position, const std::string& line) {
  std::size_t end = LineTextEnd(bytes_, position);
  // The line is the last and has no end of its own, so it gets one before the new line follows.
  if (end == bytes_.size()) {
    bytes_ += LINE_END;
    bytes_ += line;
    return;
  }
  bytes_.insert(NextLineStart(bytes_, end), line);
}

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize) {
  // Reads and indexes the file on each call; for several values, one loaded ProfileFile does that
  // work once.
  return ProfileFile::Load(path).GetString(section, key, defaultValue, bufferSize);
}

std::int32_t ProfileInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  // One sign at most is taken, and the index moves past it either way.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Unsigned arithmetic wraps modulo 2^32 where signed overflow would be undefined: "4294967297"
    // gives 1 and "4294967295" gives -1. Reading stops at the first other character, so "-5x" is
    // -5 and a text without digits is 0.
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

}  // namespace varnel
