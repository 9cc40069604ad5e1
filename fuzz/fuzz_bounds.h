// What the fuzz targets that run programs share: every run is bounded (a
// pump every 64 evaluator entries, small limits on texts and arrays), no
// program opens files of its own (but in the folder a target confines them
// to), and the executable's directory is an empty folder, so that no
// default program is found.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "library/file_functions.h"
#include "script/script_limits.h"

namespace varnel::fuzzing {

// Stops a run after this many pumps: some 16,000 evaluator entries.
inline constexpr int PUMPS_BEFORE_STOP = 256;

// A new folder in the temporary directory, with a trailing separator.
inline std::string MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "varnel-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern + "/";
}

// The empty folder that stands for the executable's, made once. It is
// removed at exit, before the text naming it goes: the removal is
// registered after the text is made.
inline const std::string& EmptyFolder() {
  static const std::string folder = MakeTemporaryFolder();
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
    return true;
  }();
  (void)removedAtExit;
  return folder;
}

inline void BoundRuns() {
  SetFileSystemEnabled(false);
  ScriptLimits& limits = Limits();
  limits.pumpMask = 0x3F;
  limits.maxTextLength = std::size_t{1} << 20;
  limits.maxArraySlots = 1000000;
}

}  // namespace varnel::fuzzing
