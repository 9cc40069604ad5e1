#include "platform/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace varnel {

ssize_t FileWriteCalls::Write(int descriptor, const char* data, std::size_t size) {
  return ::write(descriptor, data, size);
}
int FileWriteCalls::Sync(int descriptor) { return ::fsync(descriptor); }
int FileWriteCalls::Close(int descriptor) { return ::close(descriptor); }

namespace {

FileWriteCalls systemCalls;

// The umask can only be read through umask() by changing it for a moment, and
// a thread creating a file in that moment would get the wrong mode; Linux
// also tells it in /proc.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
  }
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// The file a save of a path replaces, and the mode and owner its new
// content gets.
struct Target {
  std::string path;
  mode_t mode = 0;
  bool existed = false;
  uid_t owner = 0;
  gid_t group = 0;
};

// False when path cannot name a file to write.
bool ResolveTarget(const std::string& path, Target& target) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  target.path = path;
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    // A dangling link is replaced by the file itself.
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target.path = resolved;
      std::free(resolved);
    }
  }
  if (::stat(target.path.c_str(), &status) == 0) {
    // A folder or a device is never replaced by a document's file.
    if (!S_ISREG(status.st_mode)) return false;
    target.existed = true;
    target.mode = status.st_mode & 07777;
    target.owner = status.st_uid;
    target.group = status.st_gid;
  } else {
    target.mode = 0666 & ~CurrentUmask();
  }
  return true;
}

// A temporary file beside target, open for writing; -1 when none can be
// made. A name too long for the folder gets a short one of its own.
int CreateTemporary(const std::string& target, std::string& temporary) {
  temporary = target + ".XXXXXX";
  int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor >= 0 || errno != ENAMETOOLONG) return descriptor;
  std::filesystem::path folder = std::filesystem::path(target).parent_path();
  temporary = (folder / ".save-XXXXXX").string();
  return ::mkostemp(temporary.data(), O_CLOEXEC);
}

// A temporary file beside target with the mode (and, where it may, the
// owner) the target keeps; -1 when none can be made.
int OpenTemporary(const Target& target, std::string& temporary) {
  int descriptor = CreateTemporary(target.path, temporary);
  if (descriptor < 0) return -1;
  if (::fchmod(descriptor, target.mode) != 0) {
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return -1;
  }
  // Root saving another user's document keeps it theirs. Anyone else can
  // only keep the owner they are; the save then goes ahead under their name.
  if (target.existed && ::fchown(descriptor, target.owner, target.group) != 0) {
  }
  return descriptor;
}

// Every byte count is checked: a device that takes fewer bytes than given
// gets the rest again, one that takes none or fails ends the write.
bool WriteAll(FileWriteCalls& calls, int descriptor, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t count = calls.Write(descriptor, data, left);
    if (count < 0 && errno == EINTR) continue;
    // Nothing written without an error is a full device all the same.
    if (count <= 0 || static_cast<std::size_t>(count) > left) return false;
    data += count;
    left -= static_cast<std::size_t>(count);
  }
  return true;
}

// The sync and the close are checked too: a device may report an error
// only when the data reaches it. The descriptor is gone after close,
// whatever it reports.
bool FinishTemporary(FileWriteCalls& calls, int descriptor, bool written) {
  written = written && calls.Sync(descriptor) == 0;
  return calls.Close(descriptor) == 0 && written;
}

bool WriteTemporary(FileWriteCalls& calls, const Target& target, std::string_view bytes,
                    std::string& temporary) {
  int descriptor = OpenTemporary(target, temporary);
  if (descriptor < 0) return false;
  const bool written = FinishTemporary(calls, descriptor, WriteAll(calls, descriptor, bytes));
  if (!written) ::unlink(temporary.c_str());
  return written;
}

void SyncFolder(const std::string& folder) {
  int descriptor =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

FileSaveSet::FileSaveSet() : calls_(systemCalls) {}

FileSaveSet::FileSaveSet(FileWriteCalls& calls) : calls_(calls) {}

FileSaveSet::~FileSaveSet() { Abandon(); }

void FileSaveSet::Fail(const std::string& path) {
  if (!failed_) failedPath_ = path;
  failed_ = true;
}

bool FileSaveSet::StopAt(const std::string& path) {
  if (!stopRequested_ || !stopRequested_()) return false;
  stopped_ = true;
  Fail(path);
  return true;
}

void FileSaveSet::ForgetStaged(const std::string& path) {
  auto same = [&](const StagedFile& file) { return file.path == path; };
  for (const StagedFile& file : staged_) {
    if (same(file)) ::unlink(file.temporary.c_str());
  }
  staged_.erase(std::remove_if(staged_.begin(), staged_.end(), same), staged_.end());
}

bool FileSaveSet::Stage(const std::string& path, std::string_view bytes) {
  if (failed_ || StopAt(path)) return false;
  Target target;
  std::string temporary;
  if (!ResolveTarget(path, target) || !WriteTemporary(calls_, target, bytes, temporary)) {
    Fail(path);
    return false;
  }
  ForgetStaged(path);
  removals_.erase(std::remove(removals_.begin(), removals_.end(), path), removals_.end());
  staged_.push_back({path, target.path, temporary});
  return true;
}

void FileSaveSet::StageRemoval(const std::string& path) {
  ForgetStaged(path);
  if (std::find(removals_.begin(), removals_.end(), path) == removals_.end()) {
    removals_.push_back(path);
  }
}

bool FileSaveSet::Commit() {
  if (failed_ || (!staged_.empty() && StopAt(staged_.front().path))) {
    Abandon();
    return false;
  }
  std::set<std::string> folders;
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    if (::rename(staged_[i].temporary.c_str(), staged_[i].target.c_str()) != 0) {
      Fail(staged_[i].path);
      staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(i));
      Abandon();
      return false;
    }
    folders.insert(std::filesystem::path(staged_[i].target).parent_path().string());
  }
  staged_.clear();
  for (const std::string& path : removals_) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail(path);
  }
  removals_.clear();
  // The renames last through a power cut only once the folders are written.
  for (const std::string& folder : folders) SyncFolder(folder);
  return !failed_;
}

void FileSaveSet::Abandon() {
  for (const StagedFile& file : staged_) ::unlink(file.temporary.c_str());
  staged_.clear();
  removals_.clear();
}

FileReplacement::FileReplacement(const std::string& path) : FileReplacement(path, systemCalls) {}

FileReplacement::FileReplacement(const std::string& path, FileWriteCalls& calls) : calls_(calls) {
  Target target;
  if (!ResolveTarget(path, target)) return;
  descriptor_ = OpenTemporary(target, temporary_);
  if (descriptor_ >= 0) target_ = target.path;
}

FileReplacement::~FileReplacement() {
  if (descriptor_ >= 0) calls_.Close(descriptor_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

bool FileReplacement::Write(std::string_view bytes) {
  if (descriptor_ < 0 || failed_) return false;
  failed_ = !WriteAll(calls_, descriptor_, bytes);
  return !failed_;
}

bool FileReplacement::Commit() {
  if (descriptor_ < 0) return false;
  const bool written = FinishTemporary(calls_, descriptor_, !failed_);
  descriptor_ = -1;
  if (!written || ::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
  committed_ = true;
  SyncFolder(std::filesystem::path(target_).parent_path().string());
  return true;
}

}  // namespace varnel
