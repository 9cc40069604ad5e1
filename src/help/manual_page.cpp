// The pages of the manual's chapters and their lines in the index. Links
// between chapters become help links with the place as fragment, web links
// stay links (the help window hands them to the desktop), links to files
// outside the manual are shown as their text; pictures are the manual's own
// pictures folder's.
#include "help/help_contexts.h"
#include "help/html_text.h"
#include "help/manual.h"
#include "help/page_makers.h"

namespace varnel {

namespace {

bool IsWebLink(std::string_view link) {
  return link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0;
}

std::string PictureSource(std::string_view source) {
  if (source.rfind("./", 0) == 0) source.remove_prefix(2);
  const std::string_view folder = MANUAL_PICTURES_FOLDER;
  if (source.rfind(folder, 0) != 0) return "";
  const std::string link = PictureLink(source.substr(folder.size()));
  return ParsePictureLink(link) ? link : "";
}

// The first sentence of the first paragraph after the heading at index
// first of blocks (or from the start, for -1), before the next heading.
std::string Summary(const std::vector<MarkdownBlock>& blocks, std::size_t first) {
  for (std::size_t at = first + 1; at < blocks.size(); ++at) {
    if (blocks[at].kind == MarkdownKind::HEADING && blocks[at].level <= 2) break;
    if (blocks[at].kind == MarkdownKind::PARAGRAPH) {
      return FirstSentence(InlinePlainText(blocks[at].text));
    }
  }
  return "";
}

HelpPage MissingChapterPage(const Manual& manual, const ManualChapter& chapter) {
  const std::string where = manual.Directory().empty() ? "the help folder" : manual.Directory();
  std::string html = "<h1>" + EscapeHtml(chapter.file) + "</h1>\n";
  html += "<p>This chapter of the manual cannot be shown: " + EscapeHtml(chapter.problem) +
          "</p>\n<p>The manual's chapters are looked for in " + EscapeHtml(where) +
          "; they are installed in the folder help/manual beside the program. Install the "
          "program again to bring them back.</p>\n";
  return HelpPage{false, chapter.file, html + IndexFooter()};
}

}  // namespace

std::string ManualSectionName(const ManualChapter& chapter, const std::string& anchor) {
  const ManualSection* section = chapter.Section(anchor);
  if (section == nullptr || section->title == chapter.title) return chapter.title;
  return chapter.title + MANUAL_NAME_SEPARATOR + section->title;
}

HelpPage MakeManualPage(const Manual& manual, int number) {
  const ManualChapter& chapter = manual.Chapters()[number];
  if (!chapter.Readable()) return MissingChapterPage(manual, chapter);
  MarkdownLinks links;
  links.link = [&manual, number](std::string_view destination) -> std::string {
    if (IsWebLink(destination)) return std::string(destination);
    const std::optional<ManualTarget> target = manual.Resolve(destination, number);
    return target ? HelpLink(ManualContext(target->chapter), target->anchor) : "";
  };
  links.image = PictureSource;
  return HelpPage{true, chapter.title, MarkdownHtml(chapter.blocks, links) + IndexFooter()};
}

std::vector<IndexEntry> ManualEntries(const Manual& manual) {
  std::vector<IndexEntry> entries;
  for (std::size_t number = 0; number < manual.Chapters().size(); ++number) {
    const ManualChapter& chapter = manual.Chapters()[number];
    if (!chapter.Readable()) continue;
    const std::uint32_t context = ManualContext(static_cast<int>(number));
    entries.push_back({MANUAL_TITLE, chapter.title, Summary(chapter.blocks, 0), context, ""});
    // The contents' sections are the chapters, listed already.
    if (number == 0) continue;
    for (std::size_t at = 0; at < chapter.blocks.size(); ++at) {
      const MarkdownBlock& block = chapter.blocks[at];
      if (block.kind != MarkdownKind::HEADING || block.level != 2) continue;
      entries.push_back({MANUAL_TITLE, ManualSectionName(chapter, block.anchor),
                         Summary(chapter.blocks, at), context, block.anchor});
    }
  }
  return entries;
}

std::string GuideHtml(const Manual& manual, std::string_view field) {
  std::string html;
  for (const std::string& link : GuideLinks(field)) {
    if (!html.empty()) html += ", ";
    const std::optional<ManualTarget> target = manual.Resolve(link, -1);
    if (!target) {
      html += EscapeHtml(link);
      continue;
    }
    const ManualChapter& chapter = manual.Chapters()[target->chapter];
    const std::string name = chapter.Readable() ? ManualSectionName(chapter, target->anchor) : link;
    html += "<a href=\"" + EscapeHtml(HelpLink(ManualContext(target->chapter), target->anchor)) +
            "\">" + EscapeHtml(name) + "</a>";
  }
  return html.empty() ? "" : "<p>Explained in the manual: " + html + "</p>\n";
}

}  // namespace varnel
