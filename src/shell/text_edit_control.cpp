#include "shell/text_edit_control.h"

#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "qtcanvas/painter_canvas.h"
#include "shell/program_text.h"

namespace varnel {

TextEditControl::TextEditControl(QPlainTextEdit& widget) : widget_(&widget) {
  // The caret's line is a line of the text, not of the screen.
  widget.setLineWrapMode(QPlainTextEdit::NoWrap);
  QTextDocument* document = widget.document();
  undoSteps_ = document->availableUndoSteps();
  changes_ = QObject::connect(document, &QTextDocument::contentsChange,
                              [this, document](int, int removed, int added) {
                                const int undoSteps = document->availableUndoSteps();
                                // Equal counts can mean that only formats changed, as when a
                                // highlighter colours a line. Such a signal counts as an edit only
                                // if the number of undo steps changed too.
                                const bool edited = removed != added || undoSteps != undoSteps_;
                                undoSteps_ = undoSteps;
                                if (edited && !settingText_ && onChange_) onChange_();
                              });
}

// The handler captures this, and the document can outlive the control.
TextEditControl::~TextEditControl() { QObject::disconnect(changes_); }

// The document's own characters: its plain text turns no-break spaces into
// spaces.
std::string TextEditControl::Text() const {
  if (widget_ == nullptr) return {};
  return WidgetTextToProgram(RawPlainText(*widget_->document()));
}

void TextEditControl::SetText(std::string_view text) {
  if (widget_ == nullptr) return;
  // setPlainText signals contentsChange before it returns, so the flag must be up around the call.
  settingText_ = true;
  widget_->setPlainText(ProgramTextToWidget(text));
  settingText_ = false;
}

void TextEditControl::SetFont(const FontDescription& font) {
  if (widget_ == nullptr) return;
  viewFont_ = FontOf(font, true);
  // The same face and cell as a picture gets, but smoothed: an edit need
  // not give the same pixels everywhere.
  viewFont_.setStyleStrategy(QFont::PreferDefault);
  viewFontSet_ = true;
  ApplyFont();
}

void TextEditControl::Zoom(int steps) {
  if (widget_ == nullptr) return;
  if (!viewFontSet_) {
    viewFont_ = widget_->font();
    viewFontSet_ = true;
  }
  zoomSteps_ = steps == 0 ? 0 : std::clamp(zoomSteps_ + steps, MIN_ZOOM_STEPS, MAX_ZOOM_STEPS);
  ApplyFont();
}

// Each step is a tenth of the view's size more or less, so that a few
// presses make text readable across a room and every size is reached again
// on the way back.
void TextEditControl::ApplyFont() {
  QFont font = viewFont_;
  const double factor = std::pow(1.1, zoomSteps_);
  if (viewFont_.pointSizeF() > 0) {
    font.setPointSizeF(std::max(1.0, viewFont_.pointSizeF() * factor));
  } else if (viewFont_.pixelSize() > 0) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(viewFont_.pixelSize() * factor))));
  }
  settingText_ = true;
  widget_->setFont(font);
  settingText_ = false;
}

int TextEditControl::PixelsPerInch() const {
  return widget_ == nullptr ? 96 : widget_->logicalDpiX();
}

// Qt counts a line break as one character, the program's text as two, so each earlier block adds
// one. In "ab", CR LF, "cd" the c is at position 3 in block 1, giving index 4. Callers must have
// checked widget_ first.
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
  // A block's text holds no line break, so neither does the result; maxLength counts bytes.
  std::string line = WidgetToLatin1(widget_->textCursor().block().text());
  if (line.size() > maxLength) line.resize(maxLength);
  return line;
}

void TextEditControl::SetChangeHandler(std::function<void()> onChange) {
  onChange_ = std::move(onChange);
}

}  // namespace varnel
