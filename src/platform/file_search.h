// Finding and reading template, program and layout files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/document_file_read.h"

namespace varnel {

class Platform;

// Looks for path as given, then its last component in the current directory,
// the executable's directory, an installed program's data folder
// (DataDirectory), the command line's directory and, when given,
// documentFolder and templateFolder (each ending with a separator); then,
// once, for defaultName the same way. An empty path names no file: the
// search starts with defaultName. True with the full path in path when
// found; false with the last candidate tried in path ("" when none was).
bool LocateFile(std::string& path, std::string_view defaultName, const Platform& platform,
                std::string_view documentFolder = {}, std::string_view templateFolder = {});

// Quiet values at or below this show no message when a file cannot be opened.
inline constexpr int READ_QUIETLY = -999;

// The whole file as text, read in pieces of 128 bytes whose first NUL ends
// the piece's contribution. A file that cannot be opened (also one that is
// no regular file, or larger than a program may be: ReadRegularFile), or
// whose reading fails part-way, gives "" and, unless quiet <= READ_QUIETLY,
// the message "Could not open the file %s.".
std::string ReadTextFile(const std::string& path, int quiet, Platform& platform);

// As ReadTextFile, but nothing instead of "" for a file that cannot be
// opened or read, so that callers can tell it from an empty file; limit is
// the largest file of the kind read (document_file_read.h).
std::optional<std::string> TryReadTextFile(const std::string& path, int quiet, Platform& platform,
                                           std::uint64_t limit = SOURCE_FILE_LIMIT);

// The text ReadTextFile makes of a file's bytes.
std::string PieceText(std::string_view bytes);

// The whole file as it is, NUL bytes and all, for a window's contents;
// nothing when it cannot be opened or its reading fails part-way. No message.
std::optional<std::string> TryReadFileBytes(const std::string& path);

}  // namespace varnel
