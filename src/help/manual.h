// The author's manual: Markdown chapters in the folder manual beside the
// help files (docs/manual in the sources), each a page of the help book.
// Chapters link to each other as "chapter.md#anchor", with GitHub's
// anchors, so that the same files read well on the repository's web page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help/markdown.h"

namespace varnel {

inline constexpr const char* HELP_MANUAL_FOLDER = "manual/";
inline constexpr const char* MANUAL_PICTURES_FOLDER = "pictures/";
// ORDER CHAPTER: the chapters every manual has, the contents first; their
// context numbers follow this order, and other chapters found in the folder
// come after them by name.
inline constexpr const char* MANUAL_CHAPTERS[] = {
    "README.md", "language.md", "formats.md", "templates.md", "first-template.md", "drawing.md",
};

struct ManualSection {
  std::string title;  // plain text
  std::string anchor;
  int level = 2;
};

struct ManualChapter {
  std::string file;     // "language.md"
  std::string title;    // of its first "# " heading; the file's name without one
  std::string problem;  // why it could not be read; "" when it was
  std::vector<MarkdownBlock> blocks;
  std::vector<ManualSection> sections;  // every heading after the title

  bool Readable() const { return problem.empty(); }
  // The heading whose anchor this is, the title's included; null for none.
  const ManualSection* Section(std::string_view anchor) const;
};

// Where a link in the manual leads: a chapter and a place in it ("" for
// its top).
struct ManualTarget {
  int chapter = 0;
  std::string anchor;
};

class Manual {
 public:
  // Every fixed chapter, unread, each with a problem saying it is missing.
  Manual();

  // Reads the chapters in directory (ending with a separator).
  static Manual Load(const std::string& directory);
  // One chapter from its text, for pages made without files.
  void AddChapter(const std::string& file, std::string_view markdown);

  const std::vector<ManualChapter>& Chapters() const { return chapters_; }
  // The chapter of a file name such as "drawing.md", or -1.
  int Find(std::string_view file) const;
  const std::string& Directory() const { return directory_; }

  // A link written in chapter from: "other.md", "other.md#anchor" (a
  // leading "./" allowed) or "#anchor". Nothing for any other link (web
  // pages, files outside the manual) and for a chapter that is not known.
  std::optional<ManualTarget> Resolve(std::string_view link, int from) const;

 private:
  std::string directory_;
  std::vector<ManualChapter> chapters_;
};

// The chapter read from markdown: its title, its sections, its blocks.
ManualChapter ReadChapter(const std::string& file, std::string_view markdown);

// The pictures of the manual, written into the pages as "picture:NAME.png"
// and loaded from the folder manual/pictures of the help folder.
std::string PictureLink(std::string_view name);
// The file name of a picture link, or nothing for any other text or for a
// name that could leave the pictures folder.
std::optional<std::string> ParsePictureLink(std::string_view link);

// A guide field of the function reference: links "chapter.md#anchor"
// separated by blanks.
std::vector<std::string> GuideLinks(std::string_view field);

}  // namespace varnel
