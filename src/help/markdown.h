// A reader for the Markdown the manual is written in: the part of GitHub's
// Markdown that its pages show and the manual uses (ATX headings, paragraphs,
// emphasis, code, links, images, fenced code blocks, lists two levels deep
// and more, pipe tables, block quotes, rules, backslash escapes). It gives
// the blocks, so that a test can walk the code blocks with their info
// strings, and HTML for the help browser. Any input gives sound output:
// what is not understood is shown as text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

enum class MarkdownKind { HEADING, PARAGRAPH, CODE, LIST, TABLE, QUOTE, RULE };
enum class CellAlign { NONE, LEFT, CENTER, RIGHT };

struct MarkdownBlock {
  MarkdownKind kind = MarkdownKind::PARAGRAPH;
  int line = 0;  // where the block starts in the text, from 1
  // HEADING and PARAGRAPH: the inline Markdown; CODE: the lines between the
  // fences, each ended by '\n'.
  std::string text;
  int level = 0;                                  // HEADING: 1 to 6
  std::string anchor;                             // HEADING: GitHub's anchor, unique in the text
  std::string info;                               // CODE: the info string after the opening fence
  bool ordered = false;                           // LIST
  int start = 1;                                  // LIST: the first number
  std::vector<std::vector<MarkdownBlock>> items;  // LIST: each item's blocks
  std::vector<MarkdownBlock> children;            // QUOTE
  std::vector<std::vector<std::string>> rows;     // TABLE: the header first
  std::vector<CellAlign> align;                   // TABLE: one a column
};

std::vector<MarkdownBlock> ParseMarkdown(std::string_view text);

// Every block in the order the text holds them, the blocks inside lists and
// quotes included (each right after the block that holds it).
std::vector<const MarkdownBlock*> FlattenBlocks(const std::vector<MarkdownBlock>& blocks);

// The text a reader sees in inline Markdown: markup gone, escapes resolved.
std::string InlinePlainText(std::string_view text);

// GitHub's anchor of a heading whose plain text is title: lower case,
// blanks as '-', all but letters, digits, '-' and '_' dropped.
std::string HeadingAnchor(std::string_view title);

// What links and images become: the href or src to write, or "" to show a
// link as its text and an image as its alternative text.
struct MarkdownLinks {
  std::function<std::string(std::string_view destination)> link;
  std::function<std::string(std::string_view source)> image;
};

// The blocks as HTML of the subset the help browser shows: headings carry
// <a name="anchor">, code blocks are <pre>, tables are tables.
std::string MarkdownHtml(const std::vector<MarkdownBlock>& blocks, const MarkdownLinks& links);

}  // namespace varnel
