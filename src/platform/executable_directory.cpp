#include "platform/executable_directory.h"

#include <filesystem>
#include <system_error>

namespace varnel {

namespace {

// The installed layout: bin/varnel beside share/varnel/ (the install rules
// put the data files there, see resources/CMakeLists.txt).
constexpr const char* INSTALLED_DATA_FOLDER = "../share/varnel/";

}  // namespace

// The link names the executable itself, whatever the current directory or
// the name the program was started by.
std::string RunningExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  return self.parent_path().string() + "/";
}

// A build tree has no share/varnel/ beside bin/, so it keeps finding its
// files beside the executables. The folder is given without the "..", so
// that messages and the help browser name /usr/share/varnel/ plainly.
std::string DataDirectory(const std::string& executableDirectory) {
  if (executableDirectory.empty()) return executableDirectory;
  const std::filesystem::path installed =
      std::filesystem::path(executableDirectory + INSTALLED_DATA_FOLDER).lexically_normal();
  std::error_code error;
  if (!std::filesystem::is_directory(installed, error)) return executableDirectory;
  return installed.string();
}

}  // namespace varnel
