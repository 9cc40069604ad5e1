// varnel-run's document runs: open, run, save and export as its contract
// says, with the exit status a script can rely on.
#include "headless/document_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <utility>

#include "script/memory_budget.h"
#include "support/scratch_folder.h"

namespace varnel::testing {
namespace {

// GoogleTest builds a new fixture for each test, so a test may overwrite the files written here
// without changing what another test starts from.
class DocumentRunTest : public ::testing::Test {
 protected:
  DocumentRunTest() {
    folder.WriteFile("t.tml",
                     "[Description]\nNoOfViews=2\nMainProgramFileName=main.prg\n"
                     "[View0]\nTitleText=A\nProgramFileName=a.prg\n"
                     "[View1]\nTitleText=B\nProgramFileName=b.prg\n");
    // The document's text becomes n, and each view prints from it: doc.vnl holds 3, so a.prg
    // prints a3 and b.prg prints b6. The texts expected below follow from these programs.
    folder.WriteFile("main.prg", "n := ATOL(GETCONFIG(0)); EXECVIEWTEMPLATES(0)");
    folder.WriteFile("a.prg", "PRINTF(\"a%ld\", n)");
    folder.WriteFile("b.prg", "PRINTF(\"b%ld\", n * 2)");
    folder.WriteFile("doc.vnl", "3");
    folder.WriteFile("doc.ini",
                     "[Description]\nNoOfWindows=1\nTemplateFile=t.tml\n"
                     "[Window0]\nWindowType=9999\n");
  }

  int Run(const DocumentRunOptions& options, const std::string& answers = "") {
    std::istringstream in(answers);
    // A test may run more than once; emptying err first leaves only the last run's messages to
    // compare.
    err.str("");
    const std::string path = folder.Path("doc.vnl");
    return RunDocumentBatch(path, options, in, err, {VARNEL_RUNTIME_DIR, path});
  }

  ScratchFolder folder;
  std::ostringstream err;
};

TEST_F(DocumentRunTest, ExportWritesEveryOutputWindowByItsNumber) {
  DocumentRunOptions options;
  options.openViews = true;
  // Neither out nor deeper is made by the test, so the export has to create both levels.
  options.exportDirectory = folder.Path("out/deeper");
  EXPECT_EQ(0, Run(options));
  EXPECT_EQ("", err.str());
  EXPECT_EQ("a3", folder.ReadFile("out/deeper/1.txt"));
  EXPECT_EQ("b6", folder.ReadFile("out/deeper/2.txt"));
  EXPECT_FALSE(std::filesystem::exists(folder.Root() / "out/deeper/0.txt"));
}

// The BMP's width and height, from its information header.
std::pair<std::int32_t, std::int32_t> BitmapSizeOf(const std::string& bmp) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  // The height field ends at byte 22 + 4 = 26. Shorter data gives 0 by 0, which no expected size
  // matches, instead of a read past the end.
  if (bmp.size() < 26) return {0, 0};
  std::memcpy(&width, bmp.data() + 18, 4);
  std::memcpy(&height, bmp.data() + 22, 4);
  return {width, height};
}

TEST_F(DocumentRunTest, GraphicsWindowsAreExportedAsPicturesOfTheSizeAsked) {
  // Only the second view changes, to a graphics one; a.prg stays as the constructor wrote it, so
  // window 1 is still exported as the text a3.
  folder.WriteFile("t.tml",
                   "[Description]\nNoOfViews=2\nMainProgramFileName=main.prg\n"
                   "[View0]\nTitleText=A\nProgramFileName=a.prg\n"
                   "[View1]\nTitleText=Plot\nTypeOfView=2\nProgramFileName=plot.prg\n");
  folder.WriteFile("plot.prg",
                   "CLEARVIEW(0); FGRCOLOR(255, 0, 0); MOVETO(0, 0); LINETO(30000, 30000)");
  DocumentRunOptions options;
  options.openViews = true;
  options.exportDirectory = folder.Path("out");
  // Width and height differ, so a picture with the two swapped would fail.
  options.pictureWidth = 320;
  options.pictureHeight = 200;
  EXPECT_EQ(0, Run(options));
  EXPECT_EQ("a3", folder.ReadFile("out/1.txt"));
  const std::string bmp = folder.ReadFile("out/2.bmp");
  EXPECT_EQ("BM", bmp.substr(0, 2));
  EXPECT_EQ((std::pair<std::int32_t, std::int32_t>{320, 200}), BitmapSizeOf(bmp));
  EXPECT_EQ("\x89PNG", folder.ReadFile("out/2.png").substr(0, 4));
}

TEST_F(DocumentRunTest, ASavedRunIsRestoredAndRunAgainOnTop) {
  DocumentRunOptions options;
  options.openViews = true;
  // This input takes the place of the 3 in doc.vnl: the views print a5 and b10, and the save
  // writes the 5 back to the document.
  options.input = "5";
  options.save = true;
  EXPECT_EQ(0, Run(options));
  EXPECT_EQ("5", folder.ReadFile("doc.vnl"));
  EXPECT_EQ("a5", folder.ReadFile("doc.vs1"));

  // Neither input nor openViews is set again, so the 5 and both windows can only come from the
  // saved files. Each window starts with its restored text and the program adds to it: b10 becomes
  // b10b10.
  DocumentRunOptions again;
  again.exportDirectory = folder.Path("out");
  EXPECT_EQ(0, Run(again));
  // Windows come back highest number first: B, then A.
  EXPECT_EQ("b10b10", folder.ReadFile("out/1.txt"));
  EXPECT_EQ("a5a5", folder.ReadFile("out/2.txt"));
}

TEST_F(DocumentRunTest, AFailingProgramIsReportedAndExitsOne) {
  // The operand after the plus is missing; the message expected below marks that place with #.
  folder.WriteFile("b.prg", "PRINT(1 + )");
  DocumentRunOptions options;
  options.openViews = true;
  EXPECT_EQ(1, Run(options));
  EXPECT_EQ("Operand expected.\n\nprint(1+#)\nIn the program b.prg, line 1.\n\n", err.str());
}

// A graphics view that draws without end stops at the memory budget, and
// its drawing goes with the document: a second run finds the same room.
TEST_F(DocumentRunTest, ADrawingWithoutEndStopsAtTheMemoryBudget) {
  folder.WriteFile("b.prg", "WHILE({1}, {MOVETO(0, 0); LINETO(100, 100)})");
  folder.WriteFile("t.tml",
                   "[Description]\nNoOfViews=2\nMainProgramFileName=main.prg\n"
                   "[View0]\nTitleText=A\nProgramFileName=a.prg\n"
                   "[View1]\nTitleText=Plot\nTypeOfView=2\nProgramFileName=b.prg\n");
  // The limit is set relative to what is in use now, so memory held before this test does not eat
  // into the 8 MiB of room.
  Budget().SetLimit(Budget().InUse() + 8 * MemoryBudget::MIB);
  DocumentRunOptions options;
  options.openViews = true;
  std::size_t held[2] = {};
  for (std::size_t& afterRun : held) {
    EXPECT_EQ(1, Run(options));
    // Searching back from position 0 can match only at the start, so this checks the first line of
    // the message and leaves the rest open.
    EXPECT_EQ(0u, err.str().rfind("Not enough memory.\n", 0)) << err.str();
    afterRun = Budget().InUse();
  }
  // The checks in the loop are EXPECT, which carry on after a failure; an ASSERT there would
  // return early and leave the small limit set.
  Budget().SetLimit(0);
  // The runs are compared with each other, not with the state before them, so memory the first run
  // keeps for good is allowed, but growth from run to run is not.
  EXPECT_EQ(held[0], held[1]);
}

TEST_F(DocumentRunTest, FilesThatCannotBeOpenedOrWrittenExitTwo) {
  DocumentRunOptions options;
  // Called directly because Run always names doc.vnl, which exists.
  EXPECT_EQ(2, RunDocumentBatch(folder.Path("none.vnl"), options, std::cin, err,
                                {VARNEL_RUNTIME_DIR, ""}));
  EXPECT_EQ("Could not open the file " + folder.Path("none.vnl") + ".\n", err.str());

  // A plain file stands where the export needs a folder, so file/out cannot be created. The
  // document itself opens, which makes the export the cause of the 2.
  folder.WriteFile("file", "");
  options.exportDirectory = folder.Path("file/out");
  EXPECT_EQ(2, Run(options));
}

// varnel-run doc.vnl in the document's folder: the command line names the
// document bare, and a view of no program file still runs its setup text,
// not the document. Saved, the layout keeps the template's own name.
TEST_F(DocumentRunTest, ADocumentNamedBareRunsAsInItsFolder) {
  folder.WriteFile("t.tml",
                   "[Description]\nNoOfViews=1\nMainProgramFileName=main.prg\n"
                   "[View0]\nTitleText=A\nProgramFileName=\n");
  folder.WriteFile("main.prg", "n := ATOL(GETCONFIG(0)); EXECVIEWTEMPLATES(0)");
  folder.WriteFile("doc.ini",
                   "[Description]\nNoOfWindows=1\nTemplateFile=t.tml\n[Window0]\nWindowType=0\n");
  // This is the setup text of the view without a program file. With n = 3 from doc.vnl it prints
  // setup 3, which the document's own text would not give.
  folder.WriteFile("doc.vw0", "PRINTF(\"setup %ld\", n)");
  DocumentRunOptions options;
  options.exportDirectory = folder.Path("out");
  options.save = true;
  std::istringstream in;
  EXPECT_EQ(0, RunDocumentBatch("doc.vnl", options, in, err, {VARNEL_RUNTIME_DIR, "doc.vnl"}));
  EXPECT_EQ("", err.str());
  EXPECT_EQ("setup 3", folder.ReadFile("out/1.txt"));
  // The layout was written with the bare t.tml, but the saved entry must hold the path that
  // folder.Path gives. Searching for that one entry leaves the rest of the layout open.
  EXPECT_NE(std::string::npos,
            folder.ReadFile("doc.ini").find("TemplateFile=" + folder.Path("t.tml")))
      << folder.ReadFile("doc.ini");
}

}  // namespace
}  // namespace varnel::testing
