/*
 * Lays out a bitmap as the bytes of a BMP file and passes them to a callback, so nothing here
 * knows where they go. The headers are computed first, because they also decide whether the size
 * can be stored at all. The file header goes straight to the callback; everything after it passes
 * through a buffer that must be flushed at the end.
 */
#include "views/bmp_file.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace varnel {

namespace {

constexpr int BITS_PER_PIXEL = 24;

// Little-endian fields of the headers.
class HeaderBytes {
 public:
  explicit HeaderBytes(std::array<std::uint8_t, BMP_HEADERS_SIZE>& bytes) : bytes_(bytes) {}

  void Put16(std::uint16_t value) { Put(value, 2); }
  void Put32(std::uint32_t value) { Put(value, 4); }
  std::size_t Size() const { return size_; }

 private:
  // Lowest byte first: 0x4D42 goes out as 42 4D. Nothing checks size_ here, so the fields put must
  // not add up to more than BMP_HEADERS_SIZE.
  void Put(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes_[size_++] = static_cast<std::uint8_t>(value >> (8 * i));
  }

  std::array<std::uint8_t, BMP_HEADERS_SIZE>& bytes_;
  std::size_t size_ = 0;
};

// Collects the bytes after the file header and hands them on a full piece
// at a time.
class PieceWriter {
 public:
  explicit PieceWriter(const BmpWrite& write) : write_(write) { piece_.reserve(BMP_WRITE_PIECE); }

  // A full piece is flushed at once, so there is room at the start of each round. With the 40
  // header bytes held, a row of 98304 bytes adds 32728 to fill that piece, then fills two more and
  // leaves 40 held.
  bool Add(const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
      const std::size_t taken = std::min(count, BMP_WRITE_PIECE - piece_.size());
      piece_.append(reinterpret_cast<const char*>(bytes), taken);
      bytes += taken;
      count -= taken;
      if (piece_.size() == BMP_WRITE_PIECE && !Flush()) return false;
    }
    return true;
  }

  // The piece is emptied even when the write fails, so its bytes cannot be sent again and the
  // caller has to stop.
  bool Flush() {
    if (piece_.empty()) return true;
    const bool written = write_(piece_);
    piece_.clear();
    return written;
  }

 private:
  const BmpWrite& write_;
  std::string piece_;
};

}  // namespace

// A width of 5 gives (120 + 31) / 32 * 4 = 16: 15 bytes of pixels and one of padding. The width
// must not be negative, as the cast would make it huge.
std::uint64_t BmpRowSize(int width) {
  return (static_cast<std::uint64_t>(width) * BITS_PER_PIXEL + 31) / 32 * 4;
}

std::optional<std::array<std::uint8_t, BMP_HEADERS_SIZE>> BmpHeaders(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  // Even the largest int sizes keep this product within 64 bits, so the limit check below sees the
  // true size.
  const std::uint64_t imageSize = BmpRowSize(width) * static_cast<std::uint64_t>(height);
  const std::uint64_t fileSize = BMP_HEADERS_SIZE + imageSize;
  if (fileSize > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  std::array<std::uint8_t, BMP_HEADERS_SIZE> bytes{};
  HeaderBytes header(bytes);
  header.Put16(0x4D42);  // "BM"
  header.Put32(static_cast<std::uint32_t>(fileSize));
  header.Put16(0);  // reserved
  header.Put16(0);
  header.Put32(static_cast<std::uint32_t>(BMP_HEADERS_SIZE));  // where the rows begin
  header.Put32(static_cast<std::uint32_t>(BMP_INFO_HEADER_SIZE));
  header.Put32(static_cast<std::uint32_t>(width));
  header.Put32(static_cast<std::uint32_t>(height));  // positive: the bottom row first
  header.Put16(1);                                   // planes
  header.Put16(BITS_PER_PIXEL);
  header.Put32(0);  // uncompressed
  header.Put32(static_cast<std::uint32_t>(imageSize));
  header.Put32(0);  // pixels per metre, across and down
  header.Put32(0);
  header.Put32(0);  // colours used: no table
  header.Put32(0);  // colours important
  return bytes;
}

bool WriteBmpFile(const BitmapCanvas& bitmap, const BmpWrite& write) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const auto headers = BmpHeaders(width, height);
  if (!headers) return false;
  const auto* bytes = reinterpret_cast<const char*>(headers->data());
  if (!write(std::string_view(bytes, BMP_FILE_HEADER_SIZE))) return false;
  PieceWriter pieces(write);
  if (!pieces.Add(headers->data() + BMP_FILE_HEADER_SIZE, BMP_INFO_HEADER_SIZE)) return false;
  // The padding bytes after a row's pixels stay 0.
  std::vector<std::uint8_t> row(BmpRowSize(width), 0);
  // The positive height in the header promises the bottom row first, so the rows are read from the
  // last one up.
  for (int y = height - 1; y >= 0; --y) {
    bitmap.ReadRow(y, row.data());
    if (!pieces.Add(row.data(), row.size())) return false;
  }
  return pieces.Flush();
}

}  // namespace varnel
