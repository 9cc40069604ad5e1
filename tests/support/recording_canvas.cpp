/*
 * Turns each drawing call into one line of text at the end of calls, in the order made, with
 * colours written by ColourText. Nothing is painted, so ReadRow computes pixels from their
 * position alone. TakeCalls empties the log between two steps of a test.
 */
#include "support/recording_canvas.h"

#include <cstdio>
#include <utility>

namespace varnel::testing {

std::string ColourText(std::uint32_t colour) {
  // Seven characters and the closing zero fill the array exactly.
  char text[8];
  // The lowest byte is red: 0x0000FF gives "#ff0000".
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF,
                (colour >> 16) & 0xFF);
  return text;
}

void RecordingCanvas::SetPen(int width, std::uint32_t colour) {
  calls.push_back("pen " + std::to_string(width) + " " + ColourText(colour));
}

void RecordingCanvas::MoveTo(int x, int y) {
  calls.push_back("move " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingCanvas::LineTo(int x, int y) {
  calls.push_back("line " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingCanvas::DrawText(int x, int y, std::string_view text) {
  calls.push_back("text " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(text));
}

void RecordingCanvas::SetTextColor(std::uint32_t colour) {
  calls.push_back("textcolor " + ColourText(colour));
}

void RecordingCanvas::SetBackgroundColor(std::uint32_t colour) {
  calls.push_back("bkcolor " + ColourText(colour));
}

void RecordingCanvas::FillRect(int left, int top, int right, int bottom, std::uint32_t colour) {
  calls.push_back("fill " + std::to_string(left) + " " + std::to_string(top) + " " +
                  std::to_string(right) + " " + std::to_string(bottom) + " " + ColourText(colour));
}

bool RecordingCanvas::SetFont(const FontDescription& font) {
  // Each style has a fixed place, so italic with strikeout gives "i-s".
  std::string style = "---";
  if (font.italic) style[0] = 'i';
  if (font.underline) style[1] = 'u';
  if (font.strikeOut) style[2] = 's';
  // A refused font is still recorded, so a test sees the attempt as well as the false result.
  const bool refused = refusedFaces.count(font.face) > 0;
  calls.push_back("font " + font.face + " " + std::to_string(font.height) + " " + style +
                  (refused ? " refused" : ""));
  return !refused;
}

// Writes 3 * width_ bytes without row padding, and bgr must have room for them. At x 200 and y 100
// the last byte is 300 cut to 44.
void RecordingCanvas::ReadRow(int y, std::uint8_t* bgr) const {
  for (int x = 0; x < width_; ++x) {
    *bgr++ = static_cast<std::uint8_t>(x);
    *bgr++ = static_cast<std::uint8_t>(y);
    *bgr++ = static_cast<std::uint8_t>(x + y);
  }
}

std::vector<std::string> RecordingCanvas::TakeCalls() { return std::exchange(calls, {}); }

}  // namespace varnel::testing
