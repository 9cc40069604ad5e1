// The one place the programs find their own folder.
#include "platform/executable_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/scratch_folder.h"

namespace varnel {
namespace {

// The folder holds the running test program itself, whatever the current
// directory, and ends with the separator names are appended to.
TEST(ExecutableDirectoryTest, IsTheFolderOfTheRunningProgram) {
  const std::string folder = RunningExecutableDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::path(folder).is_absolute()) << folder;
  EXPECT_TRUE(std::filesystem::is_regular_file(folder + program_invocation_short_name)) << folder;
}

// The data folder of an installed program is share/varnel/ beside its bin/,
// named without the ".."; a program whose folder has none (the build tree)
// keeps its files beside itself.
TEST(DataDirectoryTest, IsTheInstalledFolderWhereThereIsOneElseTheExecutables) {
  testing::ScratchFolder scratch;
  const std::string bin = scratch.MakeFolder("usr/bin");
  const std::string buildBin = scratch.MakeFolder("build/bin");
  scratch.WriteFile("build/bin/DEFAULT.TML", "");
  EXPECT_EQ(DataDirectory(bin), bin);
  const std::string data = scratch.MakeFolder("usr/share/varnel");
  EXPECT_EQ(DataDirectory(bin), data);
  EXPECT_EQ(DataDirectory(buildBin), buildBin);
  EXPECT_EQ(DataDirectory(""), "");
  // A file of that name is no data folder.
  scratch.WriteFile("build/share/varnel", "");
  EXPECT_EQ(DataDirectory(buildBin), buildBin);
}

}  // namespace
}  // namespace varnel
