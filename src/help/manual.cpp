/*
 * Reads the manual's chapters from a folder, or takes them as text, and resolves the links written
 * in them. A chapter's position in chapters_ is the number other code knows it by: the constructor
 * fills the fixed positions with placeholders, Load replaces those in place and then appends the
 * other chapters. A chapter that cannot be read keeps its position and carries a problem text
 * instead of blocks, so the numbers after it do not shift.
 */
#include "help/manual.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/help_context_numbers.h"

namespace varnel {

namespace {

// A chapter is a few dozen kilobytes; a file far beyond that is no chapter
// and is not read into memory.
constexpr std::uintmax_t MAX_CHAPTER_BYTES = 4 * 1024 * 1024;
// The context numbers set aside for the manual limit how many chapters it can hold.
constexpr std::size_t MAX_CHAPTERS = HELP_MANUAL_END - HELP_MANUAL_BASE;

bool IsFixedChapter(std::string_view file) {
  return std::find(std::begin(MANUAL_CHAPTERS), std::end(MANUAL_CHAPTERS), file) !=
         std::end(MANUAL_CHAPTERS);
}

// The problem text must not be empty, since an empty one is what makes Readable() true.
ManualChapter MissingChapter(const std::string& file, const std::string& problem) {
  ManualChapter chapter;
  chapter.file = file;
  chapter.title = file;
  chapter.problem = problem;
  return chapter;
}

// Only a plain file is read: a fifo in its place would block, a device
// would never end.
ManualChapter LoadChapter(const std::string& directory, const std::string& file) {
  const std::string path = directory + file;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return MissingChapter(file, path + " cannot be found.");
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > MAX_CHAPTER_BYTES) {
    return MissingChapter(file, path + " is too large to be a chapter.");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return MissingChapter(file, path + " cannot be opened.");
  std::ostringstream text;
  text << in.rdbuf();
  return ReadChapter(file, text.str());
}

bool IsPictureCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

}  // namespace

const ManualSection* ManualChapter::Section(std::string_view anchor) const {
  for (const ManualSection& section : sections) {
    if (section.anchor == anchor) return &section;
  }
  return nullptr;
}

ManualChapter ReadChapter(const std::string& file, std::string_view markdown) {
  ManualChapter chapter;
  chapter.file = file;
  chapter.blocks = ParseMarkdown(markdown);
  // Flattening brings in headings inside quotes and list items too, in the order of the text.
  for (const MarkdownBlock* block : FlattenBlocks(chapter.blocks)) {
    if (block->kind != MarkdownKind::HEADING) continue;
    const std::string title = InlinePlainText(block->text);
    // The first level 1 heading with text gives the title; it joins the sections as well, so its
    // anchor can be found.
    if (chapter.title.empty() && block->level == 1) chapter.title = title;
    chapter.sections.push_back({title, block->anchor, block->level});
  }
  if (chapter.title.empty()) chapter.title = file;
  return chapter;
}

Manual::Manual() {
  for (const char* file : MANUAL_CHAPTERS) {
    chapters_.push_back(MissingChapter(file, std::string(file) + " is not part of these files."));
  }
}

Manual Manual::Load(const std::string& directory) {
  Manual manual;
  manual.directory_ = directory;
  for (ManualChapter& chapter : manual.chapters_) chapter = LoadChapter(directory, chapter.file);
  std::vector<std::string> others;
  // With an error code a folder that cannot be listed ends the loop instead of throwing, and the
  // fixed chapters stay.
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".md") == 0 && !IsFixedChapter(name)) {
      others.push_back(name);
    }
  }
  // A directory is listed in no fixed order; sorting gives the same files the same numbers on each
  // load.
  std::sort(others.begin(), others.end());
  for (const std::string& name : others) {
    if (manual.chapters_.size() >= MAX_CHAPTERS) break;
    manual.chapters_.push_back(LoadChapter(directory, name));
  }
  return manual;
}

// A known file is replaced at its position; a new one is dropped without notice once MAX_CHAPTERS
// is reached.
void Manual::AddChapter(const std::string& file, std::string_view markdown) {
  const int known = Find(file);
  if (known >= 0) {
    chapters_[known] = ReadChapter(file, markdown);
  } else if (chapters_.size() < MAX_CHAPTERS) {
    chapters_.push_back(ReadChapter(file, markdown));
  }
}

int Manual::Find(std::string_view file) const {
  for (std::size_t at = 0; at < chapters_.size(); ++at) {
    if (chapters_[at].file == file) return static_cast<int>(at);
  }
  return -1;
}

// from matters only for a link that is just "#anchor"; with -1 such a link gives nothing. The
// anchor is passed on without a check that the chapter has it.
std::optional<ManualTarget> Manual::Resolve(std::string_view link, int from) const {
  const std::size_t hash = link.find('#');
  std::string_view file = link.substr(0, hash);
  const std::string anchor =
      hash == std::string_view::npos ? "" : std::string(link.substr(hash + 1));
  if (file.rfind("./", 0) == 0) file.remove_prefix(2);
  if (file.empty()) {
    if (hash == std::string_view::npos || from < 0 || from >= static_cast<int>(chapters_.size())) {
      return {};
    }
    return ManualTarget{from, anchor};
  }
  const int chapter = Find(file);
  if (chapter < 0) return {};
  return ManualTarget{chapter, anchor};
}

std::string PictureLink(std::string_view name) { return "picture:" + std::string(name); }

std::optional<std::string> ParsePictureLink(std::string_view link) {
  constexpr std::string_view prefix = "picture:";
  if (link.rfind(prefix, 0) != 0) return {};
  const std::string_view name = link.substr(prefix.size());
  // A slash is not a picture character and a leading dot is refused, so neither "../a.png" nor
  // "sub/a.png" is a name here.
  if (name.empty() || name[0] == '.' ||
      !std::all_of(name.begin(), name.end(), IsPictureCharacter)) {
    return {};
  }
  return std::string(name);
}

std::vector<std::string> GuideLinks(std::string_view field) {
  std::vector<std::string> links;
  std::istringstream words{std::string(field)};
  for (std::string word; words >> word;) links.push_back(word);
  return links;
}

}  // namespace varnel
