// The runner of the manual's examples on chapters of its own: a fixture
// with one block of each kind, whose one wrong value must be the one
// failure, and small chapters each with one fault the runner must name.
#include "manual_example_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace varnel::testing {
namespace {

// The folder is joined without a separator, so VARNEL_RUNTIME_DIR has to end with one.
const std::string VARNEL_RUN = std::string(VARNEL_RUNTIME_DIR) + "varnel-run";

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string, which the test checks for first.
std::string Fixture() {
  std::ifstream in(std::string(VARNEL_TEST_DATA) + "/manual_fixture/fixture.md", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ManualExampleRunner, RunsEveryKindOfBlockAndReportsTheWrongValue) {
  const std::string fixture = Fixture();
  ASSERT_FALSE(fixture.empty()) << "no fixture chapter";
  const std::vector<ExampleFailure> failures =
      CheckChapterExamples("fixture.md", fixture, VARNEL_RUN);
  ASSERT_EQ(failures.size(), 1u) << (failures.empty() ? "" : Describe(failures[0]));
  EXPECT_EQ(failures[0].chapter, "fixture.md");
  // Lines added to or removed from the fixture above that block change this number, here and in
  // the text below.
  EXPECT_EQ(failures[0].line, 59);  // the opening fence of the value block
  const std::string described = Describe(failures[0]);
  EXPECT_EQ(described.rfind("fixture.md, line 59: The value differs.", 0), 0u) << described;
  // The value shown and the value computed must both appear, each behind the bar that Shown puts
  // before a line.
  EXPECT_NE(described.find("| 3\n"), std::string::npos) << described;
  EXPECT_NE(described.find("| 2\n"), std::string::npos) << described;
}

TEST(ManualExampleRunner, NamesTheFaultOfEachChapter) {
  struct Case {
    const char* chapter;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"```varnel\nSTRLEN(1)\n```\n", 1, "exit status 1"},
      {"```varnel\n1\n```\n```error\n```\n", 1, "exit status 0, not 1"},
      {"```varnel\nSTRLEN(1)\n```\n\n```error\nInvalid value.\n```\n", 5,
       "The error report differs"},
      {"text\n\n```console\n$ varnel-run -e 7\n8\n```\n", 4, "What varnel-run -e 7 writes differs"},
      {"```console\n$ varnel-run -e 7\n7\n[exit 1]\n```\n", 2, "exit status 0, not 1"},
      {"```console\n$ ls\n```\n", 2, "not a varnel-run command line"},
      {"```console\n$ varnel-run -e 'open\n```\n", 2, "not a varnel-run command line"},
      {"```console\n7\n```\n", 2, "belongs to no command"},
      {"```text output=none.txt\nx\n```\n", 1, "none.txt was not written"},
      {"```varnel\n1\n```\n\nIts value:\n\n```value\n1\n```\n", 7, "follows no varnel block"},
      {"```ini file=../out.ini\nx\n```\n", 1, "leaves the chapter's scratch folder"},
      {"```text output=/etc/passwd\nx\n```\n", 1, "leaves the chapter's scratch folder"},
  };
  for (const Case& c : cases) {
    const std::vector<ExampleFailure> failures =
        CheckChapterExamples("case.md", c.chapter, VARNEL_RUN);
    // Must stop the test when it fails, because failures[0] is read next.
    ASSERT_EQ(failures.size(), 1u) << c.chapter;
    EXPECT_EQ(failures[0].line, c.line) << c.chapter;
    EXPECT_NE(failures[0].difference.find(c.says), std::string::npos) << c.chapter << "\n"
                                                                      << Describe(failures[0]);
  }
}

// Programs are written with the workbench's line ends and grow step by
// step; shown-only blocks are not run.
TEST(ManualExampleRunner, WritesFilesAsTheWorkbenchDoes) {
  // The second block replaces a.prg, so the run gives 5 * 2 = 10 and not 1. The sh block and
  // STRLEN(1) would fail if they were run. The last block holds LF while a .prg file is written
  // with CR LF, so it passes only because line ends are evened out.
  const char* chapter =
      "```varnel file=a.prg\n1\n```\n"
      "```varnel file=a.prg\nx := 5;\nx * 2\n```\n"
      "```ini file=a.ini\n[k]\nv=1\n```\n"
      "```sh\nexit 3\n```\n```text\nnot compared\n```\n```varnel norun\nSTRLEN(1)\n```\n"
      "```console\n$ varnel-run a.prg\n10\n```\n"
      "```text output=a.prg\nx := 5;\nx * 2\n```\n";
  EXPECT_TRUE(CheckChapterExamples("files.md", chapter, VARNEL_RUN).empty());
}

TEST(ManualExampleRunner, SplitsCommandLinesAsAShellDoes) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // The cases cover runs of blanks, an escaped quote, pieces that join (x, 'y' and "z" give xyz),
  // an empty word from '' and double quotes kept as text inside single ones.
  const Case cases[] = {
      {"varnel-run -e 1", {"varnel-run", "-e", "1"}},
      {"  a   'b c'  \"d \\\" e\"", {"a", "b c", "d \" e"}},
      {"x'y'\"z\" ''", {"xyz", ""}},
      {"-e 'a \"b\"'", {"-e", "a \"b\""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    EXPECT_TRUE(SplitCommandLine(c.line, words)) << c.line;
    EXPECT_EQ(words, c.words) << c.line;
  }
  std::vector<std::string> words;
  EXPECT_FALSE(SplitCommandLine("a 'b", words));
}

}  // namespace
}  // namespace varnel::testing
