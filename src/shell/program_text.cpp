/*
 * Converts between program bytes and widget text in both directions. The line break conversions
 * are wrapped around the plain Latin-1 ones, which treat each character alone.
 */
#include "shell/program_text.h"

#include <QTextDocument>

namespace varnel {

QString Latin1ToWidget(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string WidgetToLatin1(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() <= 0xFF) {
      bytes += static_cast<char>(c.unicode());
      continue;
    }
    // One character, one byte: a character beyond the 16 bits of one QChar
    // is two of them.
    bytes += '?';
    // Skips the second half of a surrogate pair, so that the pair gives one '?' and not two.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  }
  return bytes;
}

QString ProgramTextToWidget(std::string_view bytes) {
  QString text = Latin1ToWidget(bytes);
  // The pairs must go first: replacing lone CRs before them would turn each CR LF into two line
  // feeds.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

std::string WidgetTextToProgram(const QString& text) {
  QString withBreaks = text;
  withBreaks.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return WidgetToLatin1(withBreaks);
}

QString RawPlainText(const QTextDocument& document) {
  QString text = document.toRawText();
  // The raw text parts blocks with U+2029 and breaks inside a block with U+2028; both become line
  // feeds.
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

}  // namespace varnel
