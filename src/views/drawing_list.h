// A graphics view's retained picture: a flat list of drawing records, each
// an opcode byte and a 32-bit value, appended while programs draw and
// replayed whenever the picture is painted, printed or exported. The list,
// not any window's pixels, is the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// ORDER DrawOp: the values are stored in documents' files.
enum DrawOp : std::uint8_t {
  OP_MOVE = 0,      // x in the low 16 bits, y in the high 16 bits, signed
  OP_LINE = 1,      // as OP_MOVE: a line from the current point to there
  OP_TEXT = 2,      // a text, painted with its top-left corner at the current point
  OP_FONTFACE = 3,  // a face name; always followed by OP_FONTSIZE
  OP_FONTSIZE = 4,  // low 16 bits hundredths of a point, high 16 bits style bits
  OP_BKCOLOR = 5,   // background colour: red bits 0-7, green 8-15, blue 16-23
  OP_COLOR = 6,     // pen and text colour, the same layout
  OP_PENWIDTH = 7,  // pen width in points, as the bits of a 32-bit float
};

// The widest pen a program may set and a drawing may hold, in points.
inline constexpr double LARGEST_PEN_WIDTH = 100.0;

// A rectangle of doubles: the clip window, the world window, their limits.
struct DoubleRect {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;

  bool operator==(const DoubleRect&) const = default;
};

class DrawingList {
 public:
  // Storage grows by this many records at a time.
  static constexpr std::size_t BLOCK = 4096;

  DrawingList() = default;
  // The storage is counted against the memory budget while the list has it.
  ~DrawingList();
  DrawingList(DrawingList&& other) noexcept;
  DrawingList& operator=(DrawingList&& other) noexcept;

  std::size_t Count() const { return opcodes_.size(); }
  // Whether records were added since the last reset: a view whose list has
  // no storage starts its program with a cleared picture.
  bool HasStorage() const { return capacity_ > 0; }
  // The records the storage has room for: Count() rounded up to BLOCK.
  std::size_t Capacity() const { return capacity_; }

  std::uint8_t Opcode(std::size_t i) const { return opcodes_[i]; }
  // The value of a record; a text record's value is where its text starts
  // in the list's text pool.
  std::uint32_t Value(std::size_t i) const { return values_[i]; }
  // The text of an OP_TEXT or OP_FONTFACE record; empty when it has none.
  std::string_view Text(std::size_t i) const;
  // Whether record i's value lies in the list's text pool: a text record
  // appended by Append with a value of its own may name no text, or bytes
  // of the pool that are no text's start (never any outside it).
  bool HasText(std::size_t i) const { return values_[i] < textPool_.size(); }

  // The heap memory the list holds: its records, their room to grow and its
  // texts.
  std::size_t Bytes() const;

  void Append(std::uint8_t opcode, std::uint32_t value);
  // An OP_TEXT or OP_FONTFACE record with its own copy of text.
  void AppendText(std::uint8_t opcode, std::string_view text);
  // Makes room at once for this many more records and text bytes, so that a
  // list of known size is held without the slack of growing.
  void Reserve(std::size_t records, std::size_t textBytes);
  // Forgets every record and text and gives the storage back.
  void Reset();

  static std::uint32_t PackPoint(int x, int y) {
    return static_cast<std::uint16_t>(x) | static_cast<std::uint32_t>(static_cast<std::uint16_t>(y))
                                               << 16;
  }
  static int PointX(std::uint32_t value) { return static_cast<std::int16_t>(value & 0xFFFF); }
  static int PointY(std::uint32_t value) { return static_cast<std::int16_t>(value >> 16); }

 private:
  void Grow();
  void ReservePool(std::size_t capacity);

  std::vector<std::uint8_t> opcodes_;
  std::vector<std::uint32_t> values_;
  // Every text, back to back, each as its length (seven bits a byte, low
  // bits first, the top bit set on all but the last) and its bytes. A text
  // of its own for each record would cost far more than the record: a
  // drawing of millions of short texts is held in about the size of its
  // file. Byte 0 is the empty text every empty text record shares.
  std::string textPool_;
  std::size_t capacity_ = 0;
  std::size_t counted_ = 0;  // bytes the memory budget counts for the list
};

}  // namespace varnel
