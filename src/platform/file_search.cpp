// The file search rule for templates, programs and layout files: the path as
// given, then its name in the current directory, beside the executable,
// beside the document named on the command line and beside the document
// whose files they are; then the same for a default name, once. The last
// place matters in the workbench, where documents are opened from any
// folder long after the command line named one.
#include "platform/file_search.h"

#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace varnel {
namespace {

// Files written on the old platform name their folders with backslashes;
// ours use slashes. Either one ends a folder.
constexpr std::string_view SEPARATORS = "\\/";

// Regular files only: a folder or a device is never a template or program.
bool ExistsAsFile(const std::string& candidate) {
  // The system would read a path only up to a NUL; such a text names no file.
  if (candidate.empty() || candidate.find('\0') != std::string::npos) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(candidate, error);
}

std::string FullPath(const std::string& candidate) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(candidate, error);
  if (error) return candidate;
  return full.lexically_normal().string();
}

// The folder of the document named on the command line, or the cut command
// line itself when it names no folder.
std::string CommandLinePrefix(std::string commandLine) {
  std::size_t space = commandLine.rfind(' ');
  if (space != std::string::npos) commandLine.erase(space);
  std::size_t separator = commandLine.find_last_of(SEPARATORS);
  if (separator != std::string::npos) commandLine.erase(separator + 1);
  return commandLine;
}

// One pass of the search for path. On success path holds the full path; on
// failure the last candidate tried. name receives the part after the last
// separator.
bool SearchOnePass(std::string& path, std::string& name, const Platform& platform,
                   std::string_view documentFolder) {
  if (ExistsAsFile(path)) {
    path = FullPath(path);
    return true;
  }
  std::size_t separator = path.find_last_of(SEPARATORS);
  name = separator == std::string::npos ? path : path.substr(separator + 1);

  std::string candidates[4];
  int count = 0;
  if (separator != std::string::npos) candidates[count++] = name;
  candidates[count++] = platform.ExecutableDirectory() + name;
  candidates[count++] = CommandLinePrefix(platform.CommandLine()) + name;
  if (!documentFolder.empty()) candidates[count++] = std::string(documentFolder) + name;
  for (int i = 0; i < count; ++i) {
    path = candidates[i];
    if (ExistsAsFile(path)) {
      path = FullPath(path);
      return true;
    }
  }
  return false;
}

}  // namespace

bool LocateFile(std::string& path, std::string_view defaultName, const Platform& platform,
                std::string_view documentFolder) {
  std::string name;
  if (SearchOnePass(path, name, platform, documentFolder)) return true;
  // The default name is searched at most once, and never when it was the
  // name just searched for.
  if (defaultName.empty() || name == defaultName) return false;
  path = std::string(defaultName);
  return SearchOnePass(path, name, platform, documentFolder);
}

}  // namespace varnel
