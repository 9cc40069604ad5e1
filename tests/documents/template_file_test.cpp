// Loading templates into the document's fields, the view program search and
// the description shown before a template is changed.
#include "documents/template_file.h"

#include <gtest/gtest.h>

#include "support/recording_platform.h"
#include "support/scratch_folder.h"

namespace varnel {
namespace {

using testing::RecordingPlatform;
using testing::ScratchFolder;

RecordingPlatform WithExecutableDirectory(const std::string& directory) {
  RecordingPlatform platform;
  platform.executableDirectory = directory;
  return platform;
}

class TemplateTest : public ::testing::Test {
 protected:
  // Members are initialised in this order and each needs the one before: the folder has to exist
  // before exe is made in it, and platform takes the resulting path.
  ScratchFolder scratch;
  std::string exeDir = scratch.MakeFolder("exe");
  RecordingPlatform platform = WithExecutableDirectory(exeDir);

  // Loads text as the template T.TML in the current directory.
  TemplateFields Load(const std::string& text, TemplateFields fields = {}) {
    // Replaces any template name the caller passed; the other members enter the load unchanged, so
    // a test can start from an earlier result.
    fields.templateFile = scratch.WriteFile("T.TML", text);
    LoadTemplate(fields, platform);
    return fields;
  }
};

TEST_F(TemplateTest, ReadsTheExampleTemplate) {
  TemplateFields fields = Load(
      "[Description]\r\n"
      "NoOfViews=2\r\n"
      "MainProgramFileName=main.prg\r\n"
      "DescriptionText=Plots a function and prints a table of values.\r\n"
      "[View0]\r\n"
      "TitleText=Table\r\n"
      "ProgramFileName=table.prg\r\n"
      "TypeOfView=1\r\n"
      "[View1]\r\n"
      "TitleText=Graph\r\n"
      "ProgramFileName=graph.prg\r\n"
      "TypeOfView=2\r\n");
  EXPECT_EQ(fields.templateFile, (scratch.Root() / "T.TML").string());
  EXPECT_EQ(fields.viewCount, 2);
  EXPECT_EQ(fields.mainProgramFile, "main.prg");
  ASSERT_EQ(fields.viewDescriptors.size(), 2u);
  EXPECT_EQ(fields.viewDescriptors[0].title, "Table");
  EXPECT_EQ(fields.viewDescriptors[0].programFile, "table.prg");
  EXPECT_FALSE(fields.viewDescriptors[0].IsGraphics());
  EXPECT_EQ(fields.viewDescriptors[1].title, "Graph");
  EXPECT_EQ(fields.viewDescriptors[1].programFile, "graph.prg");
  EXPECT_TRUE(fields.viewDescriptors[1].IsGraphics());
  EXPECT_TRUE(platform.boxes.empty());
}

// A missing key gives 1, yet a key with no number after it gives 0. Only the low eight bits are
// kept: 258 - 256 is 2, and so is -254 + 256. The text is cut before it is read as a number, so
// the ten-digit case keeps nine zeros and loses its 2.
TEST_F(TemplateTest, ViewTypeIsItsIntegerInEightBits) {
  struct Case {
    std::string line;  // in section View0
    std::uint8_t type;
  };
  for (const Case& c : {
           Case{"", 1},
           Case{"TypeOfView=2", 2},
           Case{"TypeOfView=0", 0},
           Case{"TypeOfView=", 0},
           Case{"TypeOfView=graphics", 0},
           Case{"TypeOfView = 2 views", 2},
           Case{"TypeOfView=258", 2},
           Case{"TypeOfView=-254", 2},
           Case{"TypeOfView=255", 255},
           // The buffer of 10 keeps 9 characters.
           Case{"TypeOfView=0000000002", 0},
           Case{"TypeOfView=000000002", 2},
       }) {
    TemplateFields fields = Load("[Description]\nNoOfViews=1\n[View0]\n" + c.line + "\n");
    ASSERT_EQ(fields.viewDescriptors.size(), 1u) << c.line;
    EXPECT_EQ(fields.viewDescriptors[0].type, c.type) << c.line;
    EXPECT_EQ(fields.viewDescriptors[0].IsGraphics(), c.type == VIEW_TYPE_GRAPHICS) << c.line;
  }
}

// The cut to sixteen bits comes before the limit of 999: 65537 becomes 1, where limiting first
// would give 999. 32768 turns into -32768 and stays negative, since the limit only works upwards.
// The twelve-digit case loses its final 3 and reads as 0.
TEST_F(TemplateTest, ViewCountIsItsIntegerInSixteenBitsAtMost999) {
  struct Case {
    std::string line;  // in section Description
    std::int16_t viewCount;
  };
  for (const Case& c : {
           Case{"", 0},
           Case{"NoOfViews=", 0},
           Case{"NoOfViews=3", 3},
           Case{"NoOfViews=+3 views", 3},
           Case{"NoOfViews=65537", 1},
           Case{"NoOfViews=-2", -2},
           Case{"NoOfViews=32768", -32768},
           Case{"NoOfViews=998", 998},
           Case{"NoOfViews=999", 999},
           Case{"NoOfViews=5000", 999},
           Case{"NoOfViews=70000", 999},  // 4464 in 16 bits
           Case{"NoOfViews=000000000003", 0},
       }) {
    TemplateFields fields = Load("[Description]\n" + c.line + "\n");
    EXPECT_EQ(fields.viewCount, c.viewCount) << c.line;
    EXPECT_EQ(fields.viewDescriptors.size(),
              static_cast<std::size_t>(std::max<std::int16_t>(c.viewCount, 0)))
        << c.line;
  }
}

TEST_F(TemplateTest, MissingKeysAndSectionsGiveTheirDefaults) {
  // Three views are counted but only View1 has a section. Views 0 and 2 must still get
  // descriptors, so that every index below the count stays valid.
  TemplateFields fields = Load("[Description]\nNoOfViews=3\n[View1]\nTitleText=Only one\n");
  EXPECT_EQ(fields.mainProgramFile, "");
  ASSERT_EQ(fields.viewDescriptors.size(), 3u);
  for (const ViewDescriptor& view : fields.viewDescriptors) {
    EXPECT_EQ(view.type, 1);
    EXPECT_EQ(view.programFile, "");
  }
  EXPECT_EQ(fields.viewDescriptors[0].title, "");
  EXPECT_EQ(fields.viewDescriptors[1].title, "Only one");
}

TEST_F(TemplateTest, LongValuesAreCut) {
  const std::string long200(200, 'n');
  TemplateFields fields =
      Load("[Description]\nNoOfViews=1\nMainProgramFileName=" + long200 +
           "\n[View0]\nTitleText=" + long200 + "\nProgramFileName=" + long200 + "\n");
  EXPECT_EQ(fields.mainProgramFile, long200.substr(0, 127));
  EXPECT_EQ(fields.viewDescriptors[0].title, long200.substr(0, 127));
  EXPECT_EQ(fields.viewDescriptors[0].programFile, long200.substr(0, 127));
}

TEST_F(TemplateTest, DescriptorsAreRebuiltOnEveryLoadWithViews) {
  TemplateFields fields =
      Load("[Description]\nNoOfViews=3\nMainProgramFileName=first.prg\n[View2]\nTitleText=Third\n");
  // The first result is passed back in, so its three descriptors are there when the second
  // template is loaded. A load that appended would end with four.
  fields = Load("[Description]\nNoOfViews=1\nMainProgramFileName=second.prg\n", fields);
  EXPECT_EQ(fields.viewCount, 1);
  EXPECT_EQ(fields.mainProgramFile, "second.prg");
  EXPECT_EQ(fields.viewDescriptors.size(), 1u);
}

// A count of 0 or less reads no view sections: the earlier descriptors stay,
// hidden by the count.
TEST_F(TemplateTest, NoViewsLeavesEarlierDescriptors) {
  // 40000 belongs here because it wraps to 40000 - 65536 = -25536; the empty string leaves the key
  // out, which reads as 0.
  for (const char* count : {"", "NoOfViews=0", "NoOfViews=-1", "NoOfViews=40000"}) {
    TemplateFields earlier;
    earlier.viewDescriptors = {ViewDescriptor{2, "Graph", "graph.prg"}};
    TemplateFields fields = Load(std::string("[Description]\n") + count +
                                     "\nMainProgramFileName=m.prg\n[View0]\nTitleText=New\n",
                                 earlier);
    EXPECT_LE(fields.viewCount, 0) << count;
    EXPECT_EQ(fields.mainProgramFile, "m.prg") << count;
    ASSERT_EQ(fields.viewDescriptors.size(), 1u) << count;
    EXPECT_EQ(fields.viewDescriptors[0].title, "Graph") << count;
  }
}

// The document keeps the name its layout gave: saved again, the layout
// still names the template that was not found, instead of the last place
// the search looked in.
TEST_F(TemplateTest, TemplateNotFoundChangesNothing) {
  TemplateFields fields;
  fields.templateFile = "C:\\TEMPLATES\\PLOT.TML";
  fields.mainProgramFile = "kept.prg";
  fields.viewCount = 1;
  fields.viewDescriptors = {ViewDescriptor{2, "Graph", "graph.prg"}};
  fields.documentFolder = scratch.MakeFolder("docs");
  EXPECT_EQ(LoadTemplate(fields, platform), TemplateFound::None);
  EXPECT_EQ(fields.templateFile, "C:\\TEMPLATES\\PLOT.TML");
  EXPECT_EQ(fields.mainProgramFile, "kept.prg");
  EXPECT_EQ(fields.viewCount, 1);
  ASSERT_EQ(fields.viewDescriptors.size(), 1u);
  EXPECT_EQ(fields.viewDescriptors[0].title, "Graph");
  EXPECT_TRUE(platform.boxes.empty());
}

// DEFAULT.TML read in place of a missing template gives its views, but the
// document still names its own template, which the caller can tell the
// user about.
TEST_F(TemplateTest, TemplateIsSearchedThenFallsBackToTheDefault) {
  std::string fallback = scratch.WriteFile(
      "exe/DEFAULT.TML", "[Description]\nNoOfViews=1\nMainProgramFileName=d.prg\n");
  TemplateFields fields;
  fields.templateFile = "C:\\TEMPLATES\\PLOT.TML";
  EXPECT_EQ(LoadTemplate(fields, platform), TemplateFound::Default);
  EXPECT_EQ(fields.templateFile, "C:\\TEMPLATES\\PLOT.TML");
  // The folder follows the file that was really read, while templateFile keeps the name asked for.
  // Programs looked for beside the template are thus looked for beside DEFAULT.TML.
  EXPECT_EQ(fields.templateFolder, exeDir);
  EXPECT_EQ(fields.mainProgramFile, "d.prg");
  EXPECT_EQ(fields.viewCount, 1);

  // Asking for DEFAULT.TML by name is no fallback: the result is Named, and templateFile takes the
  // full path found.
  fields.templateFile = "DEFAULT.TML";
  EXPECT_EQ(LoadTemplate(fields, platform), TemplateFound::Named);
  EXPECT_EQ(fields.templateFile, fallback);

  // Written only now, as the first load above needed PLOT.TML to be missing. From here on it is
  // found in the current directory, ahead of the default.
  std::string named = scratch.WriteFile("PLOT.TML", "[Description]\nMainProgramFileName=p.prg\n");
  for (const char* path : {"C:\\TEMPLATES\\PLOT.TML", "/templates/PLOT.TML", "PLOT.TML"}) {
    fields.templateFile = path;
    EXPECT_EQ(LoadTemplate(fields, platform), TemplateFound::Named) << path;
    EXPECT_EQ(fields.templateFile, named) << path;
    EXPECT_EQ(fields.templateFolder, scratch.Root().string() + "/") << path;
    EXPECT_EQ(fields.mainProgramFile, "p.prg") << path;
  }
}

TEST_F(TemplateTest, ViewProgramPathSearchesWithTheViewFallback) {
  TemplateFields fields;
  fields.viewDescriptors = {ViewDescriptor{1, "Table", "table.prg"}, ViewDescriptor{1, "Empty", ""},
                            ViewDescriptor{2, "Missing", "C:\\PROGS\\missing.prg"}};
  // Nothing found: the last candidate of the fallback's search.
  for (int index : {0, 1, 2, 3, -1}) {
    // The result is a path even when no file exists, so a caller cannot take it as proof that the
    // program is there. Indexes 3 and -1 have no descriptor and get the fallback name like the
    // rest.
    EXPECT_EQ(ViewProgramPath(fields, index, platform), exeDir + "default0.prg") << index;
  }
  std::string fallback = scratch.WriteFile("exe/default0.prg", "");
  std::string table = scratch.WriteFile("table.prg", "");
  EXPECT_EQ(ViewProgramPath(fields, 0, platform), table);
  for (int index : {1, 2, 3, -1, 9999}) {
    EXPECT_EQ(ViewProgramPath(fields, index, platform), fallback) << index;
  }
  std::string missing = scratch.WriteFile("missing.prg", "");
  EXPECT_EQ(ViewProgramPath(fields, 2, platform), missing);
}

// A view of no program file runs default0.prg, never the document named
// bare on the command line, which is the main input.
TEST_F(TemplateTest, AViewWithoutProgramFileNeverRunsTheDocument) {
  scratch.WriteFile("doc.vnl", "the main input");
  // The document also exists in the current directory, so a search that took an empty name to mean
  // this argument would succeed and return it.
  platform.commandLine = "doc.vnl";
  TemplateFields fields;
  fields.viewDescriptors = {ViewDescriptor{1, "Empty", ""}, ViewDescriptor{1, "Gone", "gone.prg"}};
  fields.documentFolder = scratch.Root().string() + "/";
  EXPECT_EQ(ViewProgramPath(fields, 0, platform), fields.documentFolder + "default0.prg");
  EXPECT_EQ(ViewProgramPath(fields, 1, platform), fields.documentFolder + "default0.prg");
  std::string fallback = scratch.WriteFile("exe/default0.prg", "");
  for (int index : {0, 1}) EXPECT_EQ(ViewProgramPath(fields, index, platform), fallback) << index;
}

// A template kept in a folder of its own finds its programs beside it,
// after every place the programs were looked for before.
TEST_F(TemplateTest, ProgramsAreFoundBesideTheTemplate) {
  TemplateFields fields;
  fields.documentFolder = scratch.MakeFolder("docs");
  fields.templateFile = scratch.WriteFile(
      "templates/T.TML", "[Description]\nNoOfViews=1\n[View0]\nProgramFileName=view.prg\n");
  ASSERT_EQ(LoadTemplate(fields, platform), TemplateFound::Named);
  EXPECT_EQ(fields.templateFolder, scratch.Path("templates") + "/");
  std::string main = "main.prg";
  // LocateProgramFile rewrites the name it is given even when it returns false: main then holds
  // the last candidate, which shows that the template's folder is tried last.
  EXPECT_FALSE(LocateProgramFile(fields, main, "", platform));
  EXPECT_EQ(main, fields.templateFolder + "main.prg");

  // From here view.prg is added in reverse of the search order: template folder, document folder,
  // then the executable's. Each new copy hides the one before. Added the other way round, the
  // first would win every check and prove nothing about the rest.
  const std::string besideTemplate = scratch.WriteFile("templates/view.prg", "");
  scratch.WriteFile("templates/main.prg", "");
  EXPECT_EQ(ViewProgramPath(fields, 0, platform), besideTemplate);
  main = "main.prg";
  EXPECT_TRUE(LocateProgramFile(fields, main, "", platform));
  EXPECT_EQ(main, fields.templateFolder + "main.prg");

  const std::string besideDocument = scratch.WriteFile("docs/view.prg", "");
  EXPECT_EQ(ViewProgramPath(fields, 0, platform), besideDocument);
  const std::string besideProgram = scratch.WriteFile("exe/view.prg", "");
  EXPECT_EQ(ViewProgramPath(fields, 0, platform), besideProgram);
}

// Spaces around the key and the value are trimmed, and the semicolon inside the text does not
// start a comment.
TEST_F(TemplateTest, DescriptionIsReadFromThatFileOnly) {
  std::string path = scratch.WriteFile(
      "T.TML", "[Description]\r\nDescriptionText = One text view; Execute runs the input. \r\n");
  EXPECT_EQ(ReadTemplateDescription(path), "One text view; Execute runs the input.");
  EXPECT_EQ(ReadTemplateDescription("T.TML"), "One text view; Execute runs the input.");

  scratch.WriteFile("exe/OTHER.TML", "[Description]\nDescriptionText=beside the program\n");
  // No platform is passed, so the function is not told the executable's directory: a file there
  // gives empty text unless its full path is used.
  EXPECT_EQ(ReadTemplateDescription("OTHER.TML"), "");
  EXPECT_EQ(ReadTemplateDescription(exeDir + "OTHER.TML"), "beside the program");
  EXPECT_EQ(ReadTemplateDescription(scratch.WriteFile("N.TML", "[Description]\nNoOfViews=1\n")),
            "");

  const std::string long600(600, 'd');
  EXPECT_EQ(ReadTemplateDescription(
                scratch.WriteFile("L.TML", "[Description]\nDescriptionText=" + long600 + "\n")),
            long600.substr(0, 499));
}

}  // namespace
}  // namespace varnel
