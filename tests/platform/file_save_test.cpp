// Saving a set of files: all of them change on Commit or none does, and a
// failing write anywhere leaves every old file byte for byte as it was.
#include "platform/file_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "support/scratch_folder.h"

namespace varnel {
namespace {

using testing::ScratchFolder;

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The names in a folder: shows temporary files left behind.
std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

mode_t Mode(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

class FileSaveTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  std::string layout = scratch.WriteFile("PLOT.ini", "old layout");
  std::string settings = scratch.WriteFile("PLOT.vw1", "old settings");
  std::string contents = scratch.WriteFile("PLOT.vs1", "old contents");
  std::string document = (scratch.Root() / "PLOT.vnl").string();  // not there yet

  void ExpectOldFiles() {
    EXPECT_EQ(Contents(layout), "old layout");
    EXPECT_EQ(Contents(settings), "old settings");
    EXPECT_EQ(Contents(contents), "old contents");
    EXPECT_FALSE(std::filesystem::exists(document));
    EXPECT_EQ(Names(scratch.Root()), (std::set<std::string>{"PLOT.ini", "PLOT.vw1", "PLOT.vs1"}));
  }
};

TEST_F(FileSaveTest, CommitReplacesEveryFileAtOnce) {
  FileSaveSet save;
  EXPECT_TRUE(save.Stage(document, "main input"));
  EXPECT_TRUE(save.Stage(layout, "[Description]\r\n"));
  EXPECT_TRUE(save.Stage(settings, ""));
  save.StageRemoval(contents);
  // Nothing changes before the commit; the new contents wait beside their files.
  EXPECT_EQ(Contents(layout), "old layout");
  EXPECT_EQ(Contents(contents), "old contents");
  EXPECT_FALSE(std::filesystem::exists(document));
  EXPECT_EQ(Names(scratch.Root()).size(), 6u);

  EXPECT_TRUE(save.Commit());
  EXPECT_FALSE(save.Failed());
  EXPECT_EQ(save.FailedPath(), "");
  EXPECT_EQ(Contents(document), "main input");
  EXPECT_EQ(Contents(layout), "[Description]\r\n");
  EXPECT_EQ(Contents(settings), "");
  EXPECT_EQ(Names(scratch.Root()), (std::set<std::string>{"PLOT.vnl", "PLOT.ini", "PLOT.vw1"}));
}

TEST_F(FileSaveTest, RemovingAMissingFileIsNoFailure) {
  FileSaveSet save;
  save.StageRemoval((scratch.Root() / "PLOT.vs7").string());
  EXPECT_TRUE(save.Commit());
}

// Paths that cannot be written. Tests may run as root, whom permissions do
// not stop, so the paths are impossible for anyone.
TEST_F(FileSaveTest, AnUnwritablePathLeavesEveryOldFile) {
  scratch.MakeFolder("folder");
  for (const std::string& bad : {
           layout + "/child",                                      // parent is a regular file
           (scratch.Root() / "no/such/folder/PLOT.vw2").string(),  // folder missing
           (scratch.Root() / "folder").string(),                   // a folder is no file
           std::string("/dev/full"),                               // nor is a device
           std::string(),
           layout + std::string("\0x", 2),
       }) {
    {
      FileSaveSet save;
      EXPECT_TRUE(save.Stage(settings, "new settings"));
      save.StageRemoval(contents);
      EXPECT_FALSE(save.Stage(bad, "bytes")) << bad;
      EXPECT_TRUE(save.Failed());
      EXPECT_EQ(save.FailedPath(), bad);
      // Later stages write nothing; the first failure stays the one named.
      EXPECT_FALSE(save.Stage(layout, "new layout"));
      EXPECT_EQ(save.FailedPath(), bad);
      EXPECT_FALSE(save.Commit()) << bad;
    }
    std::filesystem::remove(scratch.Root() / "folder");
    ExpectOldFiles();
    scratch.MakeFolder("folder");
  }
}

// Write calls that fail as a full disk or a failing device do.
class FailingCalls : public FileWriteCalls {
 public:
  enum class Fault { None, WriteError, WriteNothing, WriteTooMuch, SyncError, CloseError };
  Fault fault = Fault::None;
  int failAtWrite = 0;    // the write call that fails, counted from 0
  std::size_t chunk = 0;  // when above 0, at most this many bytes a write
  int interruptions = 0;  // writes that report EINTR first
  int writes = 0;

  ssize_t Write(int descriptor, const char* data, std::size_t size) override {
    if (interruptions > 0) {
      --interruptions;
      errno = EINTR;
      return -1;
    }
    if (writes++ == failAtWrite) {
      switch (fault) {
        case Fault::WriteError:
          errno = ENOSPC;
          return -1;
        case Fault::WriteNothing:
          return 0;
        case Fault::WriteTooMuch:
          return static_cast<ssize_t>(size + 1);
        default:
          break;
      }
    }
    return FileWriteCalls::Write(descriptor, data, chunk > 0 ? std::min(size, chunk) : size);
  }
  int Sync(int descriptor) override {
    if (fault == Fault::SyncError) {
      errno = EIO;
      return -1;
    }
    return FileWriteCalls::Sync(descriptor);
  }
  int Close(int descriptor) override {
    int result = FileWriteCalls::Close(descriptor);
    if (fault == Fault::CloseError) {
      errno = EIO;
      return -1;
    }
    return result;
  }
};

TEST_F(FileSaveTest, AFailingWriteLeavesEveryOldFile) {
  using Fault = FailingCalls::Fault;
  struct Case {
    const char* what;
    Fault fault;
    int failAtWrite;
    std::size_t chunk;
  };
  for (const Case& c : {
           Case{"device full at the first write", Fault::WriteError, 0, 0},
           Case{"device full after some bytes", Fault::WriteError, 3, 4},
           Case{"nothing written", Fault::WriteNothing, 2, 5},
           Case{"more written than given", Fault::WriteTooMuch, 0, 0},
           Case{"sync error", Fault::SyncError, 0, 0},
           Case{"close error", Fault::CloseError, 0, 0},
       }) {
    FailingCalls calls;
    calls.fault = c.fault;
    calls.failAtWrite = c.failAtWrite;
    calls.chunk = c.chunk;
    {
      FileSaveSet save(calls);
      EXPECT_FALSE(save.Stage(layout, "a new layout of some length")) << c.what;
      EXPECT_EQ(save.FailedPath(), layout) << c.what;
      EXPECT_FALSE(save.Commit()) << c.what;
    }
    ExpectOldFiles();
  }
}

TEST_F(FileSaveTest, ShortAndInterruptedWritesAreCompleted) {
  FailingCalls calls;
  calls.chunk = 3;
  calls.interruptions = 2;
  FileSaveSet save(calls);
  const std::string bytes(1000, 'x');
  EXPECT_TRUE(save.Stage(layout, bytes));
  EXPECT_TRUE(save.Commit());
  EXPECT_EQ(Contents(layout), bytes);
  EXPECT_EQ(calls.writes, 334);
}

TEST_F(FileSaveTest, AbandonAndDestructorLeaveEveryOldFile) {
  {
    FileSaveSet save;
    EXPECT_TRUE(save.Stage(layout, "new"));
    EXPECT_TRUE(save.Stage(document, "new"));
    save.StageRemoval(contents);
  }
  ExpectOldFiles();
  FileSaveSet save;
  EXPECT_TRUE(save.Stage(layout, "new"));
  save.StageRemoval(contents);
  save.Abandon();
  ExpectOldFiles();
  EXPECT_TRUE(save.Commit());
  ExpectOldFiles();
}

// A stop asked for at any step of a save, before its first rename, fails
// it with every old file as it was and names the file it stopped at.
TEST_F(FileSaveTest, AStopBeforeTheFirstRenameLeavesEveryOldFile) {
  for (int stopAtCheck = 1; stopAtCheck <= 4; ++stopAtCheck) {
    FileSaveSet save;
    int checks = 0;
    save.SetStopCheck([&] { return ++checks >= stopAtCheck; });
    const std::string paths[] = {layout, settings, document};
    for (const std::string& path : paths) save.Stage(path, "new");
    save.StageRemoval(contents);
    EXPECT_FALSE(save.Commit()) << stopAtCheck;
    EXPECT_TRUE(save.Stopped()) << stopAtCheck;
    // The fourth check is Commit's, before the first rename.
    EXPECT_EQ(save.FailedPath(), stopAtCheck <= 3 ? paths[stopAtCheck - 1] : layout);
    ExpectOldFiles();
  }
  FileSaveSet save;
  save.SetStopCheck([] { return false; });
  EXPECT_TRUE(save.Stage(layout, "new"));
  EXPECT_TRUE(save.Commit());
  EXPECT_FALSE(save.Stopped());
  EXPECT_EQ(Contents(layout), "new");
}

TEST_F(FileSaveTest, TheLaterOfTwoStagesOfAPathCounts) {
  FileSaveSet save;
  EXPECT_TRUE(save.Stage(layout, "first"));
  EXPECT_TRUE(save.Stage(layout, "second"));
  EXPECT_TRUE(save.Stage(settings, "written"));
  save.StageRemoval(settings);
  save.StageRemoval(contents);
  EXPECT_TRUE(save.Stage(contents, "kept"));
  EXPECT_EQ(Names(scratch.Root()).size(), 5u);  // one temporary file each for layout, contents
  EXPECT_TRUE(save.Commit());
  EXPECT_EQ(Contents(layout), "second");
  EXPECT_FALSE(std::filesystem::exists(settings));
  EXPECT_EQ(Contents(contents), "kept");
  EXPECT_EQ(Names(scratch.Root()), (std::set<std::string>{"PLOT.ini", "PLOT.vs1"}));
}

// A removal that cannot be made is found before any file is replaced: the
// save fails as a whole, every old file stays, and nothing is left beside
// them. Folders stand in the way for anyone, root included.
TEST_F(FileSaveTest, ARemovalThatCannotBeMadeLeavesEveryOldFile) {
  for (const bool withInside : {false, true}) {
    const std::string blocked = (scratch.Root() / "PLOT.vs2").string();
    scratch.MakeFolder("PLOT.vs2");
    if (withInside) scratch.WriteFile("PLOT.vs2/inside", "");
    {
      FileSaveSet save;
      EXPECT_TRUE(save.Stage(layout, "new layout"));
      EXPECT_TRUE(save.Stage(document, "new document"));
      save.StageRemoval(contents);
      save.StageRemoval(blocked);
      EXPECT_FALSE(save.Commit()) << withInside;
      EXPECT_TRUE(save.Failed());
      EXPECT_EQ(save.FailedPath(), blocked);
    }
    std::filesystem::remove_all(blocked);
    ExpectOldFiles();
  }
}

// A target that became a folder after its content was staged is found
// before the first rename too.
TEST_F(FileSaveTest, ATargetThatBecameAFolderLeavesEveryOldFile) {
  const std::string later = (scratch.Root() / "PLOT.vw2").string();
  {
    FileSaveSet save;
    EXPECT_TRUE(save.Stage(layout, "new layout"));
    save.StageRemoval(contents);
    EXPECT_TRUE(save.Stage(later, "new settings"));
    scratch.MakeFolder("PLOT.vw2");
    EXPECT_FALSE(save.Commit());
    EXPECT_EQ(save.FailedPath(), later);
  }
  std::filesystem::remove(later);
  ExpectOldFiles();
}

// A removed link goes, the file it names stays.
TEST_F(FileSaveTest, RemovingALinkRemovesTheLinkOnly) {
  const std::string real = scratch.WriteFile("elsewhere/PLOT.vs1", "elsewhere");
  std::filesystem::remove(contents);
  std::filesystem::create_symlink(real, contents);
  FileSaveSet save;
  save.StageRemoval(contents);
  EXPECT_TRUE(save.Commit());
  EXPECT_FALSE(std::filesystem::is_symlink(contents));
  EXPECT_EQ(Contents(real), "elsewhere");
  EXPECT_EQ(Names(scratch.Root()), (std::set<std::string>{"PLOT.ini", "PLOT.vw1", "elsewhere"}));
}

// Renames and removals that fail where no check could have foreseen it.
class FailingFileCalls : public FileWriteCalls {
 public:
  std::string failRenameTo;   // a rename onto this path fails
  bool failRemovals = false;  // every removal fails

  int Rename(const char* from, const char* to) override {
    if (failRenameTo == to) {
      errno = EROFS;
      return -1;
    }
    return FileWriteCalls::Rename(from, to);
  }
  int Remove(const char* path) override {
    if (failRemovals) {
      errno = EIO;
      return -1;
    }
    return FileWriteCalls::Remove(path);
  }
};

// A rename that fails after others were made: the files set aside for
// removal come back; the files renamed before keep their new contents.
TEST_F(FileSaveTest, AFailingRenamePutsTheRemovedFilesBack) {
  FailingFileCalls calls;
  calls.failRenameTo = settings;
  {
    FileSaveSet save(calls);
    EXPECT_TRUE(save.Stage(layout, "new layout"));
    EXPECT_TRUE(save.Stage(settings, "new settings"));
    save.StageRemoval(contents);
    EXPECT_FALSE(save.Commit());
    EXPECT_EQ(save.FailedPath(), settings);
  }
  EXPECT_EQ(Contents(layout), "new layout");
  EXPECT_EQ(Contents(settings), "old settings");
  EXPECT_EQ(Contents(contents), "old contents");
  EXPECT_EQ(Names(scratch.Root()), (std::set<std::string>{"PLOT.ini", "PLOT.vw1", "PLOT.vs1"}));
}

// Once every new file is in place the save has succeeded: a copy set aside
// that cannot be deleted afterwards is no failed save.
TEST_F(FileSaveTest, ASetAsideCopyThatStaysIsNoFailure) {
  FailingFileCalls calls;
  calls.failRemovals = true;
  FileSaveSet save(calls);
  EXPECT_TRUE(save.Stage(layout, "new layout"));
  save.StageRemoval(contents);
  EXPECT_TRUE(save.Commit());
  EXPECT_FALSE(save.Failed());
  EXPECT_EQ(Contents(layout), "new layout");
  EXPECT_FALSE(std::filesystem::exists(contents));
}

class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
  ~UmaskScope() { ::umask(previous_); }

 private:
  mode_t previous_;
};

TEST_F(FileSaveTest, NewFilesGetTheUmasksModeAndOldFilesKeepTheirs) {
  ASSERT_EQ(::chmod(layout.c_str(), 0604), 0);
  for (mode_t mask : {022, 027, 077, 002}) {
    UmaskScope scope(mask);
    std::filesystem::remove(document);
    FileSaveSet save;
    EXPECT_TRUE(save.Stage(document, "new"));
    EXPECT_TRUE(save.Stage(layout, "new"));
    EXPECT_TRUE(save.Commit());
    EXPECT_EQ(Mode(document), 0666 & ~mask) << mask;
    EXPECT_EQ(Mode(layout), 0604u) << mask;
  }
}

// The file a link names is replaced; the link stays a link.
TEST_F(FileSaveTest, SymbolicLinksAreFollowed) {
  std::string real = scratch.WriteFile("elsewhere/PLOT.ini", "old");
  std::filesystem::remove(layout);
  std::filesystem::create_symlink(real, layout);
  FileSaveSet save;
  EXPECT_TRUE(save.Stage(layout, "new"));
  EXPECT_TRUE(save.Commit());
  EXPECT_TRUE(std::filesystem::is_symlink(layout));
  EXPECT_EQ(Contents(real), "new");
  EXPECT_EQ(Names(scratch.Root() / "elsewhere"), (std::set<std::string>{"PLOT.ini"}));
}

// The temporary name adds seven characters; a name that leaves no room for
// them still saves.
TEST_F(FileSaveTest, LongestFileNameSaves) {
  std::string name(NAME_MAX, 'n');
  std::string path = scratch.WriteFile(name, "old");
  FileSaveSet save;
  EXPECT_TRUE(save.Stage(path, "new"));
  EXPECT_TRUE(save.Commit());
  EXPECT_EQ(Contents(path), "new");
  EXPECT_EQ(Names(scratch.Root()).count(name), 1u);
  EXPECT_EQ(Names(scratch.Root()).size(), 4u);
}

// A content written piece by piece takes the file's place only when every
// piece reached it.
TEST_F(FileSaveTest, AReplacementWrittenInPiecesReplacesTheFileOnCommit) {
  {
    FileReplacement file(layout);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Write("new "));
    EXPECT_TRUE(file.Write(""));
    EXPECT_TRUE(file.Write("layout"));
    EXPECT_EQ(Contents(layout), "old layout");
    EXPECT_TRUE(file.Commit());
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_EQ(Contents(layout), "new layout");
  FileReplacement created(document);
  EXPECT_TRUE(created.Write("text"));
  EXPECT_TRUE(created.Commit());
  EXPECT_EQ(Contents(document), "text");
  EXPECT_EQ(Names(scratch.Root()),
            (std::set<std::string>{"PLOT.ini", "PLOT.vw1", "PLOT.vs1", "PLOT.vnl"}));
}

TEST_F(FileSaveTest, AReplacementThatFailsOrIsAbandonedLeavesTheOldFile) {
  using Fault = FailingCalls::Fault;
  const struct {
    const char* what;
    Fault fault;
    int failAtWrite;
  } cases[] = {
      {"device full at the second piece", Fault::WriteError, 1},
      {"nothing written", Fault::WriteNothing, 0},
      {"sync error", Fault::SyncError, 0},
      {"close error", Fault::CloseError, 0},
      {"abandoned", Fault::None, 0},
  };
  for (const auto& c : cases) {
    FailingCalls calls;
    calls.fault = c.fault;
    calls.failAtWrite = c.failAtWrite;
    {
      FileReplacement file(layout, calls);
      ASSERT_TRUE(file.IsOpen()) << c.what;
      file.Write("a new ");
      file.Write("layout");
      if (c.fault != Fault::None) {
        EXPECT_FALSE(file.Commit()) << c.what;
      }
    }
    ExpectOldFiles();
  }
  // After a failed write nothing more is written.
  FailingCalls calls;
  calls.fault = Fault::WriteError;
  FileReplacement file(layout, calls);
  EXPECT_FALSE(file.Write("a"));
  EXPECT_FALSE(file.Write("b"));
  EXPECT_EQ(calls.writes, 1);
}

TEST_F(FileSaveTest, AReplacementNeedsAFileItCanWrite) {
  for (const std::string& bad : {std::string(), (scratch.Root() / "missing" / "PLOT.bmp").string(),
                                 scratch.MakeFolder("folder")}) {
    FileReplacement file(bad);
    EXPECT_FALSE(file.IsOpen()) << bad;
    EXPECT_FALSE(file.Write("bytes")) << bad;
    EXPECT_FALSE(file.Commit()) << bad;
  }
  std::filesystem::remove(scratch.Root() / "folder");
  ExpectOldFiles();
}

}  // namespace
}  // namespace varnel
