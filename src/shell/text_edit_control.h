// The edit control of a text view over a QPlainTextEdit. The view sees its
// text with CR LF line breaks and its caret as an index into that text;
// the widget keeps plain line feeds, one block a line.
#pragma once

#include <QFont>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>
#include <string>
#include <string_view>

#include "platform/edit_control.h"

namespace varnel {

class TextEditControl : public EditControl {
 public:
  // The widget belongs to its child window, which may go first.
  explicit TextEditControl(QPlainTextEdit& widget);
  ~TextEditControl() override;
  TextEditControl(const TextEditControl&) = delete;
  TextEditControl& operator=(const TextEditControl&) = delete;

  // Bytes are the 8-bit text programs hold, one character each; a character
  // the user typed beyond them reads as '?'.
  std::string Text() const override;
  // CR LF, a lone LF and a lone CR all break lines. Not a change the user
  // made: the change handler is not called, nor for fonts and colouring.
  void SetText(std::string_view text) override;

  void SetFont(const FontDescription& font) override;
  int PixelsPerInch() const override;

  // Enlarges (steps > 0) or shrinks the window's text for those watching,
  // over every font the view sets from now on; 0 goes back to the view's
  // own size. Printing and the document's files keep the view's font.
  void Zoom(int steps);
  int ZoomSteps() const { return zoomSteps_; }
  static constexpr int MIN_ZOOM_STEPS = -6;
  static constexpr int MAX_ZOOM_STEPS = 12;

  std::size_t CaretLineStart() const override;
  std::size_t SelectionEnd() const override;
  std::string CaretLine(std::size_t maxLength) const override;

  void SetChangeHandler(std::function<void()> onChange) override;

  // Null once the child window is gone.
  QPlainTextEdit* Widget() const { return widget_; }

 private:
  void ApplyFont();

  // Where a position of the widget's document lies in Text(): one more for
  // every line break before it.
  std::size_t TextIndex(int position) const;

  QPointer<QPlainTextEdit> widget_;
  QFont viewFont_;  // the font the view set, before any zoom
  bool viewFontSet_ = false;
  int zoomSteps_ = 0;
  std::function<void()> onChange_;
  // Colouring and a new font lay the same characters out again: Qt tells
  // them as changes that remove and add as many characters, with the undo
  // stack as it was. Every edit, undo and redo included, changes the count
  // of characters or takes a step on the undo stack.
  QMetaObject::Connection changes_;
  int undoSteps_ = 0;
  bool settingText_ = false;
};

}  // namespace varnel
