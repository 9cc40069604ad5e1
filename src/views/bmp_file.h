// The file the bitmap export writes: a BMP of 24 bits per pixel without a
// colour table, rows bottom first, each pixel blue, green, red, each row
// padded to a multiple of 4 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/canvas.h"

namespace varnel {

inline constexpr std::size_t BMP_FILE_HEADER_SIZE = 14;
inline constexpr std::size_t BMP_INFO_HEADER_SIZE = 40;
inline constexpr std::size_t BMP_HEADERS_SIZE = BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE;
// The file system is handed the information header and the rows in pieces
// of this many bytes.
inline constexpr std::size_t BMP_WRITE_PIECE = 32768;

// The bytes of one row of width pixels: ((width × 24 + 31) ÷ 32) × 4.
std::uint64_t BmpRowSize(int width);

// The file header and the information header of a width × height picture;
// nothing when a size is not positive or the file would be too large for
// the format's 32-bit sizes.
std::optional<std::array<std::uint8_t, BMP_HEADERS_SIZE>> BmpHeaders(int width, int height);

// Takes the next bytes of the file; false when they were not all written.
using BmpWrite = std::function<bool(std::string_view bytes)>;

// Writes bitmap as a BMP file: the file header in one write, then the
// information header and the rows in pieces of BMP_WRITE_PIECE bytes, the
// last piece the rest. False as soon as a write fails (nothing more is
// written) or when the bitmap has no headers.
bool WriteBmpFile(const BitmapCanvas& bitmap, const BmpWrite& write);

}  // namespace varnel
