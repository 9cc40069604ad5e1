// The file search rule for templates, programs and layout files: the path as given, then its
// name in the current directory, beside the executable and in an installed program's data folder,
// beside the document named on the command line, beside the document whose files they are and
// beside its template; then the same for a default name, once. The last two places matter in the
// workbench, where documents are opened from any folder long after the command line named one,
// and for templates kept in a folder of their own with their programs.
#include "platform/file_search.h"

#include <filesystem>
#include <system_error>

#include "platform/executable_directory.h"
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

// The folder of the document named on the command line, or "" when the
// command line names no folder: a document named bare lies in the current
// directory, which the search has looked in already, and the command line
// glued to the name would make names such as doc.vnlmain.prg.
std::string CommandLineFolder(std::string commandLine) {
  std::size_t space = commandLine.rfind(' ');
  if (space != std::string::npos) commandLine.erase(space);
  std::size_t separator = commandLine.find_last_of(SEPARATORS);
  if (separator == std::string::npos) return "";
  commandLine.erase(separator + 1);
  return commandLine;
}

// The folders of the document and of its template, each "" or ending with
// a separator.
struct ExtraFolders {
  std::string_view documentFolder;
  std::string_view templateFolder;
};

// One pass of the search for path. On success path holds the full path; on
// failure the last candidate tried. name receives the part after the last
// separator.
bool SearchOnePass(std::string& path, std::string& name, const Platform& platform,
                   ExtraFolders folders) {
  if (ExistsAsFile(path)) {
    path = FullPath(path);
    return true;
  }
  std::size_t separator = path.find_last_of(SEPARATORS);
  name = separator == std::string::npos ? path : path.substr(separator + 1);

  std::string candidates[6];
  int count = 0;
  if (separator != std::string::npos) candidates[count++] = name;
  const std::string executableDirectory = platform.ExecutableDirectory();
  candidates[count++] = executableDirectory + name;
  // Only an installed program has a data folder of its own: in the build
  // tree the candidates, and the last one tried, stay as they were.
  const std::string dataDirectory = DataDirectory(executableDirectory);
  if (dataDirectory != executableDirectory) candidates[count++] = dataDirectory + name;
  const std::string commandLineFolder = CommandLineFolder(platform.CommandLine());
  if (!commandLineFolder.empty()) candidates[count++] = commandLineFolder + name;
  for (std::string_view folder : {folders.documentFolder, folders.templateFolder}) {
    if (!folder.empty()) candidates[count++] = std::string(folder) + name;
  }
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
                std::string_view documentFolder, std::string_view templateFolder) {
  const ExtraFolders folders{documentFolder, templateFolder};
  std::string name;
  // An empty name would find the folders it is appended to, or a document
  // named bare on the command line: it goes to the default name at once.
  if (!path.empty()) {
    if (SearchOnePass(path, name, platform, folders)) return true;
    // The default name is searched at most once, and never when it was the
    // name just searched for.
    if (defaultName.empty() || name == defaultName) return false;
  } else if (defaultName.empty()) {
    return false;
  }
  path = std::string(defaultName);
  return SearchOnePass(path, name, platform, folders);
}

}  // namespace varnel
