/*
 * Edits one string by byte offsets, with the public caret brought back into range wherever it is
 * used, and gives each new text or graphics window a frame from one shared cascade.
 */
#include "headless/memory_windows.h"

namespace varnel {

// The text a program or a file puts in; see Type for the user's.
void MemoryEditControl::SetText(std::string_view text) {
  text_.clear();
  text_.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      text_ += "\r\n";
      // Skips the LF of a pair, so CR LF counts as one break: a, LF, b grows from three characters
      // to four, while a, CR, LF, b stays four.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      text_ += c;
    }
  }
  if (caret > text_.size()) caret = text_.size();
}

void MemoryEditControl::Type(std::string_view text) {
  // Callers can set the caret past the end, where insert would throw.
  if (caret > text_.size()) caret = text_.size();
  text_.insert(caret, text);
  caret += text.size();
  if (onChange_) onChange_();
}

std::size_t MemoryEditControl::CaretLineStart() const {
  const std::size_t at = caret < text_.size() ? caret : text_.size();
  // Searching from before the caret puts a caret just after a line feed on the new line: in a, CR,
  // LF, b, caret 3 finds 2 and gives 3. At 0, at - 1 would wrap round and search the whole text.
  const std::size_t lineFeed = at == 0 ? std::string::npos : text_.rfind('\n', at - 1);
  return lineFeed == std::string::npos ? 0 : lineFeed + 1;
}

std::string MemoryEditControl::CaretLine(std::size_t maxLength) const {
  const std::size_t start = CaretLineStart();
  std::size_t end = text_.find_first_of("\r\n", start);
  if (end == std::string::npos) end = text_.size();
  // The line runs on past the caret to its break, cut to maxLength bytes.
  return text_.substr(start, end - start < maxLength ? end - start : maxLength);
}

std::unique_ptr<MemoryFrameWindow> MemoryWindowSystem::NextFrame() {
  const int offset = NewWindowOffset(made_++);
  WindowPlacement placement;
  placement.values = {0,
                      WindowPlacement::SHOW_NORMAL,
                      -1,
                      -1,
                      -1,
                      -1,
                      static_cast<std::int16_t>(offset),
                      static_cast<std::int16_t>(offset),
                      static_cast<std::int16_t>(offset + NEW_WINDOW_WIDTH),
                      static_cast<std::int16_t>(offset + NEW_WINDOW_HEIGHT)};
  return std::make_unique<MemoryFrameWindow>(placement);
}

TextWindowParts MemoryWindowSystem::MakeTextWindow() {
  return TextWindowParts{NextFrame(), std::make_unique<MemoryEditControl>()};
}

GraphicsWindowParts MemoryWindowSystem::MakeGraphicsWindow() {
  auto surface = std::make_unique<MemoryGraphicsSurface>();
  surface->SetClientSize(graphicsWidth_, graphicsHeight_);
  return GraphicsWindowParts{NextFrame(), std::move(surface)};
}

}  // namespace varnel
