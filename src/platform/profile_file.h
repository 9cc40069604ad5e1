// Template and layout files: a small INI reader and writer with the
// behaviour of the old platform's private-profile functions. QSettings would
// change keys, values and backslashes, so these files are never given to it.
//
// How a file is read (parsed once; every lookup afterwards is a binary search):
// - Lines end at CR LF, a lone LF or a lone CR; the last line needs no line
//   end. A NUL byte ends its line's text: the rest of that line is ignored,
//   the next line is read as usual. Texts in memory end at a NUL, so no name
//   or value ever holds one.
// - Blanks are spaces and tabs. A line that is empty or blank is skipped; so
//   is a comment, a line whose first non-blank character is `;`.
// - `[name]` (blanks allowed before the `[`) starts a section. The name is the
//   text up to the first `]`, without surrounding blanks; what follows the
//   `]` is ignored. A `[` without `]` on its line starts nothing and is
//   skipped, and keys after it stay in the section before.
// - Any other line with an `=` is a key line: the key is the text before the
//   first `=`, the value the text after it, both without surrounding blanks.
//   The value is taken as it stands, quotes included. An empty key is a key
//   like any other. A line without `=` is skipped.
// - Key lines before the first section belong to no section and are never
//   found.
// - Section and key names match without regard to the case of A to Z; other
//   bytes match only themselves.
// - Duplicates: only the first section of a name is ever read (the keys of a
//   later one of the same name are not found), and within it the first line
//   of a key wins.
// - Only lines ending within the first 4 GiB of a file are read; no template
//   or layout file comes near that, and 32-bit offsets keep the index small:
//   8 bytes a key line and 16 a section line, whose shortest form `[]` takes
//   3 bytes of the file, so the index never needs more than some 6 times the
//   file's size.
//
// How a file is written: every other byte of the file stays as it was.
// - An existing key (the one a read would find) keeps its line up to and
//   including the `=`; the rest of the line is replaced by the new value and
//   CR LF.
// - A new key in an existing section goes on a line of its own after the
//   last key line of that section, or right after the section's line when it
//   has no keys yet.
// - A new section is appended at the end of the file as `[Section]` and its
//   key. A last line without line end is first given CR LF.
// - Every line written ends with CR LF. A value must read back as it is
//   written: one holding a CR, LF or NUL, which would end or cut its line,
//   or with blanks around it, which the reader trims, is refused and the
//   file left as it was. Cutting it instead would store another value, and
//   a path cut that way names another file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

class ProfileFile {
 public:
  // An empty profile of a file that does not exist.
  ProfileFile() = default;

  // The file's bytes. A missing file, or one that is not a regular file or
  // cannot be read (ReadRegularFile), gives an empty profile for which
  // Exists() is false.
  static ProfileFile Load(const std::string& path);
  // A profile of bytes already in memory; it counts as an existing file.
  static ProfileFile FromBytes(std::string bytes);

  // Whether the file was there when the profile was loaded.
  bool Exists() const { return exists_; }
  // Whether something was there that could not be read: a save must not
  // replace what it never read.
  bool Unreadable() const { return unreadable_; }

  // The trimmed value of key in section, or defaultValue when the section or
  // key is missing; either one cut to bufferSize - 1 characters (a buffer of
  // 0 holds nothing).
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view defaultValue, std::size_t bufferSize) const;

  // Whether value reads back as it is written: without CR, LF, NUL or
  // surrounding blanks.
  static bool CanStore(std::string_view value);

  // Sets key in section to value, adding the key and the section as needed;
  // false, leaving the bytes as they were, when value cannot be stored.
  // Names are the program's own and must read back as they are written:
  // without surrounding blanks, CR, LF or NUL; a section name without `]`; a
  // key without `=` that does not begin with `;` or `[`. Any other name is a
  // programmer error and throws std::invalid_argument, leaving the bytes as
  // they were.
  bool SetString(std::string_view section, std::string_view key, std::string_view value);

  // The file's content with every change made so far.
  std::string Bytes() const { return bytes_; }

 private:
  // A section or key name: where it stands in bytes_.
  struct Name {
    std::uint32_t start;
    std::uint32_t length;
  };
  struct Section {
    Name name;
    std::uint32_t firstKey;  // its keys are keys_[firstKey] up to the next section's
  };

  ProfileFile(std::string bytes, bool exists);

  void Index();
  void SortIndex();

  std::string_view Text(Name name) const;
  std::size_t KeyEnd(std::size_t section) const;
  const Section* FindSection(std::string_view section) const;
  const Name* FindKey(const Section& section, std::string_view key) const;
  std::string_view ValueOf(const Name& key) const;

  void ReplaceValue(const Name& key, std::string_view value);
  void AddKey(const Section& section, std::string_view key, std::string_view value);
  void AddSection(std::string_view section, std::string_view key, std::string_view value);
  void InsertLineAfter(std::size_t position, const std::string& line);

  std::string bytes_;
  bool exists_ = false;
  bool unreadable_ = false;
  std::vector<Section> sections_;              // in file order
  std::vector<Name> keys_;                     // by section; in one, sorted by name, then place
  std::vector<std::uint32_t> sectionsByName_;  // indexes into sections_ sorted by name, then place
};

// One value from a file, for callers that read a single key.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize);

// The integer a profile value begins with: spaces and tabs, an optional sign,
// decimal digits up to the first other character; 0 without digits. Wraps
// modulo 2^32 as the old conversion did.
std::int32_t ProfileInteger(std::string_view text);

}  // namespace varnel
