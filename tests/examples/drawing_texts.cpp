// Prints the texts of a graphics window's saved drawing list, one a line, in
// the order they are drawn: the labels, titles and legends an example's
// picture shows, which a test compares with the texts it expects. The rest
// of the file is checked for its form only (a count, the opcodes, the
// values, then a length and the bytes of each text and font face), so that
// a file the writer got wrong does not pass for a picture.
//
//   example_drawing_texts FILE
//
// Exit status 0 when the file has that form; 1, after saying why on
// standard error, when it has not; 2 for a usage error.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr std::uint8_t OP_TEXT = 2;
constexpr std::uint8_t OP_FONTFACE = 3;

std::uint32_t ReadLittleEndian(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

int Fail(const char* file, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", file, why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: example_drawing_texts FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return Fail(argv[1], "cannot be opened");
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  if (bytes.size() < 4) return Fail(argv[1], "holds no record count");
  const std::size_t count = ReadLittleEndian(bytes, 0, 4);
  if (count == 0 || (bytes.size() - 4) / 5 < count) {
    return Fail(argv[1], "holds fewer records than its count, " + std::to_string(count));
  }
  std::size_t at = 4 + 5 * count;
  for (std::size_t i = 0; i < count; ++i) {
    const auto opcode = static_cast<std::uint8_t>(bytes[4 + i]);
    if (opcode != OP_TEXT && opcode != OP_FONTFACE) continue;
    if (bytes.size() - at < 2)
      return Fail(argv[1], "ends before the text of record " + std::to_string(i));
    const std::size_t length = ReadLittleEndian(bytes, at, 2);
    if (bytes.size() - at - 2 < length) {
      return Fail(argv[1], "ends inside the text of record " + std::to_string(i));
    }
    if (opcode == OP_TEXT) std::printf("%s\n", bytes.substr(at + 2, length).c_str());
    at += 2 + length;
  }
  if (at != bytes.size()) return Fail(argv[1], "goes on after its last text");
  return 0;
}
