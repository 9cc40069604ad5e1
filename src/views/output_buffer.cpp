#include "views/output_buffer.h"

namespace varnel {

void OutputBuffer::Append(std::string_view text) {
  // Lengths are compared at full width: a long text empties the buffer and
  // is then kept whole, for the flush to cut.
  if (text.size() + text_.size() >= LIMIT) {
    const std::size_t from = text.size() + CUT;
    text_ = from < text_.size() ? text_.substr(from) : std::string();
    truncated_ = true;
  }
  text_.append(text);
  changed_ = true;
}

// The buffer is walked from its start, one character or CR LF pair a step;
// after each step a buffer grown past LIMIT loses its first CUT characters,
// and the walk goes on at the same character, or at the new start when that
// character was dropped. The converted part and the part not walked yet are
// kept apart, so every step is constant time.
void OutputBuffer::NormalizeLineBreaks() {
  const std::string in = std::move(text_);
  std::string out;
  std::size_t start = 0;  // out[start..] is the converted part still held
  std::size_t next = 0;   // in[next..] is not walked yet
  while (next < in.size()) {
    const char c = in[next];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      next += c == '\r' && next + 1 < in.size() && in[next + 1] == '\n' ? 2 : 1;
    } else {
      out += c;
      ++next;
    }
    const std::size_t held = out.size() - start;
    if (held + (in.size() - next) > LIMIT) {
      if (held >= CUT) {
        start += CUT;
      } else {
        start = out.size();
        next += CUT - held;
      }
      truncated_ = true;
    }
    if (start > LIMIT) {
      out.erase(0, start);
      start = 0;
    }
  }
  text_ = out.substr(start);
}

std::string OutputBuffer::Flush() {
  NormalizeLineBreaks();
  std::string shown = text_;
  if (truncated_) {
    // The first line was cut: show from the next one. A buffer that is one
    // cut line is shown whole rather than not at all.
    const std::size_t lineFeed = text_.find('\n');
    if (lineFeed != std::string::npos) shown = text_.substr(lineFeed + 1);
  }
  truncated_ = false;
  changed_ = false;
  return shown;
}

void OutputBuffer::Clear() {
  text_.clear();
  truncated_ = false;
  changed_ = true;
}

void OutputBuffer::Reload(std::string text) {
  text_ = std::move(text);
  truncated_ = false;
  changed_ = false;
}

std::int32_t OutputBuffer::Column() const {
  const std::size_t lineBreak = text_.find_last_of("\r\n");
  const std::size_t from = lineBreak == std::string::npos ? 0 : lineBreak;
  return static_cast<std::int32_t>(text_.size() - from) - 1;
}

}  // namespace varnel
