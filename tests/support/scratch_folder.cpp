/*
 * Gives a test a real folder to work in: the constructor creates and enters it, the destructor
 * goes back to the earlier directory and deletes it. The current directory belongs to the whole
 * process, so two of these objects may be nested but must not overlap. The other methods join
 * their argument to the absolute root_, so they still work after a test changes directory.
 */
#include "support/scratch_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace varnel::testing {

ScratchFolder::ScratchFolder() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "varnel-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  // The temporary directory may be reached through a link; resolving it makes root_ equal to what
  // current_path reports.
  root_ = std::filesystem::canonical(pattern);
  std::filesystem::current_path(root_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Leaves the folder before deleting it; the error_code forms keep the destructor from throwing.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(root_, ignored);
}

std::string ScratchFolder::Path(std::string_view relative) const {
  // An absolute argument would replace root_ in this join.
  return (root_ / relative).string();
}

std::string ScratchFolder::MakeFolder(std::string_view relative) const {
  std::filesystem::create_directories(root_ / relative);
  return Path(relative) + "/";
}

std::string ScratchFolder::WriteFile(std::string_view relative, std::string_view bytes) const {
  const std::filesystem::path path = root_ / relative;
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps the bytes as given; out is closed on return, so the caller finds them in the
  // file.
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

std::string ScratchFolder::ReadFile(std::string_view relative) const {
  std::ifstream in(root_ / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ScratchFolder::PlaceNotAFile(std::string_view relative, NotAFile kind) const {
  const std::filesystem::path path = root_ / relative;
  // Clears the name first, because a link or fifo cannot be created where something stands. A link
  // is removed itself, not its target.
  std::filesystem::remove_all(path);
  switch (kind) {
    case NotAFile::ZeroDevice:
      std::filesystem::create_symlink("/dev/zero", path);
      break;
    case NotAFile::RandomDevice:
      std::filesystem::create_symlink("/dev/urandom", path);
      break;
    case NotAFile::KernelPagemap:
      std::filesystem::create_symlink("/proc/self/pagemap", path);
      break;
    case NotAFile::KernelMemory:
      std::filesystem::create_symlink("/proc/self/mem", path);
      break;
    case NotAFile::Fifo:
      if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("no fifo");
      break;
    case NotAFile::Folder:
      std::filesystem::create_directory(path);
      break;
  }
  return path.string();
}

std::string ScratchFolder::Entry(std::string_view relative) const {
  const std::filesystem::path path = root_ / relative;
  std::error_code error;
  // symlink_status looks at the link itself, where status would follow it to the device.
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  switch (status.type()) {
    case std::filesystem::file_type::symlink:
      return "link to " + std::filesystem::read_symlink(path, error).string();
    case std::filesystem::file_type::fifo:
      return "fifo";
    case std::filesystem::file_type::directory:
      return "folder";
    case std::filesystem::file_type::regular:
      // The one kind whose contents are read, after links and fifos have been sorted out.
      return "file: " + ReadFile(relative);
    default:
      return "nothing";
  }
}

}  // namespace varnel::testing
