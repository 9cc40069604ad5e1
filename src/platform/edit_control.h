// The edit control inside a text view, as the view sees it. Its text always
// holds CR LF line breaks; the workbench implements it over a text widget,
// the headless runner in memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/font_description.h"

namespace varnel {

class EditControl {
 public:
  virtual ~EditControl() = default;

  virtual std::string Text() const = 0;
  // The text a program, a file or the document puts in: never a change of
  // the user's, so the change handler is not called.
  virtual void SetText(std::string_view text) = 0;

  // Takes the font for the whole text and redraws.
  virtual void SetFont(const FontDescription& font) = 0;
  // The horizontal pixels per logical inch of the screen the control is on.
  virtual int PixelsPerInch() const = 0;

  // Index of the first character of the caret's line, and of the end of the
  // selection (the caret itself when nothing is selected).
  virtual std::size_t CaretLineStart() const = 0;
  virtual std::size_t SelectionEnd() const = 0;
  // The caret's line without its line break, at most maxLength characters.
  virtual std::string CaretLine(std::size_t maxLength) const = 0;

  // Called after every change the user makes to the text: typing, pasting,
  // cutting, replacing, undo and redo. Fonts, colours and SetText are none.
  virtual void SetChangeHandler(std::function<void()> onChange) = 0;
};

}  // namespace varnel
