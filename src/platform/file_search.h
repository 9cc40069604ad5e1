// Finding and reading template, program and layout files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnel {

class Platform;

// Looks for path as given, then its last component in the current directory,
// the executable's directory, the command line's directory and, when given,
// documentFolder and templateFolder (each ending with a separator); then,
// once, for defaultName the same way. An empty path names no file: the
// search starts with defaultName. True with the full path in path when
// found; false with the last candidate tried in path ("" when none was).
bool LocateFile(std::string& path, std::string_view defaultName, const Platform& platform,
                std::string_view documentFolder = {}, std::string_view templateFolder = {});

// Quiet values at or below this show no message when a file cannot be opened.
inline constexpr int READ_QUIETLY = -999;

// The whole file as text, read in pieces of 128 bytes whose first NUL ends
// the piece's contribution. A file that cannot be opened, or whose reading
// fails part-way, gives "" and, unless quiet <= READ_QUIETLY, the message
// "Could not open the file %s.".
std::string ReadTextFile(const std::string& path, int quiet, Platform& platform);

// As ReadTextFile, but nothing instead of "" for a file that cannot be
// opened or read, so that callers can tell it from an empty file.
std::optional<std::string> TryReadTextFile(const std::string& path, int quiet, Platform& platform);

// The whole file as it is, NUL bytes and all, for binary files; nothing when
// it cannot be opened or its reading fails part-way. No message.
std::optional<std::string> TryReadFileBytes(const std::string& path);

}  // namespace varnel
