// The Markdown reader on the forms the manual uses, on the anchors GitHub
// gives its headings, and on input that is broken or huge.
#include "help/markdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnel {
namespace {

// Links keep their destination, pictures theirs, so that a case shows
// what the reader made of them.
std::string Html(std::string_view markdown) {
  MarkdownLinks links;
  // An empty destination drops the link but keeps its words, which is how [gone](drop) comes out
  // as plain "gone" in the cases below.
  links.link = [](std::string_view to) { return to == "drop" ? "" : std::string(to); };
  // The prefix shows that a picture's source went through this callback and not through link:
  // pictures/p.png is written as img:pictures/p.png.
  links.image = [](std::string_view src) { return "img:" + std::string(src); };
  return MarkdownHtml(ParseMarkdown(markdown), links);
}

TEST(Markdown, WritesTheBlocksAndInlinesAsHtml) {
  struct Case {
    const char* markdown;
    const char* html;
  };
  // Some rules these pairs pin down: a table row with too few cells is filled up to the header's
  // width, but a delimiter row of three cells under a header of two leaves a paragraph. The first
  // paragraph of a list item is written bare and a later one in <p>. A change from numbers to a
  // star starts a new list, and a fence that is never closed runs to the end of the text.
  const Case cases[] = {
      {"# Title", "<h1><a name=\"title\"></a>Title</h1>\n"},
      {"### A *b* ###", "<h3><a name=\"a-b\"></a>A <i>b</i></h3>\n"},
      {"#no heading", "<p>#no heading</p>\n"},
      {"one\ntwo\n\nthree", "<p>one\ntwo</p>\n<p>three</p>\n"},
      {"*em* **strong** `a < b` _u_",
       "<p><i>em</i> <b>strong</b> <code>a &lt; b</code> <i>u</i></p>\n"},
      {"**a *b* c** *a **b** c*", "<p><b>a <i>b</i> c</b> <i>a <b>b</b> c</i></p>\n"},
      {"file_name_x and 2 * 3 * 4", "<p>file_name_x and 2 * 3 * 4</p>\n"},
      {"``a ` b`` and `` `x` ``", "<p><code>a ` b</code> and <code>`x`</code></p>\n"},
      {"\\*not\\* \\`x\\` a\\\\b \\q", "<p>*not* `x` a\\b \\q</p>\n"},
      {"`\\*` stays", "<p><code>\\*</code> stays</p>\n"},
      {"[see](a.md#b \"title\") [gone](drop) [x]", "<p><a href=\"a.md#b\">see</a> gone [x]</p>\n"},
      {"![a *pic*](pictures/p.png)", "<p><img src=\"img:pictures/p.png\" alt=\"a pic\"></p>\n"},
      {"[`f(x)`](<a b.md>)", "<p><a href=\"a b.md\"><code>f(x)</code></a></p>\n"},
      {"line  \nbreak\\\nagain", "<p>line<br>\nbreak<br>\nagain</p>\n"},
      {"---\n***\n_ _ _", "<hr>\n<hr>\n<hr>\n"},
      {"> quoted\nlazy\n> > inner",
       "<blockquote>\n<p>quoted\nlazy</p>\n<blockquote>\n<p>inner</p>\n"
       "</blockquote>\n</blockquote>\n"},
      {"- a\n- b\n  - c\n  - d\n- e",
       "<ul>\n<li>a\n</li>\n<li>b\n<ul>\n<li>c\n</li>\n<li>d\n</li>\n"
       "</ul>\n</li>\n<li>e\n</li>\n</ul>\n"},
      {"3. x\n4. y\n\n* z",
       "<ol start=\"3\">\n<li>x\n</li>\n<li>y\n</li>\n</ol>\n<ul>\n<li>z\n</li>\n"
       "</ul>\n"},
      {"- a\n\n  more\n- b", "<ul>\n<li>a\n<p>more</p>\n</li>\n<li>b\n</li>\n</ul>\n"},
      {"| a | b |\n|:--|--:|\n| `x\\|y` | 2 |\n| 3 |",
       "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n<tr><th align=\"left\">a</th>"
       "<th align=\"right\">b</th></tr>\n<tr><td align=\"left\"><code>x|y</code></td>"
       "<td align=\"right\">2</td></tr>\n<tr><td align=\"left\">3</td><td align=\"right\"></td>"
       "</tr>\n</table>\n"},
      {"a | b\n--- | ---",
       "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n<tr><th>a</th>"
       "<th>b</th></tr>\n</table>\n"},
      {"a | b\n--- | --- | ---", "<p>a | b\n--- | --- | ---</p>\n"},
      {"text\n| a |\n|---|",
       "<p>text</p>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n"
       "<tr><th>a</th></tr>\n</table>\n"},
      {"<https://x.org/a> <b <http://y",
       "<p><a href=\"https://x.org/a\">https://x.org/a</a> &lt;b "
       "&lt;http://y</p>\n"},
      {"```varnel\nx < 1\n\n  y\n```", "<pre>x &lt; 1\n\n  y</pre>\n"},
      {"~~~~\n```\n~~~~", "<pre>```</pre>\n"},
      {"para\n```\ncode", "<p>para</p>\n<pre>code</pre>\n"},
      {"<b>raw</b> & \"q\"", "<p>&lt;b&gt;raw&lt;/b&gt; &amp; &quot;q&quot;</p>\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Html(c.markdown), c.html) << c.markdown;
}

TEST(Markdown, KeepsCodeBlocksWithTheirInfoAndLine) {
  // CR LF endings and a fence inside a list item, so that neither the carriage returns nor the
  // item's indent may reach the text of a block.
  const char* text =
      "# T\r\n\r\n```varnel\r\n1 + 2\r\n```\r\n```value\r\n3\r\n```\r\n\r\n"
      "- item\r\n\r\n  ```ini file=q/q.tml\r\n  [a]\r\n    b\r\n  ```\r\n";
  // Must outlive code, which keeps bare pointers to the parsed blocks.
  const std::vector<MarkdownBlock> blocks = ParseMarkdown(text);
  std::vector<const MarkdownBlock*> code;
  // The third fence lies within the list item, so a loop over the top-level blocks alone would
  // find two.
  for (const MarkdownBlock* block : FlattenBlocks(blocks)) {
    if (block->kind == MarkdownKind::CODE) code.push_back(block);
  }
  // Stops the test here on a wrong count, since the lines below index code directly.
  ASSERT_EQ(code.size(), 3u);
  EXPECT_EQ(code[0]->info, "varnel");
  EXPECT_EQ(code[0]->text, "1 + 2\n");
  EXPECT_EQ(code[0]->line, 3);
  EXPECT_EQ(code[1]->info, "value");
  EXPECT_EQ(code[1]->line, 6);
  EXPECT_EQ(code[2]->info, "ini file=q/q.tml");
  // The item's two columns are taken off each line, so "    b" keeps two of its four spaces.
  EXPECT_EQ(code[2]->text, "[a]\n  b\n");
  EXPECT_EQ(code[2]->line, 12);
}

TEST(Markdown, GivesGitHubsAnchors) {
  struct Case {
    const char* title;
    const char* anchor;
  };
  // Dropped punctuation leaves its neighbours alone: the dash between two spaces goes and each
  // space becomes a hyphen, giving "axes--and-ticks". The literals with \x9C and \xBC are split
  // because the b and e of "ber" would otherwise be read as further hex digits.
  const Case cases[] = {
      {"NOT VALID", "not-valid"},
      {"Values and types", "values-and-types"},
      {"Messages, questions and stopping", "messages-questions-and-stopping"},
      {"The `value` stack", "the-value-stack"},
      {"GETWINSIZE's 12 selectors (x_y)", "getwinsizes-12-selectors-x_y"},
      {"Axes \xE2\x80\x94 and ticks", "axes--and-ticks"},
      {"\xC3\x9C"
       "ber \xC3\xA4",
       "\xC3\xBC"
       "ber-\xC3\xA4"},
  };
  for (const Case& c : cases) {
    const std::vector<MarkdownBlock> blocks = ParseMarkdown(std::string("## ") + c.title);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].anchor, c.anchor) << c.title;
  }
  const std::vector<MarkdownBlock> twice = ParseMarkdown("# A\n## A\n- ## A");
  ASSERT_EQ(twice.size(), 3u);
  EXPECT_EQ(twice[1].anchor, "a-1");
  // The heading inside the list item shares the numbering of the top-level ones, so it is the
  // third "a".
  EXPECT_EQ(twice[2].items.at(0).at(0).anchor, "a-2");
  // A title that looks like a suffix takes the next free anchor.
  const std::vector<MarkdownBlock> taken = ParseMarkdown("# A-1\n# A\n# A\n# A-1");
  ASSERT_EQ(taken.size(), 4u);
  EXPECT_EQ(taken[0].anchor, "a-1");
  EXPECT_EQ(taken[1].anchor, "a");
  // The second "A" would be "a-1", which the first heading holds, so it moves on to "a-2".
  EXPECT_EQ(taken[2].anchor, "a-2");
  EXPECT_EQ(taken[3].anchor, "a-1-1");
}

// Nothing a file can hold stops the reader or makes it run long: deep
// nesting, unmatched marks by the thousand, a NUL and bytes that are no
// UTF-8.
TEST(Markdown, ReadsBrokenAndHugeInputSoundly) {
  // Strings rather than char pointers, because one case holds a NUL; its explicit length of 8
  // keeps the bytes after it.
  const std::string cases[] = {
      std::string(100000, '>') + " deep",
      std::string(50000, '-') + "x",
      [] {
        std::string nested;
        // Two more spaces per level put each marker where the text of the item above starts, so
        // the lists nest 200 deep.
        for (int level = 0; level < 200; ++level) nested += std::string(level * 2, ' ') + "- x\n";
        return nested;
      }(),
      std::string(200000, '*'),
      std::string(200000, '['),
      std::string(100000, '`') + "x",
      [] {
        std::string marks;
        // No closing parenthesis ever comes, so a reader that searched to the end from each
        // opening would take quadratic time over these 600,000 characters.
        for (int i = 0; i < 30000; ++i) marks += "*a _b `c [d](e ![f](";
        return marks;
      }(),
      std::string("| a |\n|---|\n") + std::string(10000, '|'),
      std::string("```\n\0\xFF\xFE\n", 8),
      "## \xE2\x80",
      "[a](",
      "![",
  };
  for (const std::string& text : cases) {
    const std::string html = Html(text);
    // Even a lone "![" has to come out as something. The message shows 40 bytes at most, as a case
    // can be hundreds of thousands long.
    EXPECT_FALSE(html.empty()) << text.substr(0, 40);
  }
}

}  // namespace
}  // namespace varnel
