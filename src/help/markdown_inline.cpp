// The text inside a block: code spans, links, images, emphasis and
// backslash escapes. Every search for a closing mark that fails is
// remembered for the rest of its range, so that a long text of unmatched
// marks is read in time proportional to its length; marks nest at most
// MAX_DEPTH deep and are text below that.
#include "help/markdown_inline.h"

#include <set>
#include <utility>

#include "help/html_text.h"
#include "help/markdown.h"

namespace varnel {

namespace {

constexpr int MAX_DEPTH = 8;
// The value find returns for no match, so its results and the entries of closing_ are compared
// with the same name.
constexpr std::size_t NONE = std::string_view::npos;

// ASCII's four ranges of punctuation, the characters a backslash can escape. Before any other
// character but a line end the backslash is text and is shown.
bool IsPunctuation(char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
         (c >= '{' && c <= '~');
}
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }
// Every byte of a UTF-8 sequence beyond ASCII counts as part of a word, so '_' beside an accented
// letter is treated as in a snake_case name. The cast is needed where char is signed and such
// bytes are negative.
bool IsAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Reads text_ once from left to right and writes either HTML or plain text. All positions count
// from the start of text_, also in nested ranges, and a range ends before its to. CodeSpan, Link,
// Autolink and Emphasis share one contract: on success they append to out and move at past what
// they read; on false they leave both as they were, so that Range can show the mark as text.
class InlineWriter {
 public:
  InlineWriter(std::string_view text, const MarkdownLinks* links, bool plain)
      : text_(text), links_(links), plain_(plain) {
    MatchBrackets();
  }

  std::string Write() {
    std::string out;
    Range(0, text_.size(), 0, out);
    return out;
  }

 private:
  // The closing marks a range has been searched for in vain.
  struct Memo {
    // A memo belongs to one call of Range. Positions there only move forward and to stays the
    // same, so a closing mark not found from an earlier place cannot be found from a later one. A
    // nested range ends elsewhere and needs its own.
    std::set<std::size_t> codeRuns;                   // lengths of backtick runs
    std::set<std::pair<char, std::size_t>> emphasis;  // mark and run length
  };

  // Reads text_[at] before any check, so at must be inside the text. The run is cut at to, even if
  // the same mark goes on behind it.
  std::size_t RunEnd(std::size_t at, std::size_t to) const {
    const char mark = text_[at];
    while (at < to && text_[at] == mark) ++at;
    return at;
  }

  // Literal text goes through here to be escaped for HTML; tags are appended to out directly.
  void Text(std::string_view piece, std::string& out) const {
    out += plain_ ? std::string(piece) : EscapeHtml(piece);
  }

  // For each '[' the ']' that closes it, escaped brackets left out.
  void MatchBrackets() {
    closing_.assign(text_.size(), NONE);
    std::vector<std::size_t> open;
    for (std::size_t at = 0; at < text_.size(); ++at) {
      if (text_[at] == '\\') {
        // Together with the loop's own step this passes over the escaped character, so "\[" opens
        // nothing.
        ++at;
      } else if (text_[at] == '[') {
        open.push_back(at);
      } else if (text_[at] == ']' && !open.empty()) {
        // A ']' closes the latest '[' still open: in "[a [b] c]" the one at 3 gets 5 and the one
        // at 0 gets 8. Brackets left without a partner keep NONE.
        closing_[open.back()] = at;
        open.pop_back();
      }
    }
  }

  // Writes the text between from and to, trying the marks in turn. Each pass must move at forward
  // or the loop would not end; the branches with empty bodies rely on Link or Autolink having done
  // so in the condition.
  void Range(std::size_t from, std::size_t to, int depth, std::string& out) {
    Memo memo;
    std::size_t at = from;
    while (at < to) {
      const char c = text_[at];
      if (c == '\\' && at + 1 < to && text_[at + 1] == '\n') {
        out += plain_ ? " " : "<br>\n";
        at += 2;
      } else if (c == '\\' && at + 1 < to && IsPunctuation(text_[at + 1])) {
        Text(text_.substr(at + 1, 1), out);
        at += 2;
      } else if (c == '`') {
        if (!CodeSpan(at, to, memo, out)) {
          // The whole run becomes text at once. Were only one backtick written, the rest would be
          // tried again as a shorter run, and "``a`" would wrongly give a code span.
          const std::size_t end = RunEnd(at, to);
          Text(text_.substr(at, end - at), out);
          at = end;
        }
      } else if (c == '!' && at + 1 < to && text_[at + 1] == '[' && depth < MAX_DEPTH &&
                 Link(at + 1, to, depth, true, at, out)) {
      } else if (c == '[' && depth < MAX_DEPTH && Link(at, to, depth, false, at, out)) {
      } else if (c == '*' || c == '_') {
        if (depth >= MAX_DEPTH || !Emphasis(at, to, depth, memo, out)) {
          const std::size_t end = RunEnd(at, to);
          Text(text_.substr(at, end - at), out);
          at = end;
        }
      } else if (c == '<' && Autolink(at, to, out)) {
      } else if (c == '\n') {
        out += plain_ ? " " : "\n";
        ++at;
      } else {
        Text(text_.substr(at, 1), out);
        ++at;
      }
    }
  }

  bool CodeSpan(std::size_t& at, std::size_t to, Memo& memo, std::string& out) {
    const std::size_t end = RunEnd(at, to);
    const std::size_t length = end - at;
    if (memo.codeRuns.count(length) != 0) return false;
    // Only a run of the same length closes the span; other runs are passed over whole and become
    // part of the code. Backslashes mean nothing in here, so a backtick after one can close the
    // span.
    for (std::size_t look = text_.find('`', end); look != NONE && look < to;
         look = text_.find('`', look)) {
      const std::size_t lookEnd = RunEnd(look, to);
      if (lookEnd - look == length) {
        std::string code(text_.substr(end, look - end));
        for (char& c : code) {
          if (c == '\n') c = ' ';
        }
        // One blank on each side is taken off, which lets code begin or end with a backtick: "``
        // `a` ``" gives `a`. Code of nothing but blanks keeps them.
        if (code.size() >= 2 && code.front() == ' ' && code.back() == ' ' &&
            code.find_first_not_of(' ') != std::string::npos) {
          code = code.substr(1, code.size() - 2);
        }
        out += plain_ ? code : "<code>" + EscapeHtml(code) + "</code>";
        at = lookEnd;
        return true;
      }
      look = lookEnd;
    }
    memo.codeRuns.insert(length);
    return false;
  }

  // The destination of "(dest "title")" starting at open, and where it ends.
  bool Destination(std::size_t open, std::size_t to, std::string& destination,
                   std::size_t& end) const {
    // open is the place of the '('. The destination is appended to, so the caller passes an empty
    // string, and after false its content is of no use.
    std::size_t at = open + 1;
    const auto skipSpace = [&] {
      while (at < to && IsSpace(text_[at])) ++at;
    };
    skipSpace();
    if (at < to && text_[at] == '<') {
      // Between '<' and '>' the destination may hold blanks and parentheses, and is taken as
      // written, without resolving escapes.
      const std::size_t close = text_.find('>', at);
      if (close == NONE || close >= to) return false;
      destination = std::string(text_.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      int parentheses = 0;
      while (at < to && !IsSpace(text_[at])) {
        const char c = text_[at];
        if (c == '\\' && at + 1 < to && IsPunctuation(text_[at + 1])) {
          destination += text_[at + 1];
          at += 2;
          continue;
        }
        if (c == '(') ++parentheses;
        // Ends at the ')' that has no partner inside the destination: in "(a(b)c)" the first ')'
        // finds a count of 1 and is kept, the second finds 0 and stops the loop, giving "a(b)c".
        if (c == ')' && parentheses-- == 0) break;
        destination += c;
        ++at;
      }
    }
    skipSpace();
    if (at < to && (text_[at] == '"' || text_[at] == '\'' || text_[at] == '(')) {
      // A title has to be closed for the link to count, but its text is not kept.
      const char closer = text_[at] == '(' ? ')' : text_[at];
      const std::size_t close = text_.find(closer, at + 1);
      if (close == NONE || close >= to) return false;
      at = close + 1;
      skipSpace();
    }
    // Anything else left before the ')' makes this no link: "[a](b c)" is shown as text.
    if (at >= to || text_[at] != ')') return false;
    end = at + 1;
    return true;
  }

  bool Link(std::size_t open, std::size_t to, int depth, bool image, std::size_t& at,
            std::string& out) {
    const std::size_t close = closing_[open];
    // The '(' must follow the ']' directly and lie within the range. The test against to also
    // turns down a bracket that closes beyond the range, such as one opened inside emphasis and
    // closed after it.
    if (close == NONE || close + 1 >= to || text_[close + 1] != '(') return false;
    std::string destination;
    std::size_t end = 0;
    if (!Destination(close + 1, to, destination, end)) return false;
    if (image) {
      // An attribute cannot hold tags, so the alternative text is read by a separate writer in
      // plain mode and escaped where it is written.
      const std::string alt =
          InlineWriter(text_.substr(open + 1, close - open - 1), links_, true).Write();
      const std::string source = links_ && links_->image ? links_->image(destination) : "";
      if (plain_ || source.empty()) {
        Text(alt, out);
      } else {
        out += "<img src=\"" + EscapeHtml(source) + "\" alt=\"" + EscapeHtml(alt) + "\">";
      }
    } else {
      std::string label;
      // The label goes into a string of its own because the links' answer decides whether a tag
      // goes around it. It is already escaped and must not be escaped again.
      Range(open + 1, close, depth + 1, label);
      const std::string href = links_ && links_->link ? links_->link(destination) : "";
      if (plain_ || href.empty()) {
        out += label;
      } else {
        out += "<a href=\"" + EscapeHtml(href) + "\">" + label + "</a>";
      }
    }
    at = end;
    return true;
  }

  // <https://...>: a web address shown as itself.
  bool Autolink(std::size_t& at, std::size_t to, std::string& out) const {
    const std::string_view rest = text_.substr(at + 1, to - at - 1);
    if (rest.rfind("http://", 0) != 0 && rest.rfind("https://", 0) != 0) return false;
    // The first blank, '<' or '>' decides: unless it is a '>', the opening '<' is shown as text.
    const std::size_t close = rest.find_first_of("> \t\n<");
    if (close == NONE || rest[close] != '>') return false;
    const std::string_view address = rest.substr(0, close);
    const std::string href = links_ && links_->link ? links_->link(address) : "";
    if (plain_ || href.empty()) {
      Text(address, out);
    } else {
      out += "<a href=\"" + EscapeHtml(href) + "\">" + EscapeHtml(address) + "</a>";
    }
    at += close + 2;
    return true;
  }

  // The run of length marks that closes emphasis opened before from.
  std::size_t Closer(char mark, std::size_t length, std::size_t from, std::size_t to,
                     Memo& memo) const {
    if (memo.emphasis.count({mark, length}) != 0) return NONE;
    for (std::size_t look = text_.find(mark, from); look != NONE && look < to;
         look = text_.find(mark, look)) {
      const std::size_t end = RunEnd(look, to);
      // A run after a blank cannot close, so "*a *" stays text.
      const bool flanking = look > from && !IsSpace(text_[look - 1]);
      // Looks past to, up to the end of the whole text, because the character after the range
      // still tells whether '_' stands inside a word: "_a_b" is not closed.
      const bool wordAfter = mark == '_' && end < text_.size() && IsAlphanumeric(text_[end]);
      // Runs of another length are passed over: in "*a **b** c*" the single mark at 0 closes at
      // 10, and the nested Range then finds the double ones.
      if (end - look == length && flanking && !wordAfter) return look;
      look = end;
    }
    memo.emphasis.insert({mark, length});
    return NONE;
  }

  bool Emphasis(std::size_t& at, std::size_t to, int depth, Memo& memo, std::string& out) {
    const char mark = text_[at];
    const std::size_t end = RunEnd(at, to);
    const std::size_t length = end - at;
    // A snake_case name is no emphasis.
    const bool wordBefore = mark == '_' && at > 0 && IsAlphanumeric(text_[at - 1]);
    // Text rather than emphasis: three or more marks, a run with nothing after it in the range,
    // and one before a blank, as in "2 * 3".
    if (length > 2 || end >= to || IsSpace(text_[end]) || wordBefore) return false;
    const std::size_t close = Closer(mark, length, end, to, memo);
    if (close == NONE) return false;
    const char* tag = length == 2 ? "b" : "i";
    if (!plain_) out += std::string("<") + tag + ">";
    Range(end, close, depth + 1, out);
    if (!plain_) out += std::string("</") + tag + ">";
    at = close + length;
    return true;
  }

  // A view, and links_ a pointer: both must outlive the writer, which the functions below ensure
  // by using it within one expression.
  std::string_view text_;
  const MarkdownLinks* links_;
  bool plain_;
  std::vector<std::size_t> closing_;
};

// The code point of the UTF-8 sequence at at, and its length; a byte that
// starts no sequence is a sequence of one with code point 0.
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A stray continuation byte and a sequence cut off by the end of the text both give code point 0
  // and length 1, so the caller still moves on.
  if (length == 1 || at + length > text.size()) return {lead < 0x80 ? lead : 0, 1};
  // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
  // C3 A9 that is 3, and (3 << 6) | 0x29 gives 0xE9.
  char32_t point = lead & (0x3F >> (length - 1));
  for (std::size_t next = 1; next < length; ++next) {
    const unsigned char c = static_cast<unsigned char>(text[at + next]);
    if ((c & 0xC0) != 0x80) return {0, 1};
    point = (point << 6) | (c & 0x3F);
  }
  return {point, length};
}

// Signs and punctuation beyond ASCII, which anchors leave out as they
// leave out ASCII's.
bool IsSign(char32_t point) {
  // 0xD7 and 0xF7, the multiplication and division signs, stand alone among Latin-1's letters and
  // so are named singly.
  return (point >= 0x80 && point <= 0xBF) || point == 0xD7 || point == 0xF7 ||
         (point >= 0x2000 && point <= 0x2BFF) || (point >= 0x3000 && point <= 0x303F) ||
         (point >= 0xFE00 && point <= 0xFE0F) || (point >= 0x1F000 && point <= 0x1FAFF);
}

}  // namespace

std::string InlineHtml(std::string_view text, const MarkdownLinks& links) {
  return InlineWriter(text, &links, false).Write();
}

std::string InlinePlainText(std::string_view text) {
  return InlineWriter(text, nullptr, true).Write();
}

// Blanks are not merged, so "Read & Write" gives "read--write": the sign goes and both blanks
// stay. Equal titles give equal anchors; nothing here numbers them.
std::string HeadingAnchor(std::string_view title) {
  std::string anchor;
  for (std::size_t at = 0; at < title.size();) {
    const auto [point, length] = Decode(title, at);
    const char c = title[at];
    if (length == 1) {
      if (c >= 'A' && c <= 'Z') {
        anchor += static_cast<char>(c - 'A' + 'a');
      } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
        anchor += c;
      } else if (c == ' ') {
        anchor += '-';
      }
    } else if (point >= 0xC0 && point <= 0xDE && point != 0xD7) {
      // Latin-1's capitals: the small letter is 0x20 further, also two bytes.
      const char32_t small = point + 0x20;
      // 0xC4 becomes 0xE4, written as C3 A4.
      anchor += static_cast<char>(0xC0 | (small >> 6));
      anchor += static_cast<char>(0x80 | (small & 0x3F));
    } else if (point != 0 && !IsSign(point)) {
      anchor += title.substr(at, length);
    }
    at += length;
  }
  return anchor;
}

}  // namespace varnel
