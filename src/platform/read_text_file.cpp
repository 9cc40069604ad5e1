// Whole-file reading for program, template and window files.
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/document_file_read.h"
#include "platform/file_search.h"
#include "platform/platform.h"

namespace varnel {

namespace {

constexpr std::size_t PIECE_SIZE = 128;

// A file that is there may fail to open only because the process is out of
// descriptors; the plain message would send the user looking for the file.
std::string CouldNotOpenMessage(const std::string& path, int openError) {
  if (openError == EMFILE || openError == ENFILE) {
    return "Could not open the file " + path + ": too many files are open.";
  }
  return "Could not open the file " + path + ".";
}

}  // namespace

// Texts end at a NUL in memory, so a NUL ends its piece's contribution;
// the next piece is read all the same.
std::string PieceText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); at += PIECE_SIZE) {
    const std::string_view piece = bytes.substr(at, PIECE_SIZE);
    const void* nul = std::memchr(piece.data(), '\0', piece.size());
    text.append(piece.data(),
                nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - piece.data())
                    : piece.size());
  }
  return text;
}

std::optional<std::string> TryReadTextFile(const std::string& path, int quiet, Platform& platform,
                                           std::uint64_t limit) {
  const FileRead read = ReadRegularFile(path, limit);
  if (read.Succeeded()) return PieceText(read.bytes);
  if (quiet > READ_QUIETLY) {
    platform.ShowMessage(CouldNotOpenMessage(path, read.openError), MessageButtons::Ok,
                         MessageIcon::Stop, HELP_NONE);
  }
  return std::nullopt;
}

std::optional<std::string> TryReadFileBytes(const std::string& path) {
  FileRead read = ReadRegularFile(path, CONTENTS_FILE_LIMIT);
  if (!read.Succeeded()) return std::nullopt;
  return std::move(read.bytes);
}

std::string ReadTextFile(const std::string& path, int quiet, Platform& platform) {
  return TryReadTextFile(path, quiet, platform).value_or("");
}

}  // namespace varnel
