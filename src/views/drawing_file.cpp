#include "views/drawing_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "views/view_font.h"

namespace varnel {

namespace {

constexpr std::uint64_t COUNT_SIZE = 4;
constexpr std::uint64_t VALUE_SIZE = 4;
constexpr std::uint64_t LENGTH_SIZE = 2;
// A record holds font sizes in hundredths of a point.
constexpr int SMALLEST_FONT_SIZE = static_cast<int>(SMALLEST_FONT_POINTS * 100);
constexpr int LARGEST_FONT_SIZE = static_cast<int>(LARGEST_FONT_POINTS * 100);

bool HasText(std::uint8_t opcode) { return opcode == OP_TEXT || opcode == OP_FONTFACE; }

void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t ReadLittleEndian(std::string_view bytes, std::uint64_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

// Whether a drawing could have made this record: the painting can then rely
// on every value of a list, whether recorded or restored.
bool CouldBeRecorded(std::uint8_t opcode, std::uint32_t value) {
  switch (opcode) {
    case OP_MOVE:
    case OP_LINE:
    case OP_TEXT:
    case OP_FONTFACE:
    case OP_BKCOLOR:
    case OP_COLOR:
      return true;
    case OP_FONTSIZE: {
      const int size = static_cast<std::int16_t>(value & 0xFFFF);
      return size >= SMALLEST_FONT_SIZE && size <= LARGEST_FONT_SIZE;
    }
    case OP_PENWIDTH: {
      const float width = std::bit_cast<float>(value);
      return width >= 0.0F && width <= static_cast<float>(LARGEST_PEN_WIDTH);  // false for NaN
    }
    default:
      return false;
  }
}

// A file's records in the order they are read; each next record comes with
// its text, or the file ends there.
class StoredRecords {
 public:
  explicit StoredRecords(std::string_view bytes) : bytes_(bytes) {
    if (bytes.size() < COUNT_SIZE) return;
    claimed_ = ReadLittleEndian(bytes, 0, 4);
    valuesAt_ = COUNT_SIZE + claimed_;
    textAt_ = COUNT_SIZE + (1 + VALUE_SIZE) * claimed_;
    // Only records whose opcode and value both lie in the file are read.
    if (valuesAt_ <= bytes.size()) whole_ = std::min(claimed_, (bytes.size() - valuesAt_) / 4);
  }

  std::uint64_t Whole() const { return whole_; }
  // The size of the last block: a bound of the room the texts take.
  std::uint64_t TextBytes() const { return textAt_ < bytes_.size() ? bytes_.size() - textAt_ : 0; }
  std::uint8_t Opcode(std::uint64_t i) const {
    return static_cast<std::uint8_t>(bytes_[COUNT_SIZE + i]);
  }
  std::uint32_t Value(std::uint64_t i) const {
    return ReadLittleEndian(bytes_, valuesAt_ + VALUE_SIZE * i, 4);
  }
  // The next text of the last block, or false when it does not lie whole in
  // the file.
  bool TakeText(std::string_view& text) {
    if (textAt_ + LENGTH_SIZE > bytes_.size()) return false;
    const std::uint64_t length = ReadLittleEndian(bytes_, textAt_, 2);
    if (textAt_ + LENGTH_SIZE + length > bytes_.size()) return false;
    text = bytes_.substr(textAt_ + LENGTH_SIZE, length);
    textAt_ += LENGTH_SIZE + length;
    return true;
  }

 private:
  std::string_view bytes_;
  std::uint64_t claimed_ = 0;
  std::uint64_t valuesAt_ = 0;
  std::uint64_t textAt_ = 0;
  std::uint64_t whole_ = 0;
};

}  // namespace

std::string EncodeDrawing(const DrawingList& list) {
  const std::size_t count =
      std::min<std::size_t>(list.Count(), std::numeric_limits<std::uint32_t>::max());
  std::string bytes;
  bytes.reserve(COUNT_SIZE + (1 + VALUE_SIZE) * count);
  AppendLittleEndian(bytes, static_cast<std::uint32_t>(count), 4);
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(list.Opcode(i));
  for (std::size_t i = 0; i < count; ++i) {
    AppendLittleEndian(bytes, HasText(list.Opcode(i)) ? 0 : list.Value(i), 4);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!HasText(list.Opcode(i))) continue;
    const std::string_view text = list.Text(i).substr(0, MAX_STORED_TEXT);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(text.size()), 2);
    bytes.append(text);
  }
  return bytes;
}

void DecodeDrawing(std::string_view bytes, DrawingList& list) {
  StoredRecords records(bytes);
  // Held as a list, a text of 16 KiB or more takes one byte more than its
  // length's two in the file.
  list.Reserve(static_cast<std::size_t>(records.Whole()),
               static_cast<std::size_t>(records.TextBytes() + records.TextBytes() / 16384));
  for (std::uint64_t i = 0; i < records.Whole(); ++i) {
    const std::uint8_t opcode = records.Opcode(i);
    const std::uint32_t value = records.Value(i);
    if (!CouldBeRecorded(opcode, value)) return;
    // A face is always followed by its size, unless the drawing stopped
    // between the two.
    if (opcode == OP_FONTFACE && i + 1 < records.Whole() && records.Opcode(i + 1) != OP_FONTSIZE) {
      return;
    }
    if (!HasText(opcode)) {
      list.Append(opcode, value);
      continue;
    }
    std::string_view text;
    if (!records.TakeText(text)) return;
    list.AppendText(opcode, text);
  }
}

}  // namespace varnel
