// The blocks of a Markdown text. Containers (quotes, list items) are read
// by taking their lines out, prefix or indentation removed, and reading
// those again; below MAX_NESTING a line that would open one more container
// is read as text, so that no input nests without end.
#include "help/markdown.h"

#include <map>

namespace varnel {

namespace {

constexpr int MAX_NESTING = 16;
constexpr int TAB_WIDTH = 4;

// number is the line in the whole text, counted from 1; it travels with the line into nested
// readers, so a block in a quote still knows where it came from.
struct Line {
  std::string text;
  int number = 0;
};
using Lines = std::vector<Line>;

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The columns of blanks a line starts with, tabs to the next stop of four.
int Indent(std::string_view line) {
  int columns = 0;
  for (const char c : line) {
    if (c == ' ') {
      ++columns;
    } else if (c == '\t') {
      // After two blanks a tab adds 4 - 2 = 2 columns and ends at column 4; after four it adds a
      // full 4.
      columns += TAB_WIDTH - columns % TAB_WIDTH;
    } else {
      break;
    }
  }
  return columns;
}

// The line with up to columns of leading blanks removed; a tab that reaches
// past them leaves the rest of its width as blanks.
std::string StripIndent(std::string_view line, int columns) {
  int seen = 0;
  std::size_t at = 0;
  while (at < line.size() && seen < columns && (line[at] == ' ' || line[at] == '\t')) {
    // For a tab and "x" with columns 2, seen becomes 4, and the two columns too many come back as
    // blanks: "  x".
    seen += line[at] == ' ' ? 1 : TAB_WIDTH - seen % TAB_WIDTH;
    ++at;
  }
  return std::string(seen > columns ? seen - columns : 0, ' ') + std::string(line.substr(at));
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The text after at most three blanks, or nothing for four and more (which
// open no block here).
bool Content(std::string_view line, std::string_view& rest) {
  // True does not mean there is text: a blank line of up to three columns gives an empty rest, so
  // callers test for that before they look at rest[0].
  if (Indent(line) > 3) return false;
  rest = line.substr(line.find_first_not_of(" \t") == std::string_view::npos
                         ? line.size()
                         : line.find_first_not_of(" \t"));
  return true;
}

// An open code fence: a closing run needs the same mark and at least this length, and indent is
// taken off the lines between.
struct Fence {
  char mark = 0;
  std::size_t length = 0;
  int indent = 0;
  std::string info;
};

// Fills fence only when it returns true.
bool OpensFence(std::string_view line, Fence& fence) {
  std::string_view rest;
  if (!Content(line, rest) || rest.size() < 3 || (rest[0] != '`' && rest[0] != '~')) return false;
  const char mark = rest[0];
  const std::size_t length = rest.find_first_not_of(mark);
  const std::size_t run = length == std::string_view::npos ? rest.size() : length;
  if (run < 3) return false;
  const std::string_view info = Trim(rest.substr(run));
  // A backtick further on means code within a line, as in "```a```", which is paragraph text.
  // Tildes have no such use, so their info may hold any character.
  if (mark == '`' && info.find('`') != std::string_view::npos) return false;
  fence = Fence{mark, run, Indent(line), std::string(info)};
  return true;
}

// A longer run closes too, a shorter one does not, so a fence of four backticks can show one of
// three. Text after the run keeps the fence open.
bool ClosesFence(std::string_view line, const Fence& fence) {
  std::string_view rest;
  if (!Content(line, rest)) return false;
  const std::size_t run = rest.find_first_not_of(fence.mark);
  const std::size_t length = run == std::string_view::npos ? rest.size() : run;
  return length >= fence.length && IsBlank(rest.substr(length));
}

bool IsHeading(std::string_view line, int& level, std::string& text) {
  std::string_view rest;
  if (!Content(line, rest) || rest.empty() || rest[0] != '#') return false;
  const std::size_t hashes = rest.find_first_not_of('#');
  const std::size_t count = hashes == std::string_view::npos ? rest.size() : hashes;
  // "#tag" is text because no blank follows the hash, while "#" alone is a heading with an empty
  // title.
  if (count > 6 || (count < rest.size() && rest[count] != ' ' && rest[count] != '\t')) {
    return false;
  }
  std::string_view title = Trim(rest.substr(count));
  // A closing run of '#' goes when a blank stands before it.
  const std::size_t last = title.find_last_not_of('#');
  // A title of nothing but hashes, as in "## ##", becomes empty. "C #" loses its hash, but "C#"
  // keeps it because no blank stands before it.
  if (last == std::string_view::npos) {
    title = {};
  } else if (last + 1 < title.size() && (title[last] == ' ' || title[last] == '\t')) {
    title = Trim(title.substr(0, last));
  }
  level = static_cast<int>(count);
  text = std::string(title);
  return true;
}

// Blanks may stand between the marks, so "* * *" is a rule although it also looks like a list
// item; ReadBlock therefore asks for rules before lists.
bool IsRule(std::string_view line) {
  std::string_view rest;
  if (!Content(line, rest) || rest.empty()) return false;
  const char mark = rest[0];
  if (mark != '-' && mark != '*' && mark != '_') return false;
  int marks = 0;
  for (const char c : rest) {
    if (c == mark) {
      ++marks;
    } else if (c != ' ' && c != '\t') {
      return false;
    }
  }
  return marks >= 3;
}

bool IsQuote(std::string_view line) {
  std::string_view rest;
  return Content(line, rest) && !rest.empty() && rest[0] == '>';
}

// Only for a line IsQuote accepted, since the first character is removed unseen. One blank after
// '>' goes with it; further blanks stay, as the inner reader needs them for indentation.
std::string QuoteContent(std::string_view line) {
  std::string_view rest;
  Content(line, rest);
  rest.remove_prefix(1);
  if (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
  return std::string(rest);
}

// What the start of a list item says. A following line belongs to the item when it is indented by
// at least contentIndent columns.
struct Marker {
  bool ordered = false;
  char mark = 0;  // '-', '*', '+', or '.' and ')' after a number
  int start = 1;
  int contentIndent = 0;  // columns from the line's start to the item's text
  std::string firstText;  // the text after the marker on its own line
};

bool IsListItem(std::string_view line, Marker& marker) {
  std::string_view rest;
  if (!Content(line, rest) || rest.empty()) return false;
  const int indent = Indent(line);
  std::size_t width = 0;
  Marker found;
  if (rest[0] == '-' || rest[0] == '*' || rest[0] == '+') {
    found.mark = rest[0];
    width = 1;
  } else {
    std::size_t digits = 0;
    // Nine digits fit an int, so std::stoi below cannot overflow; a tenth digit is then found
    // where '.' or ')' must stand, and the line is no item.
    while (digits < rest.size() && digits < 9 && rest[digits] >= '0' && rest[digits] <= '9') {
      ++digits;
    }
    if (digits == 0 || digits >= rest.size() || (rest[digits] != '.' && rest[digits] != ')')) {
      return false;
    }
    found.ordered = true;
    found.mark = rest[digits];
    found.start = std::stoi(std::string(rest.substr(0, digits)));
    width = digits + 1;
  }
  const std::string_view after = rest.substr(width);
  // "-x" and "1.5" are text: a blank or the end of the line must follow the marker.
  if (!after.empty() && after[0] != ' ' && after[0] != '\t') return false;
  // The text starts after one to four blanks; more, or none, and it starts
  // one blank after the marker.
  const int blanks = Indent(after);
  const bool emptyItem = IsBlank(after);
  // "-   a" gives 0 + 1 + 3 = 4 and "10. a" gives 0 + 3 + 1 = 4. With six blanks after "-" it is 0
  // + 1 + 1 = 2, and the other five blanks stay in firstText.
  found.contentIndent =
      indent + static_cast<int>(width) + (emptyItem || blanks > 4 || blanks == 0 ? 1 : blanks);
  found.firstText = emptyItem ? "" : blanks > 4 ? StripIndent(after, 1) : std::string(Trim(after));
  marker = found;
  return true;
}

// A line that ends a paragraph by opening a block of its own.
bool OpensBlock(std::string_view line) {
  // The values filled in here are thrown away; only the answer counts. Tables are not covered, as
  // they take two lines to recognise; OpensTable does that.
  Fence fence;
  int level = 0;
  std::string text;
  Marker marker;
  return OpensFence(line, fence) || IsHeading(line, level, text) || IsRule(line) || IsQuote(line) ||
         IsListItem(line, marker);
}

// The cells of a table row: split at '|' not escaped, the outer pipes
// dropped, "\|" kept as '|'.
std::vector<std::string> SplitRow(std::string_view line) {
  // "| a \| b | c |" gives the cells "a | b" and "c". There is at least one cell, even for an
  // empty row.
  std::string_view row = Trim(line);
  if (!row.empty() && row[0] == '|') row.remove_prefix(1);
  // An escaped pipe at the end belongs to the last cell and is not dropped.
  if (!row.empty() && row.back() == '|' && (row.size() < 2 || row[row.size() - 2] != '\\')) {
    row.remove_suffix(1);
  }
  std::vector<std::string> cells(1);
  for (std::size_t at = 0; at < row.size(); ++at) {
    if (row[at] == '\\' && at + 1 < row.size() && row[at + 1] == '|') {
      cells.back() += '|';
      ++at;
    } else if (row[at] == '|') {
      cells.emplace_back();
    } else {
      cells.back() += row[at];
    }
  }
  for (std::string& cell : cells) cell = std::string(Trim(cell));
  return cells;
}

// The row under a table's header: each cell is dashes with an optional colon at either end, so
// ":-:|--:" means centred, then right.
bool IsDelimiterRow(std::string_view line, std::vector<CellAlign>& align) {
  if (line.find('-') == std::string_view::npos) return false;
  align.clear();
  for (const std::string& cell : SplitRow(line)) {
    if (cell.empty()) return false;
    const bool left = cell.front() == ':';
    // Without the size test a lone ":" would count as both ends, and the length 1 - 1 - 1 below
    // would wrap round.
    const bool right = cell.size() > 1 && cell.back() == ':';
    const std::string_view dashes =
        std::string_view(cell).substr(left ? 1 : 0, cell.size() - (left ? 1 : 0) - (right ? 1 : 0));
    if (dashes.empty() || dashes.find_first_not_of('-') != std::string_view::npos) return false;
    align.push_back(left && right ? CellAlign::CENTER
                    : left        ? CellAlign::LEFT
                    : right       ? CellAlign::RIGHT
                                  : CellAlign::NONE);
  }
  return true;
}

// Reads one container's lines into blocks. at_ is the next unread line; each reading method starts
// with it on the block's first line and leaves it after the last one taken. The lines are held by
// reference and must outlive the reader.
class BlockReader {
 public:
  BlockReader(const Lines& lines, int depth) : lines_(lines), depth_(depth) {}

  std::vector<MarkdownBlock> Read() {
    while (at_ < lines_.size()) {
      if (IsBlank(lines_[at_].text)) {
        ++at_;
      } else {
        blocks_.push_back(ReadBlock());
      }
    }
    // The blocks are moved out, so a reader is good for one call.
    return std::move(blocks_);
  }

 private:
  const std::string& Text(std::size_t line) const { return lines_[line].text; }

  MarkdownBlock ReadBlock() {
    const std::string& line = Text(at_);
    MarkdownBlock block;
    block.line = lines_[at_].number;
    Fence fence;
    Marker marker;
    // The order decides lines that fit several kinds: a fence or rule wins over a list, and a
    // paragraph takes whatever is left.
    if (OpensFence(line, fence)) {
      ReadCode(fence, block);
    } else if (IsHeading(line, block.level, block.text)) {
      block.kind = MarkdownKind::HEADING;
      ++at_;
    } else if (IsRule(line)) {
      block.kind = MarkdownKind::RULE;
      ++at_;
    } else if (depth_ < MAX_NESTING && IsQuote(line)) {
      ReadQuote(block);
    } else if (depth_ < MAX_NESTING && IsListItem(line, marker)) {
      ReadList(marker, block);
    } else if (!ReadTable(block)) {
      ReadParagraph(block);
    }
    return block;
  }

  void ReadCode(const Fence& fence, MarkdownBlock& block) {
    block.kind = MarkdownKind::CODE;
    block.info = fence.info;
    // An unclosed fence runs to the end of its container.
    for (++at_; at_ < lines_.size() && !ClosesFence(Text(at_), fence); ++at_) {
      block.text += StripIndent(Text(at_), fence.indent) + "\n";
    }
    // Steps over the closing fence, which is not part of the text.
    if (at_ < lines_.size()) ++at_;
  }

  void ReadQuote(MarkdownBlock& block) {
    block.kind = MarkdownKind::QUOTE;
    Lines inner;
    bool lazyAllowed = false;
    while (at_ < lines_.size()) {
      const std::string& line = Text(at_);
      if (IsQuote(line)) {
        inner.push_back({QuoteContent(line), lines_[at_].number});
        // A line without '>' may continue the quote only after paragraph text: "b" after "> a"
        // joins it, but after "> # a" or an empty ">" it ends the quote.
        lazyAllowed = !IsBlank(inner.back().text) && !OpensBlock(inner.back().text);
      } else if (lazyAllowed && !IsBlank(line) && !OpensBlock(line)) {
        inner.push_back({line, lines_[at_].number});
      } else {
        break;
      }
      ++at_;
    }
    block.children = BlockReader(inner, depth_ + 1).Read();
  }

  // Numbers are not compared, so "1." then "5." is one list, while a change from "-" to "*" starts
  // another.
  static bool SameList(const Marker& a, const Marker& b) {
    return a.ordered == b.ordered && a.mark == b.mark;
  }

  // Only the first item's number is kept, as the start of the list.
  void ReadList(const Marker& first, MarkdownBlock& block) {
    block.kind = MarkdownKind::LIST;
    block.ordered = first.ordered;
    block.start = first.start;
    Marker marker = first;
    while (true) {
      block.items.push_back(ReadItem(marker));
      // Blank lines may stand between the items of one list.
      std::size_t next = at_;
      while (next < lines_.size() && IsBlank(Text(next))) ++next;
      Marker following;
      if (next >= lines_.size() || !IsListItem(Text(next), following) ||
          !SameList(following, first)) {
        break;
      }
      // The blank lines are skipped only once another item is known to follow; otherwise at_ stays
      // on them for the caller.
      at_ = next;
      marker = following;
    }
  }

  std::vector<MarkdownBlock> ReadItem(const Marker& marker) {
    // The text beside the marker becomes the first inner line, so "- # a" holds a heading.
    Lines inner{{marker.firstText, lines_[at_].number}};
    for (++at_; at_ < lines_.size(); ++at_) {
      const std::string& line = Text(at_);
      if (IsBlank(line)) {
        std::size_t next = at_;
        while (next < lines_.size() && IsBlank(Text(next))) ++next;
        // Blank lines belong to the item only if the next text is indented far enough; if not,
        // they are left to ReadList, which looks past them for another item.
        if (next >= lines_.size() || Indent(Text(next)) < marker.contentIndent) break;
        inner.push_back({"", lines_[at_].number});
      } else if (Indent(line) >= marker.contentIndent) {
        // With the indentation gone the inner reader sees the line as if at the margin: under "1.
        // a" (contentIndent 3) "   - b" is read as "- b".
        inner.push_back({StripIndent(line, marker.contentIndent), lines_[at_].number});
      } else if (!IsBlank(inner.back().text) && !OpensBlock(line) &&
                 !OpensBlock(inner.back().text)) {
        // A lazy line goes on the item's paragraph.
        inner.push_back({line, lines_[at_].number});
      } else {
        break;
      }
    }
    return BlockReader(inner, depth_ + 1).Read();
  }

  // Returns false with at_ unmoved, so that ReadBlock can read the same line as a paragraph.
  bool ReadTable(MarkdownBlock& block) {
    if (at_ + 1 >= lines_.size() || Text(at_).find('|') == std::string::npos ||
        !IsDelimiterRow(Text(at_ + 1), block.align)) {
      return false;
    }
    std::vector<std::string> header = SplitRow(Text(at_));
    // Header and delimiter row must have the same number of cells, or the lines are plain text.
    if (header.size() != block.align.size()) return false;
    block.kind = MarkdownKind::TABLE;
    block.rows.push_back(std::move(header));
    for (at_ += 2; at_ < lines_.size() && !IsBlank(Text(at_)) && !OpensBlock(Text(at_)); ++at_) {
      std::vector<std::string> row = SplitRow(Text(at_));
      // Every row gets the header's width: missing cells are added empty, extra ones are dropped.
      row.resize(block.align.size());
      block.rows.push_back(std::move(row));
    }
    return true;
  }

  // A table's header row ends the paragraph before it.
  bool OpensTable(std::size_t line) const {
    std::vector<CellAlign> align;
    return line + 1 < lines_.size() && Text(line).find('|') != std::string::npos &&
           IsDelimiterRow(Text(line + 1), align) && SplitRow(Text(line)).size() == align.size();
  }

  void ReadParagraph(MarkdownBlock& block) {
    block.kind = MarkdownKind::PARAGRAPH;
    // The first line is taken without any test. This keeps Read moving forward when a '>' or list
    // line arrives here at the nesting limit.
    block.text = std::string(Trim(Text(at_)));
    for (++at_;
         at_ < lines_.size() && !IsBlank(Text(at_)) && !OpensBlock(Text(at_)) && !OpensTable(at_);
         ++at_) {
      // Two blanks at the end of a line break it, as a backslash does.
      const std::string& previous = Text(at_ - 1);
      // The untrimmed line is tested because Trim has already removed the two blanks from
      // block.text.
      if (previous.size() >= 2 && previous.compare(previous.size() - 2, 2, "  ") == 0) {
        block.text += '\\';
      }
      block.text += "\n" + std::string(Trim(Text(at_)));
    }
  }

  const Lines& lines_;
  int depth_;
  std::size_t at_ = 0;
  std::vector<MarkdownBlock> blocks_;
};

Lines SplitLines(std::string_view text) {
  Lines lines;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Lines ending in "\r\n" read like those ending in "\n".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({std::string(line), ++number});
    // A line break at the very end adds no empty line: "a\nb\n" gives two lines.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Goes depth first, each block before what it contains, which is the order of the text.
void Flatten(const std::vector<MarkdownBlock>& blocks, std::vector<const MarkdownBlock*>& out) {
  for (const MarkdownBlock& block : blocks) {
    out.push_back(&block);
    for (const std::vector<MarkdownBlock>& item : block.items) Flatten(item, out);
    Flatten(block.children, out);
  }
}

// As GitHub does, the second heading of a title gets "-1", the third "-2",
// and an anchor taken already, by a heading or a suffix, takes the next
// number, so that every anchor leads to one heading.
void NameHeadings(std::vector<MarkdownBlock>& blocks, std::map<std::string, int>& taken) {
  for (MarkdownBlock& block : blocks) {
    if (block.kind == MarkdownKind::HEADING) {
      const std::string anchor = HeadingAnchor(InlinePlainText(block.text));
      block.anchor = anchor;
      while (taken.count(block.anchor) != 0) {
        // Headings whose own anchors are "a", "a" and "a-1" get "a", "a-1" and "a-1-1", since the
        // suffixed name is entered in taken as well.
        block.anchor = anchor + "-" + std::to_string(++taken[anchor]);
      }
      taken[block.anchor] = 0;
    }
    // The same map goes down into items and quotes, so anchors are unique over the whole text and
    // not just within one container.
    for (std::vector<MarkdownBlock>& item : block.items) NameHeadings(item, taken);
    NameHeadings(block.children, taken);
  }
}

}  // namespace

// The pointers lead into blocks and hold only while that vector lives unchanged.
std::vector<const MarkdownBlock*> FlattenBlocks(const std::vector<MarkdownBlock>& blocks) {
  std::vector<const MarkdownBlock*> out;
  Flatten(blocks, out);
  return out;
}

std::vector<MarkdownBlock> ParseMarkdown(std::string_view text) {
  // Anchors wait until the whole tree is read, since a nested reader knows nothing of the headings
  // outside its own lines.
  std::vector<MarkdownBlock> blocks = BlockReader(SplitLines(text), 0).Read();
  std::map<std::string, int> taken;
  NameHeadings(blocks, taken);
  return blocks;
}

}  // namespace varnel
