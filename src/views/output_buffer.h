// A text view's program output not shown yet, or shown and kept: PRINT adds
// to it and never touches the window; a flush makes the window show it. It
// stays below about 32700 characters by dropping its front 2700 characters
// more than room is needed, so cuts come once per ~2700 characters, and a
// flush then hides the partial line left at the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnel {

class OutputBuffer {
 public:
  static constexpr std::size_t LIMIT = 32700;
  static constexpr std::size_t CUT = 2700;

  void Append(std::string_view text);
  // Turns every line break into CR LF and gives the text the window shows.
  std::string Flush();
  void Clear();
  // Output goes on after the text a window already shows.
  void Reload(std::string text);

  // The characters after the last line break, minus one: -1 when empty.
  std::int32_t Column() const;

  const std::string& Text() const { return text_; }
  bool Truncated() const { return truncated_; }
  // Whether output came (or the buffer was cleared) since the last flush or
  // reload: only then has the window anything new to show.
  bool Changed() const { return changed_; }

 private:
  void NormalizeLineBreaks();

  std::string text_;
  bool truncated_ = false;
  bool changed_ = false;
};

}  // namespace varnel
