#include "platform/executable_directory.h"

#include <filesystem>
#include <system_error>

namespace varnel {

// The link names the executable itself, whatever the current directory or
// the name the program was started by.
std::string RunningExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  return self.parent_path().string() + "/";
}

}  // namespace varnel
