// The blocks of a Markdown text as the HTML the help browser shows.
#include "help/html_text.h"
#include "help/markdown.h"
#include "help/markdown_inline.h"

namespace varnel {

namespace {

// Each text starts with a blank because WriteTable puts it straight after the tag's name: a
// centred header cell opens as <th align="center">, one with NONE as plain <th>.
const char* AlignAttribute(CellAlign align) {
  switch (align) {
    case CellAlign::LEFT:
      return " align=\"left\"";
    case CellAlign::CENTER:
      return " align=\"center\"";
    case CellAlign::RIGHT:
      return " align=\"right\"";
    case CellAlign::NONE:
      break;
  }
  return "";
}

// Declared ahead because lists and quotes hold blocks themselves: WriteBlock calls WriteList, and
// both come back to WriteBlocks for what is inside.
void WriteBlocks(const std::vector<MarkdownBlock>& blocks, const MarkdownLinks& links, bool inItem,
                 std::string& html);

void WriteTable(const MarkdownBlock& block, const MarkdownLinks& links, std::string& html) {
  html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n";
  for (std::size_t row = 0; row < block.rows.size(); ++row) {
    const char* cell = row == 0 ? "th" : "td";
    html += "<tr>";
    for (std::size_t column = 0; column < block.rows[row].size(); ++column) {
      // A row may have more cells than the table has alignments; the extra ones get no attribute
      // instead of reading past the end of align.
      const CellAlign align = column < block.align.size() ? block.align[column] : CellAlign::NONE;
      html += std::string("<") + cell + AlignAttribute(align) + ">" +
              InlineHtml(block.rows[row][column], links) + "</" + cell + ">";
    }
    html += "</tr>\n";
  }
  html += "</table>\n";
}

void WriteList(const MarkdownBlock& block, const MarkdownLinks& links, std::string& html) {
  if (block.ordered) {
    html += "<ol start=\"" + std::to_string(block.start) + "\">\n";
  } else {
    html += "<ul>\n";
  }
  for (const std::vector<MarkdownBlock>& item : block.items) {
    html += "<li>";
    WriteBlocks(item, links, true, html);
    html += "</li>\n";
  }
  html += block.ordered ? "</ol>\n" : "</ul>\n";
}

void WriteBlock(const MarkdownBlock& block, const MarkdownLinks& links, bool bare,
                std::string& html) {
  switch (block.kind) {
    case MarkdownKind::HEADING: {
      const std::string tag = "h" + std::to_string(block.level);
      // The anchor goes into an attribute as it stands, so it is escaped here; InlineHtml does the
      // escaping for the heading's text.
      html += "<" + tag + "><a name=\"" + EscapeHtml(block.anchor) + "\"></a>" +
              InlineHtml(block.text, links) + "</" + tag + ">\n";
      break;
    }
    case MarkdownKind::PARAGRAPH:
      html += bare ? InlineHtml(block.text, links) + "\n"
                   : "<p>" + InlineHtml(block.text, links) + "</p>\n";
      break;
    case MarkdownKind::CODE: {
      std::string_view code = block.text;
      // Each code line ends in '\n', so the last one would show as an empty line before </pre>.
      // Just one is dropped: "a\n\n" keeps its blank line as "a\n".
      if (!code.empty() && code.back() == '\n') code.remove_suffix(1);
      html += "<pre>" + EscapeHtml(code) + "</pre>\n";
      break;
    }
    case MarkdownKind::LIST:
      WriteList(block, links, html);
      break;
    case MarkdownKind::TABLE:
      WriteTable(block, links, html);
      break;
    case MarkdownKind::QUOTE:
      html += "<blockquote>\n";
      // False even when the quote stands in a list item: the quote's own first paragraph keeps its
      // <p>.
      WriteBlocks(block.children, links, false, html);
      html += "</blockquote>\n";
      break;
    case MarkdownKind::RULE:
      html += "<hr>\n";
      break;
  }
}

// In a list item the first paragraph stands without <p>, so that the items
// of a tight list stay close together.
void WriteBlocks(const std::vector<MarkdownBlock>& blocks, const MarkdownLinks& links, bool inItem,
                 std::string& html) {
  for (std::size_t at = 0; at < blocks.size(); ++at) {
    // An item of two paragraphs gives "one\n<p>two</p>\n". A paragraph that follows a nested list
    // or a code block is not the first block, so it has its <p> too.
    WriteBlock(blocks[at], links, inItem && at == 0, html);
  }
}

}  // namespace

std::string MarkdownHtml(const std::vector<MarkdownBlock>& blocks, const MarkdownLinks& links) {
  std::string html;
  WriteBlocks(blocks, links, false, html);
  return html;
}

}  // namespace varnel
