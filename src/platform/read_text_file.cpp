// Whole-file reading for program, template and window files.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/file_search.h"
#include "platform/platform.h"

namespace varnel {
namespace {

constexpr std::size_t PIECE_SIZE = 128;
constexpr std::size_t BYTES_PIECE_SIZE = 4096;

// A folder opens as a stream on this system but yields nothing, or fails
// only at the first read; it counts as a file that cannot be opened.
bool OpenForReading(const std::string& path, std::ifstream& file) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  file.open(path, std::ios::in | std::ios::binary);
  return file.is_open();
}

// Texts end at a NUL in memory, so a NUL ends its piece's contribution;
// the next piece is read all the same. A read that fails part-way (an I/O
// error, a file of /proc that opens but cannot be read) gives nothing: half
// a program must not run as if it were the whole.
std::optional<std::string> ReadPieces(std::ifstream& file) {
  std::string text;
  char piece[PIECE_SIZE];
  for (;;) {
    file.read(piece, PIECE_SIZE);
    auto got = static_cast<std::size_t>(file.gcount());
    const void* nul = std::memchr(piece, '\0', got);
    text.append(piece, nul ? static_cast<const char*>(nul) - piece : got);
    if (got < PIECE_SIZE) break;
  }
  if (file.bad()) return std::nullopt;
  return text;
}

// A file that is there may fail to open only because the process is out of
// descriptors; the plain message would send the user looking for the file.
std::string CouldNotOpenMessage(const std::string& path, int openError) {
  if (openError == EMFILE || openError == ENFILE) {
    return "Could not open the file " + path + ": too many files are open.";
  }
  return "Could not open the file " + path + ".";
}

}  // namespace

std::optional<std::string> TryReadTextFile(const std::string& path, int quiet, Platform& platform) {
  std::ifstream file;
  std::optional<std::string> text;
  errno = 0;
  const bool opened = OpenForReading(path, file);
  const int openError = opened ? 0 : errno;
  if (opened) text = ReadPieces(file);
  if (!text && quiet > READ_QUIETLY) {
    platform.ShowMessage(CouldNotOpenMessage(path, openError), MessageButtons::Ok,
                         MessageIcon::Stop, HELP_NONE);
  }
  return text;
}

std::optional<std::string> TryReadFileBytes(const std::string& path) {
  std::ifstream file;
  if (!OpenForReading(path, file)) return std::nullopt;
  std::string bytes;
  char piece[BYTES_PIECE_SIZE];
  do {
    file.read(piece, BYTES_PIECE_SIZE);
    bytes.append(piece, static_cast<std::size_t>(file.gcount()));
  } while (file);
  if (file.bad()) return std::nullopt;
  return bytes;
}

std::string ReadTextFile(const std::string& path, int quiet, Platform& platform) {
  return TryReadTextFile(path, quiet, platform).value_or("");
}

}  // namespace varnel
