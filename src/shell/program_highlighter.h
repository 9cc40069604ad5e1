// Colours program text as the tokenizer reads it: calls of builtin
// functions, numbers, strings and braces. The colours come from the edit's
// palette, so they read on a light and on a dark theme alike.
#pragma once

#include <QPalette>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>

class QPlainTextEdit;
class QTextDocument;

namespace varnel {

class ProgramHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  enum class Token { Builtin, Number, String, Brace };
  static constexpr int TOKEN_COUNT = 4;

  // Colouring a line costs Qt's layout a format range for every token each
  // time the line changes; on a line of a megabyte that makes every
  // keystroke several times slower. Longer lines are left plain (a string
  // they leave open still carries over).
  static constexpr qsizetype LONGEST_COLOURED_LINE = 20000;

  // Colours document from the next turn of the event loop on.
  ProgramHighlighter(QTextDocument* document, const QPalette& palette);

  // Highlights the edit's text from now on, following its palette when the
  // theme changes; the highlighter belongs to the edit's document.
  static ProgramHighlighter& Attach(QPlainTextEdit& edit);

  // Picks the colours for palette and colours the whole text again.
  void SetPalette(const QPalette& palette);

  const QTextCharFormat& Format(Token token) const {
    return formats_[static_cast<std::size_t>(token)];
  }

 protected:
  void highlightBlock(const QString& text) override;

 private:
  void PickFormats(const QPalette& palette);

  std::array<QTextCharFormat, TOKEN_COUNT> formats_;
};

}  // namespace varnel
