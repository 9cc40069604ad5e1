#include "platform/document_file_read.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace varnel {

namespace {

constexpr std::size_t PIECE_SIZE = 65536;

// The kernel's own files claim to be regular files of size 0 and then give
// without end (/proc/self/pagemap) or fail (/proc/self/mem); none of them is
// a document's.
bool IsKernelFile(int descriptor) {
  struct statfs fileSystem {};
  if (::fstatfs(descriptor, &fileSystem) != 0) return true;
  switch (fileSystem.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
      return true;
    default:
      return false;
  }
}

bool IsBoundedRegularFile(int descriptor, std::uint64_t limit, std::uint64_t& size) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  size = static_cast<std::uint64_t>(status.st_size);
  return size <= limit && !IsKernelFile(descriptor);
}

bool ReadAll(int descriptor, std::uint64_t limit, std::uint64_t size, std::string& bytes) {
  bytes.reserve(static_cast<std::size_t>(size));
  char piece[PIECE_SIZE];
  for (;;) {
    const ssize_t got = ::read(descriptor, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (bytes.size() + static_cast<std::uint64_t>(got) > limit) return false;
    bytes.append(piece, static_cast<std::size_t>(got));
  }
}

}  // namespace

// O_NONBLOCK only keeps the open from waiting for a fifo's writer; a
// regular file reads as it always does.
FileRead ReadRegularFile(const std::string& path, std::uint64_t limit) {
  FileRead read;
  if (path.empty() || path.find('\0') != std::string::npos) return read;
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    read.openError = errno;
    if (errno != ENOENT && errno != ENOTDIR) read.outcome = FileReadOutcome::Unreadable;
    return read;
  }
  read.outcome = FileReadOutcome::Unreadable;
  std::uint64_t size = 0;
  bool whole = false;
  try {
    whole = IsBoundedRegularFile(descriptor, limit, size) &&
            ReadAll(descriptor, limit, size, read.bytes);
  } catch (const std::bad_alloc&) {
    // No room for the file: it cannot be opened, and it stays as it is.
  }
  if (whole) {
    read.outcome = FileReadOutcome::Read;
  } else {
    read.bytes.clear();
    read.bytes.shrink_to_fit();
  }
  ::close(descriptor);
  return read;
}

}  // namespace varnel
