// A fresh temporary folder that is the current directory while a test runs.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace varnel::testing {

class ScratchFolder {
 public:
  ScratchFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = std::filesystem::canonical(pattern);  // the form getcwd reports
    std::filesystem::current_path(root_);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // Creates the folder (relative to the root) and returns its path with a
  // trailing separator, as the executable's directory is given.
  std::string MakeFolder(const std::string& relative) const {
    std::filesystem::create_directories(root_ / relative);
    return (root_ / relative).string() + "/";
  }

  // Writes bytes to a file (relative to the root) and returns its full path.
  std::string WriteFile(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

}  // namespace varnel::testing
