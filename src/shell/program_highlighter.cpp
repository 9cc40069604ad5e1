// Each line is read once, left to right. The only thing carried from line
// to line is whether a string is still open (strings may hold line breaks),
// so editing one line colours again only the lines whose start it changes.
#include "shell/program_highlighter.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <string>

#include "script/builtin_table.h"

namespace varnel {

namespace {

enum BlockState { OUTSIDE_STRING = 0, INSIDE_STRING = 1 };

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsNameChar(QChar c) {
  return IsLetter(c) || IsDigit(c) || c == u'.' || c == u'_' || c == u'\'';
}
// The characters the tokenizer drops outside strings: blanks, control
// characters and the bytes from 128 on.
bool IsBlank(QChar c) { return c.unicode() <= 32 || c.unicode() >= 128; }

// A hue for each kind of token, darker on a light background and lighter on
// a dark one.
QColor TokenColour(int hue, int saturation, bool darkBase) {
  return QColor::fromHsl(hue, saturation, darkBase ? 175 : 85);
}

// Scans a name starting at start; true when it calls a builtin, which the
// tokenizer recognises by an opening parenthesis right after the name.
bool IsBuiltinCall(const QString& text, qsizetype start, qsizetype end) {
  qsizetype next = end;
  while (next < text.size() && IsBlank(text[next])) ++next;
  if (next >= text.size() || text[next] != u'(') return false;
  std::string upper;
  upper.reserve(static_cast<std::size_t>(end - start));
  for (qsizetype i = start; i < end; ++i) {
    const char c = static_cast<char>(text[i].unicode());
    upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return FindBuiltin(upper) >= 0;
}

// The end of a number starting at start: digits with an optional fraction,
// and an exponent only when it has digits.
qsizetype NumberEnd(const QString& text, qsizetype start) {
  qsizetype p = start;
  while (p < text.size() && IsDigit(text[p])) ++p;
  if (p < text.size() && text[p] == u'.') {
    ++p;
    while (p < text.size() && IsDigit(text[p])) ++p;
  }
  if (p < text.size() && (text[p] == u'e' || text[p] == u'E')) {
    qsizetype exponent = p + 1;
    if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-')) ++exponent;
    if (exponent < text.size() && IsDigit(text[exponent])) {
      while (exponent < text.size() && IsDigit(text[exponent])) ++exponent;
      p = exponent;
    }
  }
  return p;
}

bool StartsNumber(const QString& text, qsizetype p) {
  if (IsDigit(text[p])) return true;
  return text[p] == u'.' && p + 1 < text.size() && IsDigit(text[p + 1]);
}

class PaletteFollower : public QObject {
 public:
  PaletteFollower(QPlainTextEdit& edit, ProgramHighlighter& highlighter)
      : QObject(&highlighter), edit_(edit), highlighter_(highlighter) {
    edit.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &edit_ && event->type() == QEvent::PaletteChange) {
      highlighter_.SetPalette(edit_.palette());
    }
    return false;
  }

 private:
  QPlainTextEdit& edit_;
  ProgramHighlighter& highlighter_;
};

}  // namespace

ProgramHighlighter::ProgramHighlighter(QTextDocument* document, const QPalette& palette)
    : QSyntaxHighlighter(document) {
  // The base class colours the whole text once the event loop next runs;
  // colouring it here as well would read a large text twice.
  PickFormats(palette);
}

ProgramHighlighter& ProgramHighlighter::Attach(QPlainTextEdit& edit) {
  auto* highlighter = new ProgramHighlighter(edit.document(), edit.palette());
  new PaletteFollower(edit, *highlighter);
  return *highlighter;
}

void ProgramHighlighter::SetPalette(const QPalette& palette) {
  PickFormats(palette);
  rehighlight();
}

void ProgramHighlighter::PickFormats(const QPalette& palette) {
  const bool darkBase = palette.color(QPalette::Base).lightness() < 128;
  QTextCharFormat builtin;
  builtin.setForeground(TokenColour(220, 200, darkBase));
  builtin.setFontWeight(QFont::Bold);
  QTextCharFormat number;
  number.setForeground(TokenColour(25, 220, darkBase));
  QTextCharFormat string;
  string.setForeground(TokenColour(120, 200, darkBase));
  QTextCharFormat brace;
  brace.setForeground(TokenColour(290, 170, darkBase));
  brace.setFontWeight(QFont::Bold);
  formats_ = {builtin, number, string, brace};
}

void ProgramHighlighter::highlightBlock(const QString& text) {
  qsizetype p = 0;
  const qsizetype size = text.size();
  if (size > LONGEST_COLOURED_LINE) {
    // Only whether the line leaves a string open matters to the lines after.
    const bool open = (previousBlockState() == INSIDE_STRING) != (text.count(u'"') % 2 == 1);
    setCurrentBlockState(open ? INSIDE_STRING : OUTSIDE_STRING);
    return;
  }
  if (previousBlockState() == INSIDE_STRING) {
    const qsizetype close = text.indexOf(u'"');
    if (close < 0) {
      setFormat(0, static_cast<int>(size), Format(Token::String));
      setCurrentBlockState(INSIDE_STRING);
      return;
    }
    setFormat(0, static_cast<int>(close + 1), Format(Token::String));
    p = close + 1;
  }
  setCurrentBlockState(OUTSIDE_STRING);
  while (p < size) {
    const QChar c = text[p];
    if (c == u'"') {
      const qsizetype close = text.indexOf(u'"', p + 1);
      const qsizetype end = close < 0 ? size : close + 1;
      setFormat(static_cast<int>(p), static_cast<int>(end - p), Format(Token::String));
      if (close < 0) setCurrentBlockState(INSIDE_STRING);
      p = end;
    } else if (IsLetter(c)) {
      qsizetype end = p + 1;
      while (end < size && IsNameChar(text[end])) ++end;
      if (IsBuiltinCall(text, p, end)) {
        setFormat(static_cast<int>(p), static_cast<int>(end - p), Format(Token::Builtin));
      }
      p = end;
    } else if (StartsNumber(text, p)) {
      const qsizetype end = NumberEnd(text, p);
      setFormat(static_cast<int>(p), static_cast<int>(end - p), Format(Token::Number));
      p = end;
    } else {
      if (c == u'{' || c == u'}') setFormat(static_cast<int>(p), 1, Format(Token::Brace));
      ++p;
    }
  }
}

}  // namespace varnel
