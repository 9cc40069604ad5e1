// help.manual_examples: every example of every chapter in docs/manual, run
// by the built varnel-run; what a block shows must be what the run gives.
// Each failure names the chapter, the line and the difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "manual_example_runner.h"

namespace varnel::testing {
namespace {

TEST(ManualExamples, EveryExampleGivesWhatItShows) {
  std::vector<std::filesystem::path> chapters;
  for (const auto& entry : std::filesystem::directory_iterator(VARNEL_MANUAL_SOURCES)) {
    if (entry.path().extension() == ".md") chapters.push_back(entry.path());
  }
  std::sort(chapters.begin(), chapters.end());
  ASSERT_FALSE(chapters.empty()) << "no chapters in " << VARNEL_MANUAL_SOURCES;
  const std::string varnelRun = std::string(VARNEL_RUNTIME_DIR) + "varnel-run";
  for (const std::filesystem::path& path : chapters) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const ExampleFailure& failure :
         CheckChapterExamples(path.filename().string(), text, varnelRun)) {
      ADD_FAILURE() << Describe(failure);
    }
  }
}

}  // namespace
}  // namespace varnel::testing
