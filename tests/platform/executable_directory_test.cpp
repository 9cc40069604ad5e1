// The one place the programs find their own folder.
#include "platform/executable_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace varnel
