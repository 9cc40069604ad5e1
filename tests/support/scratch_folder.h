// A fresh temporary folder that is the current directory while it lives,
// for tests that search, read and write real files. It goes with everything
// in it when the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace varnel::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // In the form the current directory is reported in (no symbolic links).
  const std::filesystem::path& Root() const { return root_; }

  // The full path of a file or folder relative to the root.
  std::string Path(std::string_view relative) const;

  // Creates the folder (relative to the root) and returns its path with a
  // trailing separator, as the executable's directory is given.
  std::string MakeFolder(std::string_view relative) const;

  // Writes bytes to a file (relative to the root, its folders created as
  // needed) and returns its full path.
  std::string WriteFile(std::string_view relative, std::string_view bytes) const;

  // The bytes of a file relative to the root; empty when there is none.
  std::string ReadFile(std::string_view relative) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

}  // namespace varnel::testing
