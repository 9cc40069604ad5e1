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
#include <system_error>

namespace varnel {

ssize_t FileWriteCalls::Write(int descriptor, const char* data, std::size_t size) {
  return ::write(descriptor, data, size);
}
int FileWriteCalls::Sync(int descriptor) { return ::fsync(descriptor); }
int FileWriteCalls::Close(int descriptor) { return ::close(descriptor); }
int FileWriteCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileWriteCalls::Remove(const char* path) { return ::unlink(path); }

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

// A target may have changed since it was staged: a folder, a device or a
// pipe in its place would fail the rename, or take the new content.
bool IsStillReplaceable(const std::string& target) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) return errno == ENOENT;
  return S_ISREG(status.st_mode);
}

std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

// Whether this process may add and remove names in the folder, as the
// renames of a save do.
bool IsWritableFolder(const std::string& folder) {
  return ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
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

namespace {

// The absolute, normal form of a path, for telling whether two name one
// file; a path that has none names itself.
std::string NormalPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

void FileSaveSet::Protect(const std::string& path) { protected_.push_back(NormalPath(path)); }

bool FileSaveSet::RefuseProtected(const std::string& path) {
  if (protected_.empty() || failed_) return false;
  const std::string normal = NormalPath(path);
  if (std::find(protected_.begin(), protected_.end(), normal) == protected_.end()) return false;
  Fail(path);
  refused_ = true;
  return true;
}

bool FileSaveSet::Stage(const std::string& path, std::string_view bytes) {
  if (failed_ || RefuseProtected(path) || StopAt(path)) return false;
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
  if (RefuseProtected(path)) return;
  ForgetStaged(path);
  if (std::find(removals_.begin(), removals_.end(), path) == removals_.end()) {
    removals_.push_back(path);
  }
}

bool FileSaveSet::Commit() {
  // The last moment a stop leaves every old file as it was.
  if (failed_ || (!staged_.empty() && StopAt(staged_.front().path)) || !CheckTargets() ||
      !SetRemovalsAside()) {
    Abandon();
    return false;
  }
  if (!RenameStaged()) {
    Abandon();
    return false;
  }
  DeleteSetAside();
  SyncFolders();
  staged_.clear();
  removals_.clear();
  return true;
}

bool FileSaveSet::CheckTargets() {
  for (const StagedFile& file : staged_) {
    if (!IsStillReplaceable(file.target) || !IsWritableFolder(FolderOf(file.target))) {
      Fail(file.path);
      return false;
    }
  }
  return true;
}

// Moving a file aside is a rename within its folder: once it succeeded, the
// file's name is free and deleting the copy can wait until the save is
// whole. The temporary name is made by creating an empty file, which the
// rename then replaces.
bool FileSaveSet::SetRemovalsAside() {
  for (const std::string& path : removals_) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) continue;
      Fail(path);
      return false;
    }
    std::string aside;
    const int descriptor = S_ISDIR(status.st_mode) ? -1 : CreateTemporary(path, aside);
    if (descriptor < 0) {
      Fail(path);
      return false;
    }
    ::close(descriptor);
    if (calls_.Rename(path.c_str(), aside.c_str()) != 0) {
      ::unlink(aside.c_str());
      Fail(path);
      return false;
    }
    setAside_.push_back({path, aside});
  }
  return true;
}

// The files renamed before a failure are no longer temporary: only the rest
// stay for Abandon to delete.
bool FileSaveSet::RenameStaged() {
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    if (calls_.Rename(staged_[i].temporary.c_str(), staged_[i].target.c_str()) != 0) {
      Fail(staged_[i].path);
      staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(i));
      return false;
    }
  }
  return true;
}

void FileSaveSet::PutSetAsideBack() {
  for (auto file = setAside_.rbegin(); file != setAside_.rend(); ++file) {
    calls_.Rename(file->aside.c_str(), file->path.c_str());
  }
  setAside_.clear();
}

void FileSaveSet::DeleteSetAside() {
  for (const SetAsideFile& file : setAside_) calls_.Remove(file.aside.c_str());
  setAside_.clear();
}

// The renames last through a power cut only once the folders are written.
void FileSaveSet::SyncFolders() const {
  std::set<std::string> folders;
  for (const StagedFile& file : staged_) folders.insert(FolderOf(file.target));
  for (const std::string& path : removals_) folders.insert(FolderOf(path));
  for (const std::string& folder : folders) SyncFolder(folder);
}

void FileSaveSet::Abandon() {
  for (const StagedFile& file : staged_) ::unlink(file.temporary.c_str());
  staged_.clear();
  PutSetAsideBack();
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
