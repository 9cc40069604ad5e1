// libFuzzer target: the Markdown reader and the manual's pages on arbitrary
// bytes.
//
// The input is read as a chapter. Every block must lie within the text's
// lines, each code block must show as exactly one <pre> (the HTML of text
// cannot hold one), the headings' anchors must be unique and made only of
// what anchors hold, and the chapter's page, its index lines and a guide
// line naming it must all be made without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "help/help_book.h"
#include "help/manual.h"
#include "help/markdown.h"
#include "platform/help_context_numbers.h"

namespace varnel {
namespace {

// Stops the run loudly: libFuzzer keeps the input that got here.
void Check(bool condition) {
  if (!condition) std::abort();
}

std::size_t Count(const std::string& text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

bool IsAnchorByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

void CheckBlocks(std::string_view text) {
  const std::vector<MarkdownBlock> blocks = ParseMarkdown(text);
  const int lines = static_cast<int>(Count(std::string(text), "\n")) + 1;
  std::size_t code = 0;
  std::set<std::string> anchors;
  for (const MarkdownBlock* block : FlattenBlocks(blocks)) {
    Check(block->line >= 1 && block->line <= lines);
    if (block->kind == MarkdownKind::CODE) ++code;
    if (block->kind != MarkdownKind::HEADING) continue;
    Check(block->level >= 1 && block->level <= 6);
    for (const char c : block->anchor) Check(IsAnchorByte(c));
    Check(anchors.insert(block->anchor).second);
  }
  MarkdownLinks links;
  links.link = [](std::string_view to) { return std::string(to); };
  links.image = [](std::string_view source) { return std::string(source); };
  Check(Count(MarkdownHtml(blocks, links), "<pre>") == code);
}

void CheckPages(std::string_view text) {
  Manual manual;
  manual.AddChapter("drawing.md", text);
  manual.AddChapter("README.md", "# The Varnel manual\n\n- [x](drawing.md#a)\n");
  const HelpBook book({}, {}, manual);
  const HelpPage page = book.PageFor(ManualContext(manual.Find("drawing.md")));
  Check(page.found && !page.html.empty());
  book.IndexPage();
}

}  // namespace
}  // namespace varnel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  varnel::CheckBlocks(text);
  varnel::CheckPages(text);
  return 0;
}
