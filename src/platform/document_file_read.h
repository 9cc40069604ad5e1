// Reading the files a document names (its document file, layout file,
// template, programs and per-window files). A received archive may hold
// links to devices, fifos and the kernel's own files under those names, so
// only regular files are read, and each only up to a bound that fits its
// kind; anything else is a file that cannot be opened.
#pragma once

#include <cstdint>
#include <string>

namespace varnel {

inline constexpr std::uint64_t MIB = std::uint64_t{1} << 20;

// The bounds: each one far beyond what its kind of file holds when
// people write it or a save of ours does, and small enough that a file
// claiming to be one cannot fill the machine's memory.
//
// Programs, templates and layout files are written by people or by our own
// saves; the largest in use are a few KiB.
inline constexpr std::uint64_t SOURCE_FILE_LIMIT = 16 * MIB;
// The document file and the views' setup texts: as long as the longest text
// a program's value may hold, so that whatever SETCONFIG stored and a save
// wrote reads back.
inline constexpr std::uint64_t TEXT_FILE_LIMIT = 1024 * MIB;
// A window's contents, a text window's text or a graphics window's drawing
// list: as large as a run's memory may let the list grow.
inline constexpr std::uint64_t CONTENTS_FILE_LIMIT = 4096 * MIB;

enum class FileReadOutcome {
  Read,
  Missing,     // no file of that name: a save may create it
  Unreadable,  // something is there, but not a regular file that could be read in full
};

struct FileRead {
  FileReadOutcome outcome = FileReadOutcome::Missing;
  std::string bytes;  // every byte of the file when it was read
  int openError = 0;  // errno of an open that failed

  bool Succeeded() const { return outcome == FileReadOutcome::Read; }
};

// Opens path without blocking (a fifo opens at once and is then refused)
// and reads it when the open descriptor is a regular file of at most limit
// bytes outside /proc and /sys. A file growing past limit while it is read,
// and a read that fails part-way, make it unreadable: half a program must
// not run as if it were the whole.
FileRead ReadRegularFile(const std::string& path, std::uint64_t limit);

}  // namespace varnel
