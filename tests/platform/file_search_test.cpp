// The search order of LocateFile and its single fallback to a default name.
#include "platform/file_search.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/recording_platform.h"
#include "support/scratch_folder.h"

namespace varnel {
namespace {

using testing::ScratchFolder;

// Counts the search passes: each asks for the executable's directory once,
// which shows whether the default name was searched.
class SearchPlatform : public testing::RecordingPlatform {
 public:
  SearchPlatform(std::string executableDirectory, std::string commandLine) {
    this->executableDirectory = std::move(executableDirectory);
    this->commandLine = std::move(commandLine);
  }
  std::string ExecutableDirectory() const override {
    ++executableDirectoryCalls;
    return RecordingPlatform::ExecutableDirectory();
  }

  mutable int executableDirectoryCalls = 0;
};

class LocateFileTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  std::string exeDir = scratch.MakeFolder("exe");
  std::string docDir = scratch.MakeFolder("docs");
  std::string InRoot(const std::string& name) { return (scratch.Root() / name).string(); }
};

TEST_F(LocateFileTest, PathAsGivenGivesItsFullPath) {
  scratch.WriteFile("sub/main.prg", "1");
  SearchPlatform platform(exeDir, docDir + "a.vnl");
  std::string path = "sub/../sub/./main.prg";
  EXPECT_TRUE(LocateFile(path, "default.prg", platform));
  EXPECT_EQ(path, InRoot("sub/main.prg"));
}

TEST_F(LocateFileTest, AbsolutePathIsKept) {
  std::string file = scratch.WriteFile("docs/x.prg", "1");
  SearchPlatform platform(exeDir, "");
  std::string path = file;
  EXPECT_TRUE(LocateFile(path, "", platform));
  EXPECT_EQ(path, file);
}

// Folder names written with either separator are dropped in favour of the
// name in the current directory.
TEST_F(LocateFileTest, NameAfterLastSeparatorInCurrentDirectory) {
  scratch.WriteFile("T.TML", "");
  for (std::string given :
       {"C:\\A\\B\\T.TML", "/no/such/folder/T.TML", "C:\\A/B\\T.TML", "no/such\\T.TML"}) {
    SearchPlatform platform(exeDir, docDir + "a.vnl");
    std::string path = given;
    EXPECT_TRUE(LocateFile(path, "DEFAULT.TML", platform)) << given;
    EXPECT_EQ(path, InRoot("T.TML")) << given;
  }
}

TEST_F(LocateFileTest, ExecutableDirectoryComesAfterCurrentDirectory) {
  scratch.WriteFile("exe/T.TML", "");
  SearchPlatform platform(exeDir, docDir + "a.vnl");
  std::string path = "C:\\A\\T.TML";
  EXPECT_TRUE(LocateFile(path, "DEFAULT.TML", platform));
  EXPECT_EQ(path, exeDir + "T.TML");

  scratch.WriteFile("T.TML", "");
  path = "C:\\A\\T.TML";
  EXPECT_TRUE(LocateFile(path, "DEFAULT.TML", platform));
  EXPECT_EQ(path, InRoot("T.TML"));
}

TEST_F(LocateFileTest, CommandLineDirectoryComesAfterExecutableDirectory) {
  scratch.WriteFile("docs/T.TML", "");
  SearchPlatform platform(exeDir, docDir + "letter.vnl");
  std::string path = "T.TML";
  EXPECT_TRUE(LocateFile(path, "DEFAULT.TML", platform));
  EXPECT_EQ(path, docDir + "T.TML");

  scratch.WriteFile("exe/T.TML", "");
  path = "T.TML";
  EXPECT_TRUE(LocateFile(path, "DEFAULT.TML", platform));
  EXPECT_EQ(path, exeDir + "T.TML");
}

// Installed, the default files lie in ../share/varnel/ beside the
// executable's folder: found there after the executable's own folder, before
// the command line's; in the build tree no such folder exists and the search
// stays as it was, down to the last candidate it reports.
TEST_F(LocateFileTest, InstalledDataFolderComesAfterExecutableDirectory) {
  const std::string binDir = scratch.MakeFolder("usr/bin");
  const std::string dataDir = scratch.MakeFolder("usr/share/varnel");
  scratch.WriteFile("usr/share/varnel/DEFAULT.TML", "");
  scratch.WriteFile("docs/DEFAULT.TML", "");
  SearchPlatform platform(binDir, docDir + "letter.vnl");
  std::string path = "missing.tml";
  EXPECT_TRUE(LocateFile(path, "DEFAULT.TML", platform));
  EXPECT_EQ(path, dataDir + "DEFAULT.TML");

  scratch.WriteFile("usr/bin/DEFAULT.TML", "");
  path = "DEFAULT.TML";
  EXPECT_TRUE(LocateFile(path, "", platform));
  EXPECT_EQ(path, binDir + "DEFAULT.TML");

  SearchPlatform buildTree(exeDir, "");
  path = "DEFAULT.TML";
  EXPECT_FALSE(LocateFile(path, "", buildTree));
  EXPECT_EQ(path, exeDir + "DEFAULT.TML");
}

// The workbench opens documents long after its command line: the folder of
// the document at hand is searched last.
TEST_F(LocateFileTest, DocumentFolderComesLast) {
  scratch.WriteFile("docs/T.TML", "");
  SearchPlatform platform(exeDir, "");
  std::string path = "T.TML";
  EXPECT_FALSE(LocateFile(path, "", platform));
  path = "T.TML";
  EXPECT_TRUE(LocateFile(path, "", platform, docDir));
  EXPECT_EQ(path, docDir + "T.TML");

  scratch.WriteFile("exe/T.TML", "");
  path = "T.TML";
  EXPECT_TRUE(LocateFile(path, "", platform, docDir));
  EXPECT_EQ(path, exeDir + "T.TML");
}

// The command line is cut before its last space, then after its last
// separator.
TEST_F(LocateFileTest, CommandLinePrefixRules) {
  scratch.WriteFile("docs/T.TML", "");
  for (const std::string& commandLine :
       {docDir + "letter.vnl", docDir + "my letter.vnl", docDir + "a.vnl b c"}) {
    SearchPlatform platform(exeDir, commandLine);
    std::string path = "T.TML";
    EXPECT_TRUE(LocateFile(path, "", platform)) << commandLine;
    EXPECT_EQ(path, docDir + "T.TML") << commandLine;
  }
}

// A document named bare on the command line lies in the current directory,
// which the search has already looked in: its name glued to the one looked
// for would only find, and show in messages, files such as doc.vnlT.TML.
TEST_F(LocateFileTest, ACommandLineWithoutFolderAddsNoCandidate) {
  for (const char* glued : {"docT.TML", "doc.vnlT.TML"}) scratch.WriteFile(glued, "");
  for (const std::string commandLine : {"doc", "doc a.vnl", "doc.vnl", "", " "}) {
    SearchPlatform platform(exeDir, commandLine);
    std::string path = "T.TML";
    EXPECT_FALSE(LocateFile(path, "", platform)) << commandLine;
    EXPECT_EQ(path, exeDir + "T.TML") << commandLine;
  }
}

TEST_F(LocateFileTest, MissingFileFallsBackToDefaultName) {
  scratch.WriteFile("exe/default0.prg", "");
  SearchPlatform platform(exeDir, docDir + "a.vnl");
  std::string path = "C:\\PROGS\\view.prg";
  EXPECT_TRUE(LocateFile(path, "default0.prg", platform));
  EXPECT_EQ(path, exeDir + "default0.prg");
  EXPECT_EQ(platform.executableDirectoryCalls, 2);
}

// An empty name names no file: the default is searched at once. Searched
// as a name, it would find the folders it is appended to, or the command
// line itself: a document named bare would run as a view's program.
TEST_F(LocateFileTest, EmptyPathFallsBackToDefaultNameAtOnce) {
  scratch.WriteFile("doc.vnl", "the main input");
  for (const std::string& commandLine :
       {std::string(), std::string("doc.vnl"), std::string("doc.vnl "), docDir + "doc.vnl"}) {
    SearchPlatform platform(exeDir, commandLine);
    std::string path;
    EXPECT_FALSE(LocateFile(path, "default0.prg", platform)) << commandLine;
    EXPECT_NE(path, InRoot("doc.vnl")) << commandLine;
    EXPECT_EQ(platform.executableDirectoryCalls, 1) << commandLine;
    path.clear();
    EXPECT_FALSE(LocateFile(path, "", platform, docDir)) << commandLine;
    EXPECT_EQ(path, "") << commandLine;
  }
  scratch.WriteFile("default0.prg", "");
  SearchPlatform platform(exeDir, "doc.vnl");
  std::string path;
  EXPECT_TRUE(LocateFile(path, "default0.prg", platform));
  EXPECT_EQ(path, InRoot("default0.prg"));
}

TEST_F(LocateFileTest, FailureLeavesLastCandidate) {
  struct Case {
    std::string path;
    std::string defaultName;
    std::string commandLine;
    std::string lastCandidate;
    int passes;
  };
  for (const Case& c : {
           Case{"C:\\A\\main.prg", "default.prg", docDir + "a.vnl", docDir + "default.prg", 2},
           Case{"main.prg", "", docDir + "a.vnl", docDir + "main.prg", 1},
           Case{"main.prg", "default.prg", "", exeDir + "default.prg", 2},
           Case{"x/DEFAULT.TML", "DEFAULT.TML", "", exeDir + "DEFAULT.TML", 1},
           // The comparison with the default name heeds letter case.
           Case{"default.tml", "DEFAULT.TML", "", exeDir + "DEFAULT.TML", 2},
       }) {
    SearchPlatform platform(exeDir, c.commandLine);
    std::string path = c.path;
    EXPECT_FALSE(LocateFile(path, c.defaultName, platform)) << c.path;
    EXPECT_EQ(path, c.lastCandidate) << c.path;
    EXPECT_EQ(platform.executableDirectoryCalls, c.passes) << c.path;
  }
}

TEST_F(LocateFileTest, FoldersAndOddNamesAreNotFiles) {
  scratch.MakeFolder("T.TML");
  scratch.MakeFolder("exe/T.TML");
  scratch.WriteFile("T", "");
  SearchPlatform platform(exeDir, "");
  for (const std::string& given :
       {std::string("T.TML"), std::string("T\0.TML", 6), std::string("sub/")}) {
    std::string path = given;
    EXPECT_FALSE(LocateFile(path, "", platform));
  }
}

}  // namespace
}  // namespace varnel
