// A fresh temporary folder that is the current directory while it lives,
// for tests that search, read and write real files. It goes with everything
// in it when the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace varnel::testing {

// What a received document may hold in the place of one of its files: links
// to devices and to the kernel's own files, a fifo, a folder.
enum class NotAFile { ZeroDevice, RandomDevice, KernelPagemap, KernelMemory, Fifo, Folder };
inline constexpr NotAFile EVERY_NOT_A_FILE[] = {
    NotAFile::ZeroDevice,   NotAFile::RandomDevice, NotAFile::KernelPagemap,
    NotAFile::KernelMemory, NotAFile::Fifo,         NotAFile::Folder,
};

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

  // Puts kind at relative, in place of whatever was there; its full path.
  std::string PlaceNotAFile(std::string_view relative, NotAFile kind) const;

  // What stands at relative, told without opening it (a fifo would block):
  // "link to <target>", "fifo", "folder", "file: <bytes>" or "nothing".
  std::string Entry(std::string_view relative) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

}  // namespace varnel::testing
