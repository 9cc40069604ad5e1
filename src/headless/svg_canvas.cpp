#include "headless/svg_canvas.h"

#include <utility>

namespace varnel {

namespace {

// Pieces of this size go to the file; a path longer than a piece is
// continued in the next.
constexpr std::size_t PIECE_BYTES = std::size_t{64} << 10;

// The font's cell is the height described; its letters' size (the em) and
// the baseline below the cell's top follow the usual proportions of the
// fixed-width fonts the viewer will choose.
constexpr double EM_PER_CELL = 0.86;
constexpr double ASCENT_PER_CELL = 0.8;

constexpr char HEX_DIGITS[] = "0123456789abcdef";

}  // namespace

SvgCanvas::SvgCanvas(int width, int height, int pixelsPerInch, Rendering rendering, Writer write)
    : pixelsPerInch_(pixelsPerInch), scale_(rendering.scale), write_(std::move(write)) {
  piece_.reserve(PIECE_BYTES + 1024);
  Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "width=\"");
  PutNumber(width);
  Put("\" height=\"");
  PutNumber(height);
  Put("\" viewBox=\"0 0 ");
  PutNumber(width);
  Put(" ");
  PutNumber(height);
  Put("\" fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
  if (!rendering.antialias) Put(" shape-rendering=\"crispEdges\" text-rendering=\"optimizeSpeed\"");
  Put(">\n");
}

bool SvgCanvas::Finish() {
  if (!finished_) {
    finished_ = true;
    EndPath();
    Put("</svg>\n");
    Flush();
  }
  return !failed_;
}

void SvgCanvas::SaveState() { saved_.push_back(state_); }

void SvgCanvas::RestoreState() {
  if (saved_.empty()) return;
  EndPath();
  state_ = saved_.back();
  saved_.pop_back();
}

void SvgCanvas::SetPen(int width, std::uint32_t colour) {
  if (width == state_.penWidth && colour == state_.penColour) return;
  EndPath();
  state_.penWidth = width;
  state_.penColour = colour;
}

void SvgCanvas::MoveTo(int x, int y) {
  currentX_ = x;
  currentY_ = y;
}

void SvgCanvas::LineTo(int x, int y) {
  if (!pathOpen_ || pathEndX_ != currentX_ || pathEndY_ != currentY_) {
    if (!pathOpen_) {
      Put("<path stroke=\"");
      PutColour(state_.penColour);
      Put("\" stroke-width=\"");
      // Width 0 is the thinnest line, one pixel.
      PutNumber(state_.penWidth > 0 ? state_.penWidth : 1);
      Put("\" d=\"");
      pathOpen_ = true;
    }
    Put("M");
    PutNumber(currentX_);
    Put(" ");
    PutNumber(currentY_);
  }
  Put("L");
  PutNumber(x);
  Put(" ");
  PutNumber(y);
  pathEndX_ = currentX_ = x;
  pathEndY_ = currentY_ = y;
}

void SvgCanvas::DrawText(int x, int y, std::string_view text) {
  EndPath();
  const int cell = state_.font.height > 0 ? state_.font.height : 16;
  Put("<text x=\"");
  PutNumber(x);
  Put("\" y=\"");
  PutNumber(y + static_cast<int>(cell * ASCENT_PER_CELL + 0.5));
  Put("\" font-size=\"");
  PutNumber(static_cast<int>(cell * EM_PER_CELL + 0.5));
  Put("\" font-family=\"");
  const std::string_view face = state_.font.face;
  if (face.empty() || face == SYSTEM_FIXED_FACE) {
    Put("monospace");
  } else {
    PutEscaped(face);
  }
  Put("\" fill=\"");
  PutColour(state_.textColour);
  if (state_.font.italic) Put("\" font-style=\"italic");
  if (state_.font.underline || state_.font.strikeOut) {
    Put("\" text-decoration=\"");
    Put(state_.font.underline && state_.font.strikeOut ? "underline line-through"
        : state_.font.underline                        ? "underline"
                                                       : "line-through");
  }
  Put("\" xml:space=\"preserve\">");
  PutEscaped(text);
  Put("</text>\n");
}

void SvgCanvas::FillRect(int left, int top, int right, int bottom, std::uint32_t colour) {
  if (right <= left || bottom <= top) return;
  EndPath();
  Put("<rect x=\"");
  PutNumber(left);
  Put("\" y=\"");
  PutNumber(top);
  Put("\" width=\"");
  PutNumber(static_cast<long long>(right) - left);
  Put("\" height=\"");
  PutNumber(static_cast<long long>(bottom) - top);
  Put("\" fill=\"");
  PutColour(colour);
  Put("\"/>\n");
}

// Only a font of no height cannot be made; the viewer substitutes a face
// it does not have.
bool SvgCanvas::SetFont(const FontDescription& font) {
  if (font.height < 1) return false;
  state_.font = font;
  return true;
}

void SvgCanvas::Put(std::string_view text) {
  piece_.append(text);
  if (piece_.size() >= PIECE_BYTES) Flush();
}

void SvgCanvas::PutNumber(long long value) { Put(std::to_string(value)); }

// Colours as drawing records hold them: red in the low byte.
void SvgCanvas::PutColour(std::uint32_t colour) {
  char text[] = "#000000";
  for (int channel = 0; channel < 3; ++channel) {
    const unsigned byte = (colour >> (8 * channel)) & 0xFF;
    text[1 + 2 * channel] = HEX_DIGITS[byte >> 4];
    text[2 + 2 * channel] = HEX_DIGITS[byte & 0xF];
  }
  Put(text);
}

// The 8-bit text programs hold, read as Latin-1, in UTF-8; the control
// characters XML cannot hold are left out.
void SvgCanvas::PutEscaped(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '&':
        Put("&amp;");
        break;
      case '<':
        Put("&lt;");
        break;
      case '>':
        Put("&gt;");
        break;
      case '"':
        Put("&quot;");
        break;
      default:
        if (byte >= 0x80) {
          const char encoded[] = {static_cast<char>(0xC0 | (byte >> 6)),
                                  static_cast<char>(0x80 | (byte & 0x3F))};
          Put(std::string_view(encoded, 2));
        } else if (byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r') {
          Put(std::string_view(&c, 1));
        }
    }
  }
}

void SvgCanvas::EndPath() {
  if (!pathOpen_) return;
  pathOpen_ = false;
  Put("\"/>\n");
}

void SvgCanvas::Flush() {
  if (!failed_ && !piece_.empty()) failed_ = !write_(piece_);
  piece_.clear();
}

}  // namespace varnel
