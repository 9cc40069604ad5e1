#include "shell/text_edit_control.h"

#include <QByteArray>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "qtcanvas/painter_canvas.h"

namespace varnel {

namespace {

// Line breaks of every kind become the widget's line feed.
QString WidgetText(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      plain += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      plain += '\n';
    }
  }
  return QString::fromLatin1(plain.data(), static_cast<qsizetype>(plain.size()));
}

}  // namespace

TextEditControl::TextEditControl(QPlainTextEdit& widget) : widget_(&widget) {
  // The caret's line is a line of the text, not of the screen.
  widget.setLineWrapMode(QPlainTextEdit::NoWrap);
  QTextDocument* document = widget.document();
  undoSteps_ = document->availableUndoSteps();
  changes_ = QObject::connect(document, &QTextDocument::contentsChange,
                              [this, document](int, int removed, int added) {
                                const int undoSteps = document->availableUndoSteps();
                                const bool edited = removed != added || undoSteps != undoSteps_;
                                undoSteps_ = undoSteps;
                                if (edited && !settingText_ && onChange_) onChange_();
                              });
}

TextEditControl::~TextEditControl() { QObject::disconnect(changes_); }

std::string TextEditControl::Text() const {
  if (widget_ == nullptr) return {};
  const QByteArray plain = widget_->toPlainText().toLatin1();
  std::string text;
  text.reserve(static_cast<std::size_t>(plain.size()) +
               static_cast<std::size_t>(widget_->blockCount()));
  for (const char c : plain) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

void TextEditControl::SetText(std::string_view text) {
  if (widget_ == nullptr) return;
  settingText_ = true;
  widget_->setPlainText(WidgetText(text));
  settingText_ = false;
}

void TextEditControl::SetFont(const FontDescription& font) {
  if (widget_ == nullptr) return;
  QFont qfont = FontOf(font);
  // The same face and cell as a picture gets, but smoothed: an edit need
  // not give the same pixels everywhere.
  qfont.setStyleStrategy(QFont::PreferDefault);
  settingText_ = true;
  widget_->setFont(qfont);
  settingText_ = false;
}

int TextEditControl::PixelsPerInch() const {
  return widget_ == nullptr ? 96 : widget_->logicalDpiX();
}

std::size_t TextEditControl::TextIndex(int position) const {
  const QTextBlock block = widget_->document()->findBlock(position);
  return static_cast<std::size_t>(position) + static_cast<std::size_t>(block.blockNumber());
}

std::size_t TextEditControl::CaretLineStart() const {
  if (widget_ == nullptr) return 0;
  return TextIndex(widget_->textCursor().block().position());
}

std::size_t TextEditControl::SelectionEnd() const {
  if (widget_ == nullptr) return 0;
  return TextIndex(widget_->textCursor().selectionEnd());
}

std::string TextEditControl::CaretLine(std::size_t maxLength) const {
  if (widget_ == nullptr) return {};
  const QByteArray line = widget_->textCursor().block().text().toLatin1();
  const std::size_t length = std::min(static_cast<std::size_t>(line.size()), maxLength);
  return std::string(line.constData(), length);
}

void TextEditControl::SetChangeHandler(std::function<void()> onChange) {
  onChange_ = std::move(onChange);
}

}  // namespace varnel
