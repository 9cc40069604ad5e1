// Saving the files of a document together: each new content goes to a
// temporary file beside its target first, and only when every one of them
// is written completely are the old files replaced. A full disk, a missing
// folder or a failing device then leaves every old file as it was, instead of
// a document whose files were truncated halfway through a save.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// The calls a save makes on a temporary file's descriptor, and the renames
// and removals that put its files in place, as the system makes them (same
// results, errno set on failure). Tests put in calls that fail as a full
// disk, a failing device or a folder made read-only in the meantime would.
class FileWriteCalls {
 public:
  virtual ~FileWriteCalls() = default;
  virtual ssize_t Write(int descriptor, const char* data, std::size_t size);
  virtual int Sync(int descriptor);
  virtual int Close(int descriptor);
  virtual int Rename(const char* from, const char* to);
  virtual int Remove(const char* path);
};

// One save: Stage every file, StageRemoval every file that must go, then
// Commit. A set makes one save; a failure stays with it.
class FileSaveSet {
 public:
  FileSaveSet();
  explicit FileSaveSet(FileWriteCalls& calls);
  ~FileSaveSet();  // abandons what was not committed
  FileSaveSet(const FileSaveSet&) = delete;
  FileSaveSet& operator=(const FileSaveSet&) = delete;

  // Writes bytes to a new temporary file in path's folder, with the mode of
  // the file it will replace, or the mode a newly created file gets. A
  // symbolic link is followed: the file it names is replaced, the link stays.
  // False when the file cannot be written in full; the save has then failed,
  // FailedPath() names path, and later stages write nothing.
  bool Stage(const std::string& path, std::string_view bytes);

  // path is deleted by Commit, after every staged file is in place. Of a
  // Stage and a StageRemoval of the same path, the later one counts. A link
  // is removed itself, not the file it names.
  void StageRemoval(const std::string& path);

  // path must stay as it is in this save: a Stage or StageRemoval of it
  // fails the save, FailedPath() naming it and Refused() true. For the
  // files a document could not read: a save never replaces what it never
  // read. Paths compare in their absolute, normal form.
  void Protect(const std::string& path);

  // Replaces the old files in three steps, so that whatever can be found to
  // fail is found before any file changes:
  // 1. checks that every target can still be replaced (it is a regular file
  //    or missing, in a folder that can be written) and sets every file
  //    staged for removal aside under a temporary name beside it (one
  //    already missing needs nothing); a folder in a removal's place, or a
  //    removal that cannot be set aside, fails the save, and the files set
  //    aside go back;
  // 2. puts every staged file in place of its target, in the order staged;
  // 3. deletes the copies set aside.
  // Refuses, deleting the temporary files and touching no target, when a
  // stage failed. True once step 2 succeeded: the save is then whole, and a
  // copy that cannot be deleted in step 3 only stays beside the files under
  // its temporary name. A rename in step 2 fails only in exceptional cases
  // (the folder was made read-only after step 1); the files renamed before
  // keep their new contents, the rest and every file set aside their old.
  bool Commit();

  // Deletes the temporary files, puts back what was set aside and forgets
  // the removals; no target changes.
  void Abandon();

  // Asked before each file is written and before the first rename: true
  // ends the save there as failed, with every old file as it was.
  void SetStopCheck(std::function<bool()> stopRequested) {
    stopRequested_ = std::move(stopRequested);
  }
  // Whether the save failed because the stop check asked it to.
  bool Stopped() const { return stopped_; }

  bool Failed() const { return failed_; }
  // The path whose stage, rename or removal failed first; empty if none did.
  const std::string& FailedPath() const { return failedPath_; }
  // Whether the failure was a stage or removal of a protected path.
  bool Refused() const { return refused_; }

 private:
  struct StagedFile {
    std::string path;       // as the caller gave it
    std::string target;     // the file that is replaced
    std::string temporary;  // the new content, beside target
  };

  // A file staged for removal, under the temporary name it was moved to.
  struct SetAsideFile {
    std::string path;
    std::string aside;
  };

  void Fail(const std::string& path);
  bool StopAt(const std::string& path);
  void ForgetStaged(const std::string& path);
  bool RefuseProtected(const std::string& path);
  bool CheckTargets();
  bool SetRemovalsAside();
  bool RenameStaged();
  void PutSetAsideBack();
  void DeleteSetAside();
  void SyncFolders() const;

  FileWriteCalls& calls_;
  std::vector<StagedFile> staged_;
  std::vector<std::string> removals_;
  std::vector<std::string> protected_;  // absolute and normal
  std::vector<SetAsideFile> setAside_;
  bool failed_ = false;
  bool refused_ = false;
  std::string failedPath_;
  std::function<bool()> stopRequested_;
  bool stopped_ = false;
};

// One file's new content written piece by piece, for contents too large to
// be held twice in memory: the pieces go to a temporary file beside path,
// with the mode path keeps, which takes path's place only when Commit finds
// every piece written. Until then, and whatever fails, the old file stays.
class FileReplacement {
 public:
  explicit FileReplacement(const std::string& path);
  FileReplacement(const std::string& path, FileWriteCalls& calls);
  ~FileReplacement();  // abandons a content not committed
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // False when path cannot name a file to write or no temporary file can be
  // made beside it.
  bool IsOpen() const { return descriptor_ >= 0; }
  // Appends bytes, every byte count checked; false once a write failed, and
  // nothing more is written then.
  bool Write(std::string_view bytes);
  // Puts the content in place of path; false, leaving the old file, when a
  // write, the sync, the close or the rename failed. Once only.
  bool Commit();

 private:
  FileWriteCalls& calls_;
  int descriptor_ = -1;
  std::string target_;
  std::string temporary_;
  bool failed_ = false;
  bool committed_ = false;
};

}  // namespace varnel
