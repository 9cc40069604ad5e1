// Opening a document restores its windows from the layout file and the
// per-window files; saving writes them back byte for byte, all or none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "document_fixture.h"
#include "documents/window_files.h"
#include "platform/profile_file.h"
#include "views/graphics_view.h"

namespace varnel::testing {
namespace {

using DocumentLayoutTest = DocumentFixture;

// These two functions only work on path text, so the test needs no fixture and no files on disk,
// and it can use forward slashes and backslashes alike.
TEST(WindowFilesTest, NamesFollowTheLayoutFile) {
  EXPECT_EQ("/w/PLOT.ini", LayoutPath("/w/PLOT.VNL"));
  EXPECT_EQ("/a.ini", LayoutPath("/a.b/doc"));
  EXPECT_EQ("doc.ini", LayoutPath("doc"));
  // A window's number appears in three places: as the digit that ends its section name and as the
  // last character of its setup (.vw) and contents (.vs) files.
  const WindowFiles files = FilesOfWindow("C:\\WORK\\PLOT.ini", 2);
  EXPECT_EQ("Window2", files.section);
  EXPECT_EQ("C:\\WORK\\PLOT.vw2", files.configFile);
  EXPECT_EQ("C:\\WORK\\PLOT.vs2", files.contentFile);
  // The number takes one character, counted on from '0': 48 + 10 = 58, which is ':'. The highest
  // window number, 207 of a maximum of 208 windows, would give 48 + 207 = 255, the last value a
  // byte can hold.
  EXPECT_EQ("C:\\WORK\\PLOT.vs:", FilesOfWindow("C:\\WORK\\PLOT.ini", 10).contentFile);
}

// The main input is attached first, then the view windows from the highest number down. Window2
// (view 1) therefore lands at index 1 and Window1 (view 0) at index 2, which is why doc.vw1 and
// doc.vs1 are checked on index 2.
TEST_F(DocumentLayoutTest, OpeningRestoresWindowsHighestNumberFirst) {
  WriteTableDocument();
  folder.WriteFile("doc.vw1", "setup of table");
  folder.WriteFile("doc.vs1", "kept table text");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  EXPECT_EQ((std::vector<std::string>{"9999:Main Input - doc.vnl|4", "1:Summary - doc.vnl|",
                                      "0:Table - doc.vnl|kept table text"}),
            Describe(*document));
  EXPECT_EQ("setup of table", TextWindow(*document, 2).configText);
  EXPECT_EQ("0,1,-1,-1,-1,-1,10,10,410,310",
            FormatPlacement(document->Windows()[2]->Frame().Placement()));
  EXPECT_EQ(2, document->viewCount);
  // The layout names the template without a folder, and the document keeps the full path it was
  // found under. Comparing as paths ignores differences such as a doubled separator.
  EXPECT_EQ(folder.Root() / "table.tml", std::filesystem::path(document->templateFile));
  EXPECT_FALSE(document->Modified());
  EXPECT_TRUE(platform.boxes.empty()) << platform.Texts()[0];
}

// A missing layout file is not treated like an empty one. An empty one gets the default template
// loaded; here the document only carries the bare name DEFAULT.TML and has no views.
TEST_F(DocumentLayoutTest, WithoutLayoutFileOnlyTheMainInputOpens) {
  folder.WriteFile("doc.vnl", "1+1");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  EXPECT_EQ((std::vector<std::string>{"9999:Main Input - doc.vnl|1+1"}), Describe(*document));
  EXPECT_EQ(0, document->viewCount);
  EXPECT_EQ("DEFAULT.TML", document->templateFile);
}

// A template out of reach keeps its place in the layout: saving the
// document does not put the last place searched, or DEFAULT.TML, in its
// stead. When DEFAULT.TML stands in for it, the user is told.
TEST_F(DocumentLayoutTest, AMissingTemplateIsStillNamedWhenSaved) {
  // One round of the test: where the program looks for DEFAULT.TML, the command line, and the
  // number of views and the messages that must follow. The template named by the layout exists in
  // none of the rounds.
  struct Case {
    std::string executableDirectory;  // where DEFAULT.TML is, or not
    std::string commandLine;
    int viewCount;
    std::vector<std::string> messages;
  };
  // With the runtime folder, DEFAULT.TML gives one view and its use is announced. In the other two
  // rounds nothing stands in for the missing template, so the document has no views and no box
  // appears, whether or not the command line names it.
  for (const Case& c : {
           Case{VARNEL_RUNTIME_DIR,
                "doc.vnl",
                1,
                {"Could not find the template gone/gone.tml.\nThe document opens with "
                 "DEFAULT.TML in its place, and still names its own template when it is saved."}},
           Case{"/nonexistent/", "doc.vnl", 0, {}},
           Case{"/nonexistent/", "", 0, {}},
       }) {
    // The platform is set up before Open, because the template search and its message belong to
    // opening. The two document files are written anew as well, since the save of the round before
    // has rewritten them.
    platform.executableDirectory = c.executableDirectory;
    platform.commandLine = c.commandLine;
    platform.boxes.clear();
    folder.WriteFile("doc.vnl", "1");
    folder.WriteFile("doc.ini", "[Description]\nNoOfWindows=0\nTemplateFile=gone/gone.tml\n");
    Document* document = Open("doc.vnl");
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(c.viewCount, document->viewCount) << c.executableDirectory;
    EXPECT_EQ(c.messages, platform.Texts()) << c.executableDirectory;
    ASSERT_TRUE(document->Save(document->PathName()));
    EXPECT_NE(std::string::npos, folder.ReadFile("doc.ini").find("TemplateFile=gone/gone.tml\r\n"))
        << folder.ReadFile("doc.ini");
    // The document has the same path in each round, so it must be closed; the next Open is meant
    // to read the files just written for its own case.
    workspace.CloseDocument(*document);
  }
}

// Setup files that cannot be opened are told in one box, naming the first
// of them: a damaged layout that claims many windows once gave one box for
// each, 207 of them for NoOfWindows=30000.
TEST_F(DocumentLayoutTest, MissingSetupFilesAreToldOnce) {
  // The windows count includes the main input, which has no setup file of its own. NoOfWindows=3
  // thus asks for two setup files, doc.vw1 and doc.vw2.
  struct Case {
    std::string noOfWindows;
    std::vector<std::string> setupFiles;  // the .vw<k> files written
    std::size_t windows;
    std::string message;  // "" for none
  };
  const std::string vw1 = folder.Path("doc.vw1");
  // The message names the first missing file and counts the rest. NoOfWindows=4 with only doc.vw2
  // present lacks doc.vw1 and doc.vw3, so 1 more. NoOfWindows=30000 is cut to 208 windows; 207 of
  // them want a setup file, so doc.vw1 is named and 206 are counted.
  for (const Case& c : {
           Case{"3", {"doc.vw1", "doc.vw2"}, 3, ""},
           Case{"3", {"doc.vw2"}, 3, "Could not open the file " + vw1 + "."},
           Case{"4",
                {"doc.vw2"},
                4,
                "Could not open the file " + vw1 +
                    ".\n1 more file of this document could not be opened either."},
           Case{"30000",
                {},
                MAX_WINDOWS,
                "Could not open the file " + vw1 +
                    ".\n206 more files of this document could not be opened either."},
       }) {
    WriteTableTemplate();
    folder.WriteFile("doc.vnl", "4");
    // Window1 has no section on purpose: it still opens as a view window, so it still needs its
    // setup file and counts in the expected numbers.
    folder.WriteFile("doc.ini", "[Description]\nNoOfWindows=" + c.noOfWindows +
                                    "\nTemplateFile=table.tml\n[Window0]\nWindowType=9999\n"
                                    "[Window2]\nWindowType=1\n[Window3]\nWindowType=1\n");
    // Setup files left by an earlier case would hide the ones that should be missing. The names
    // come from FilesOfWindow because beyond 9 they no longer end in a digit; removing a file that
    // does not exist is no error.
    for (int k = 1; k < MAX_WINDOWS; ++k) {
      std::filesystem::remove(FilesOfWindow(folder.Path("doc.ini"), k).configFile);
    }
    for (const std::string& name : c.setupFiles) folder.WriteFile(name, "");
    platform.boxes.clear();
    Document* document = Open("doc.vnl");
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(c.windows, document->Windows().size()) << c.noOfWindows;
    // A case without a message expects no box at all, not a box with empty text.
    const std::vector<std::string> expected =
        c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message};
    EXPECT_EQ(expected, platform.Texts()) << c.noOfWindows;
    for (const RecordingPlatform::Box& box : platform.boxes) EXPECT_EQ(MessageIcon::Stop, box.icon);
    workspace.CloseDocument(*document);
  }
}

// Saving numbers the windows by their position in the document, not by the numbers they were
// opened with. As opening attaches them in reverse, Summary was Window2 and becomes Window1, and
// its files change from doc.vw2 and doc.vs2 to doc.vw1 and doc.vs1.
TEST_F(DocumentLayoutTest, SavingWritesTheLayoutAndEveryWindowsFiles) {
  WriteTableDocument();
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  // The main input is 4, so the programs print the squares 1, 4, 9 and 16 and their sum 30. That
  // gives both view windows contents to save.
  document->Execute();
  TextWindow(*document, 1).configText = "summary setup";
  ASSERT_TRUE(document->Save(document->PathName()));

  const std::string templatePath = (folder.Root() / "table.tml").string();
  // The template is written with the full path it was found under, although the layout read at
  // opening held only its name. The placements travel with their windows: 20,20 now stands under
  // Window1 and 10,10 under Window2.
  EXPECT_EQ("[Description]\r\nNoOfWindows=3\r\nTemplateFile=" + templatePath +
                "\r\n"
                "[Window0]\r\nWindowPlacement=0,1,-1,-1,-1,-1,0,0,400,300\r\nWindowType=9999\r\n"
                "[Window1]\r\nWindowPlacement=0,1,-1,-1,-1,-1,20,20,420,320\r\nWindowType=1\r\n"
                "[Window2]\r\nWindowPlacement=0,1,-1,-1,-1,-1,10,10,410,310\r\nWindowType=0\r\n",
            folder.ReadFile("doc.ini"));
  EXPECT_EQ("4", folder.ReadFile("doc.vnl"));
  EXPECT_EQ("summary setup", folder.ReadFile("doc.vw1"));
  EXPECT_EQ("sum 30", folder.ReadFile("doc.vs1"));
  // An empty setup text still gets its file, since a missing .vw file would be reported at the
  // next opening. An empty contents text is handled the other way round and gets no .vs file.
  EXPECT_EQ("", folder.ReadFile("doc.vw2"));
  EXPECT_EQ("1\r\n4\r\n9\r\n16\r\n", folder.ReadFile("doc.vs2"));
  EXPECT_FALSE(document->Modified());

  // Opening the saved document again restores every window and its files.
  workspace.CloseDocument(*document);
  Document* reopened = Open("doc.vnl");
  ASSERT_NE(nullptr, reopened);
  // Reading back reverses the order once more: Window2, now Table, is attached before Window1, now
  // Summary. The order of the view windows therefore alternates with each save and reopening,
  // while each keeps its own text and setup.
  EXPECT_EQ((std::vector<std::string>{"9999:Main Input - doc.vnl|4",
                                      "0:Table - doc.vnl|1\r\n4\r\n9\r\n16\r\n",
                                      "1:Summary - doc.vnl|sum 30"}),
            Describe(*reopened));
  EXPECT_EQ("summary setup", TextWindow(*reopened, 2).configText);
}

// With no layout file to start from, the sections stand in the order the save writes them: windows
// first, [Description] last. In a file that already has a [Description] section, that section
// keeps its place, as the test above shows with it on top.
TEST_F(DocumentLayoutTest, ANewLayoutFileGetsItsSectionsInWritingOrder) {
  folder.WriteFile("doc.vnl", "x");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->Windows()[0]->SetWindowText("edited\r\n");
  ASSERT_TRUE(document->Save(document->PathName()));
  const std::string placement = FormatPlacement(document->Windows()[0]->Frame().Placement());
  EXPECT_EQ("[Window0]\r\nWindowPlacement=" + placement +
                "\r\nWindowType=9999\r\n[Description]\r\nNoOfWindows=1\r\n"
                "TemplateFile=DEFAULT.TML\r\n",
            folder.ReadFile("doc.ini"));
  EXPECT_EQ("edited\r\n", folder.ReadFile("doc.vnl"));
  // The main input's text is the document file itself, so Window0 has neither a setup nor a
  // contents file.
  EXPECT_FALSE(std::filesystem::exists(folder.Root() / "doc.vw0"));
}

TEST_F(DocumentLayoutTest, AnEmptyOutputWindowLosesItsContentsFile) {
  WriteTableDocument();
  folder.WriteFile("doc.vs1", "old");
  folder.WriteFile("doc.vs2", "old");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  // Once the output is cleared, the old .vs files have to go in the save; left behind, their text
  // would come back at the next opening. The setup files stay, as clearing the output does not
  // make them superfluous.
  document->ClearAll();
  ASSERT_TRUE(document->Save(document->PathName()));
  EXPECT_FALSE(std::filesystem::exists(folder.Root() / "doc.vs1"));
  EXPECT_FALSE(std::filesystem::exists(folder.Root() / "doc.vs2"));
  EXPECT_TRUE(std::filesystem::exists(folder.Root() / "doc.vw1"));
}

TEST_F(DocumentLayoutTest, AFailedSaveLeavesEveryOldFileAsItWas) {
  WriteTableDocument();
  folder.WriteFile("doc.vs1", "old contents");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  // Execute gives both view windows new output, so the save has real changes to make in doc.vs1
  // and doc.vs2. The first could be written; that it keeps its old contents shows that no file is
  // replaced unless all can be.
  document->Execute();
  // The second window's contents file cannot be replaced: a folder holds
  // its name.
  std::filesystem::create_directory(folder.Root() / "doc.vs2");
  // The folder is made after Open, so the document was read without trouble and the save fails on
  // the file system itself, not because of a file that could not be read at opening.
  const std::string layoutBefore = folder.ReadFile("doc.ini");
  EXPECT_FALSE(document->Save(document->PathName()));
  EXPECT_EQ(layoutBefore, folder.ReadFile("doc.ini"));
  EXPECT_EQ("old contents", folder.ReadFile("doc.vs1"));
  EXPECT_EQ("4", folder.ReadFile("doc.vnl"));
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_EQ("Could not save the file " + (folder.Root() / "doc.vs2").string() + ".",
            platform.boxes.back().text);
  // Nothing of the attempt is left beside the files.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Root())) {
    ++entries;
  }
  // The ten entries are the template, three programs, doc.vnl, doc.ini, doc.vw1, doc.vw2, doc.vs1
  // and the folder doc.vs2. A temporary file left by the save would make eleven.
  EXPECT_EQ(10, entries);
}

// Every file of the document, name and bytes, for checking that a failed
// save left them all as they were.
std::map<std::string, std::string> FilesIn(const ScratchFolder& folder) {
  std::map<std::string, std::string> files;
  // The walk goes into subfolders, so it also covers a file inside a folder that has taken a
  // document file's name. Folders have no bytes to read and are recorded by a marker instead.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Root())) {
    const std::string name = std::filesystem::relative(entry.path(), folder.Root()).string();
    files[name] = entry.is_directory() ? "<folder>" : folder.ReadFile(name);
  }
  return files;
}

// The emptied second window's contents file must go, but a folder has taken
// its name: the save fails before any file is replaced.
TEST_F(DocumentLayoutTest, ARemovalThatCannotBeMadeFailsTheSaveBeforeAnyFileChanges) {
  WriteTableDocument();
  folder.WriteFile("doc.vs1", "old contents");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->ClearAll();
  // The edited main input gives the save a file to rewrite as well as files to remove. Unchanged
  // bytes in doc.vnl then show that the removal was found impossible before the rewriting took
  // effect.
  document->Windows()[0]->SetWindowText("edited");
  folder.MakeFolder("doc.vs2");
  // A folder with something in it cannot be deleted by a plain remove as an empty one can, and the
  // snapshot would also show if its contents were lost.
  folder.WriteFile("doc.vs2/inside", "kept");
  const std::map<std::string, std::string> before = FilesIn(folder);
  EXPECT_FALSE(document->Save(document->PathName()));
  EXPECT_EQ(before, FilesIn(folder));
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_EQ("Could not save the file " + (folder.Root() / "doc.vs2").string() + ".",
            platform.boxes.back().text);
}

// A line break in the document's folder is in its template's full path:
// the layout could not give that path back, so the save is refused whole.
TEST_F(DocumentLayoutTest, ATemplatePathALayoutCannotHoldFailsTheSave) {
  // Line feed and carriage return are tried separately, since either alone ends a line in a layout
  // file.
  for (const std::string sub : {"line\nbreak", "carriage\rreturn"}) {
    folder.WriteFile(sub + "/table.tml",
                     "[Description]\r\nNoOfViews=1\r\n[View0]\r\nTitleText=Table\r\n");
    folder.WriteFile(sub + "/doc.vnl", "4");
    folder.WriteFile(sub + "/doc.ini",
                     "[Description]\r\nNoOfWindows=2\r\nTemplateFile=table.tml\r\n"
                     "[Window0]\r\nWindowType=9999\r\n[Window1]\r\nWindowType=0\r\n");
    folder.WriteFile(sub + "/doc.vw1", "setup");
    Document* document = Open(sub + "/doc.vnl");
    ASSERT_NE(nullptr, document);
    // This is the condition the test rests on: the layout says just table.tml, and only the full
    // path put in its place contains the line break.
    ASSERT_EQ((folder.Root() / sub / "table.tml").string(), document->templateFile);
    // With output in the view window the save would have a doc.vs1 to create, so the comparison
    // below also catches a new file, not only a changed one.
    document->Windows()[1]->SetWindowText("output");
    const std::map<std::string, std::string> before = FilesIn(folder);
    platform.boxes.clear();
    EXPECT_FALSE(document->Save(document->PathName()));
    EXPECT_EQ(before, FilesIn(folder));
    ASSERT_EQ(1u, platform.boxes.size());
    EXPECT_EQ("Could not save the file " + (folder.Root() / sub / "doc.vnl").string() +
                  ": the path of its template cannot be stored in a layout file, which holds no "
                  "line breaks, no blanks at either end and at most 4095 characters.",
              platform.boxes[0].text);
    EXPECT_EQ(MessageIcon::Stop, platform.boxes[0].icon);
    workspace.CloseDocument(*document);
  }
}

// Paths the reader would cut or trim are refused the same way; one just
// short enough is stored and read back whole.
TEST_F(DocumentLayoutTest, ATemplatePathIsStoredOnlyWhenItReadsBackWhole) {
  folder.WriteFile("doc.vnl", "x");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  // The limit is 4095 characters. "/t/" has 3, so with 4093 more the path has 4096 and is refused,
  // while with 4092 more it has exactly 4095 and is stored. Blanks and tabs count only at the
  // ends; one inside the path does no harm.
  const struct {
    std::string path;
    bool stored;
  } cases[] = {
      {"/t/" + std::string(4093, 'x'), false},
      {"/t/ends in a blank.tml ", false},
      {"\t/t/tab.tml", false},
      {"/t/" + std::string(4092, 'x'), true},
      {"/t/a blank inside.tml", true},
  };
  for (const auto& c : cases) {
    // Each round starts from a known text in the layout file, so a refused save can be seen to
    // have left it alone.
    folder.WriteFile("doc.ini", "old layout");
    document->templateFile = c.path;
    EXPECT_EQ(c.stored, document->Save(document->PathName())) << c.path.size();
    if (c.stored) {
      // The path is read with a size of 4096, enough for the longest one allowed, so a path cut
      // short on its way into the file or out of it would show as a difference.
      EXPECT_EQ(c.path,
                ReadProfileString(folder.Path("doc.ini"), "Description", "TemplateFile", "", 4096));
    } else {
      EXPECT_EQ("old layout", folder.ReadFile("doc.ini")) << c.path.size();
    }
  }
}

// Save As to where nothing can be written keeps the document's name, so
// that the next Save goes to its old files.
TEST_F(DocumentLayoutTest, AFailedSaveAsKeepsTheDocumentsName) {
  WriteTableDocument();
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  const std::string path = document->PathName();
  const std::string layout = document->layoutFile;
  // The folder named missing does not exist, so no file can be created there. The path, the layout
  // file and the window caption must all keep the old name; if one had moved on, the document
  // would be split between two names.
  EXPECT_FALSE(document->Save((folder.Root() / "missing" / "copy.vnl").string()));
  EXPECT_EQ(path, document->PathName());
  EXPECT_EQ(layout, document->layoutFile);
  EXPECT_EQ("Main Input - doc.vnl", document->Windows().front()->Frame().Caption());
}

// A document opened from another folder, not named on the command line,
// finds its template and programs beside itself.
TEST_F(DocumentLayoutTest, TemplateAndProgramsAreFoundBesideTheDocument) {
  WriteTableDocument();
  const std::string path = (folder.Root() / "doc.vnl").string();
  // The current directory is moved away and the command line emptied, so that neither leads to the
  // document's folder. Only the path given to OpenDocumentFile still does.
  std::filesystem::current_path(VARNEL_RUNTIME_DIR);
  platform.commandLine.clear();
  Document* document = workspace.OpenDocumentFile(path);
  ASSERT_NE(nullptr, document);
  // Execute runs before the current directory is set back, because the program files too must be
  // found from the document's own folder.
  document->Execute();
  std::filesystem::current_path(folder.Root());
  EXPECT_EQ((folder.Root() / "table.tml").string(), document->templateFile);
  EXPECT_EQ(0, document->state);
  EXPECT_EQ("sum 30", document->Windows()[1]->WindowText());
  EXPECT_TRUE(platform.boxes.empty()) << platform.boxes.front().text;
}

TEST_F(DocumentLayoutTest, GraphicsWindowsAreRestoredAndSavedByteForByte) {
  folder.WriteFile("plot.tml",
                   "[Description]\r\nNoOfViews=1\r\n[View0]\r\nTitleText=Plot\r\nTypeOfView=2\r\n");
  folder.WriteFile("doc.vnl", "");
  folder.WriteFile("doc.ini",
                   "[Description]\r\nNoOfWindows=2\r\nTemplateFile=plot.tml\r\n"
                   "[Window0]\r\nWindowType=9999\r\n"
                   "[Window1]\r\nWindowPlacement=0,1,-1,-1,-1,-1,5,6,7,8\r\nWindowType=0\r\n");
  // A move to (1, 2), a line to (3, 4), the text "hi" and a zero pen width.
  const std::string drawing(
      "\x04\x00\x00\x00"
      "\x00\x01\x02\x07"
      "\x01\x00\x02\x00\x03\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x02\x00hi",
      28);
  // The setup text is not a drawing command; it only has to come back unchanged from the window
  // and in the saved file.
  folder.WriteFile("doc.vw1", "graph setup");
  folder.WriteFile("doc.vs1", drawing);
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  ASSERT_EQ(2u, document->Windows().size());
  auto& graph = dynamic_cast<GraphicsView&>(*document->Windows()[1]);
  EXPECT_EQ("Plot - doc.vnl", graph.Frame().Caption());
  EXPECT_EQ("0,1,-1,-1,-1,-1,5,6,7,8", FormatPlacement(graph.Frame().Placement()));
  EXPECT_EQ("graph setup", graph.configText);
  ASSERT_EQ(4u, graph.Drawing().Count());
  EXPECT_EQ(DrawingList::PackPoint(3, 4), graph.Drawing().Value(1));
  EXPECT_EQ("hi", graph.Drawing().Text(2));
  // Restoring a picture asks for exactly one repaint with the background erased, however many
  // items the drawing has.
  EXPECT_EQ(1, dynamic_cast<MemoryGraphicsSurface&>(graph.Surface()).erasingInvalidations);
  EXPECT_TRUE(platform.boxes.empty());

  // The main input is empty and the template names no program, so running the document draws
  // nothing. The restored picture must survive this and be saved with the same bytes.
  document->Execute();
  ASSERT_TRUE(document->Save(document->PathName()));
  EXPECT_EQ(drawing, folder.ReadFile("doc.vs1"));
  EXPECT_EQ("graph setup", folder.ReadFile("doc.vw1"));
  EXPECT_NE(std::string::npos, folder.ReadFile("doc.ini").find(
                                   "[Window1]\r\nWindowPlacement=0,1,-1,-1,-1,-1,5,6,7,8\r\n"
                                   "WindowType=0\r\n"));

  // Cleared, the window keeps no contents file.
  graph.ClearContents();
  ASSERT_TRUE(document->Save(document->PathName()));
  EXPECT_FALSE(std::filesystem::exists(folder.Root() / "doc.vs1"));
  workspace.CloseDocument(*document);
  Document* reopened = Open("doc.vnl");
  ASSERT_NE(nullptr, reopened);
  ASSERT_EQ(2u, reopened->Windows().size());
  // With the contents file gone, the window itself is still opened from the layout, with an empty
  // drawing.
  EXPECT_EQ(0u, dynamic_cast<GraphicsView&>(*reopened->Windows()[1]).Drawing().Count());
}

// The clip window scales the picture to the window: a reopened picture
// fills the window as it did when it was saved, not as a picture on the
// default clip window would.
TEST_F(DocumentLayoutTest, AGraphicsWindowKeepsItsClipWindow) {
  folder.WriteFile("plot.tml",
                   "[Description]\r\nNoOfViews=1\r\n[View0]\r\nTitleText=Plot\r\nTypeOfView=2\r\n"
                   "ProgramFileName=plot.prg\r\n");
  folder.WriteFile("plot.prg", "CLIPWINDOW(0, 0, 24000, 18000); MOVETO(0, 0); LINETO(100, 100)");
  // The template has no main program, so the main input is what runs, and it calls the view's
  // program itself.
  folder.WriteFile("doc.vnl", "EXECVIEWTEMPLATES(0)");
  folder.WriteFile("doc.ini",
                   "[Description]\r\nNoOfWindows=2\r\nTemplateFile=plot.tml\r\n"
                   "[Window0]\r\nWindowType=9999\r\n[Window1]\r\nWindowType=0\r\n");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->Execute();
  ASSERT_EQ(0, document->state);
  ASSERT_TRUE(document->Save(document->PathName()));
  // The clip window is kept in the window's section of the layout file, so it can be restored when
  // the document is opened without running the program again.
  EXPECT_NE(std::string::npos, folder.ReadFile("doc.ini").find("ClipWindow=0,0,24000,18000\r\n"));
  workspace.CloseDocument(*document);

  Document* reopened = Open("doc.vnl");
  ASSERT_NE(nullptr, reopened);
  ASSERT_EQ(2u, reopened->Windows().size());
  const auto& graph = dynamic_cast<GraphicsView&>(*reopened->Windows()[1]);
  EXPECT_EQ(2u + 5u, graph.Drawing().Count());
  const DoubleRect clip = graph.ClipWindow();
  EXPECT_EQ((std::vector<double>{0, 0, 24000, 18000}),
            (std::vector<double>{clip.x1, clip.y1, clip.x2, clip.y2}));
}

// A clip window a picture could not have had gives the default one.
TEST_F(DocumentLayoutTest, ADamagedClipWindowGivesTheDefault) {
  folder.WriteFile("plot.tml",
                   "[Description]\r\nNoOfViews=1\r\n[View0]\r\nTitleText=Plot\r\nTypeOfView=2\r\n");
  folder.WriteFile("doc.vnl", "");
  // Among the values are none at all, text, three and five numbers, a negative corner, a rectangle
  // without width, one with its sides swapped and a number too large for 32 bits. The rectangle is
  // taken whole or not at all: "0,0,24000" does not keep its three good numbers.
  for (const char* value :
       {"", "garbage", "0,0,24000", "0,0,30000,18000", "-1,0,100,100", "100,100,100,200",
        "200,100,100,200", "0,0,24000,18000,5", "0,0,99999999999,100"}) {
    folder.WriteFile("doc.ini",
                     std::string("[Description]\r\nNoOfWindows=1\r\nTemplateFile=plot.tml"
                                 "\r\n[Window0]\r\nWindowType=0\r\nClipWindow=") +
                         value + "\r\n");
    Document* document = Open("doc.vnl");
    ASSERT_NE(nullptr, document);
    // The layout lists only the graphics window, as Window0. The document gets its main input all
    // the same, in first place, so the graphics window is at index 1.
    ASSERT_EQ(2u, document->Windows().size());
    const DoubleRect clip = dynamic_cast<GraphicsView&>(*document->Windows()[1]).ClipWindow();
    EXPECT_EQ((std::vector<double>{0, 0, 30000, 30000}),
              (std::vector<double>{clip.x1, clip.y1, clip.x2, clip.y2}))
        << value;
    workspace.CloseDocument(*document);
  }
}

TEST_F(DocumentLayoutTest, AMissingSetupFileIsToldAndTheWindowStillOpens) {
  WriteTableDocument();
  std::filesystem::remove(folder.Root() / "doc.vw1");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  // A missing setup file costs the window only its setup text; the window count is the same as
  // with the file present.
  EXPECT_EQ(3u, document->Windows().size());
  EXPECT_EQ(
      (std::vector<std::string>{"Could not open the file " + folder.Root().string() + "/doc.vw1."}),
      platform.Texts());
}

// Damaged layout files open what they can and never make more windows than
// a document may hold.
struct DamagedLayout {
  // The name becomes part of the test's name, for which googletest allows only letters, digits and
  // underscores.
  const char* name;
  const char* layout;
  // Counts the main input, which is opened even when the layout does not ask for it, so the
  // smallest expected value is 1.
  std::size_t windows;
};

class DamagedLayoutTest : public DocumentFixture,
                          public ::testing::WithParamInterface<DamagedLayout> {};

TEST_P(DamagedLayoutTest, OpensWhatItCan) {
  WriteTableTemplate();
  folder.WriteFile("doc.vnl", "4");
  folder.WriteFile("doc.ini", GetParam().layout);
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  EXPECT_EQ(GetParam().windows, document->Windows().size());
  // Opening is not enough: the document must also run without an error on whatever windows it was
  // given.
  document->Execute();
  EXPECT_EQ(0, document->state);
}

// The template has two views, 0 and 1. A count of -5 opens nothing but the main input, so 1. Three
// windows without sections all open, plus the main input, so 4. Types 7 and -1 name no view and
// are passed over, leaving 1. The huge count stops at 208, main input included.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DamagedLayoutTest,
    ::testing::Values(
        DamagedLayout{"HugeCount",
                      "[Description]\nNoOfWindows=2000000000\nTemplateFile=table.tml\n", 208},
        DamagedLayout{"NegativeCount", "[Description]\nNoOfWindows=-5\nTemplateFile=table.tml\n",
                      1},
        DamagedLayout{"MissingSections", "[Description]\nNoOfWindows=3\nTemplateFile=table.tml\n",
                      4},
        DamagedLayout{"GarbagePlacement",
                      "[Description]\nNoOfWindows=1\nTemplateFile=table.tml\n[Window0]\n"
                      "WindowPlacement=99999999999,x,,,\nWindowType=1\n",
                      2},
        DamagedLayout{"UnknownViews",
                      "[Description]\nNoOfWindows=2\nTemplateFile=table.tml\n[Window0]\n"
                      "WindowType=7\n[Window1]\nWindowType=-1\n",
                      1},
        DamagedLayout{"Binary", "\x01\xff[\n=\n[[]]]\n\x7f=\x80\n[Description\nNoOfWindows", 1},
        DamagedLayout{"Empty", "", 1}),
    [](const ::testing::TestParamInfo<DamagedLayout>& info) { return info.param.name; });

TEST_F(DocumentLayoutTest, AHugeViewCountOpensNoMoreWindowsThanADocumentHolds) {
  folder.WriteFile("big.tml", "[Description]\nNoOfViews=32767\n");
  folder.WriteFile("doc.vnl", "");
  folder.WriteFile("doc.ini", "[Description]\nNoOfWindows=1\nTemplateFile=big.tml\n");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  // Two limits apply in turn: the 32767 views the template claims are cut to 999, and the windows
  // opened on them stop at MAX_WINDOWS.
  EXPECT_EQ(999, document->viewCount);
  // The loop goes on after the document is full; the calls beyond the limit must simply add no
  // window.
  for (int n = 0; n < document->viewCount; ++n) document->OpenViewWindow(n);
  EXPECT_EQ(static_cast<std::size_t>(MAX_WINDOWS), document->Windows().size());
}

TEST_F(DocumentLayoutTest, AnUnreadableDocumentFileOpensNothing) {
  EXPECT_EQ(nullptr, Open("missing.vnl"));
  std::filesystem::create_directory(folder.Root() / "folder.vnl");
  EXPECT_EQ(nullptr, Open("folder.vnl"));
  EXPECT_TRUE(workspace.Documents().empty());
  EXPECT_EQ(2u, platform.boxes.size());
}

TEST_F(DocumentLayoutTest, ABinaryDocumentFileIsItsMainInputUpToEachNul) {
  // The length 5 is given because a string built from the literal alone would end at its NUL and
  // lose the two letters after it.
  folder.WriteFile("doc.vnl", std::string("12\x00zz", 5) + std::string(200, 'a'));
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  // This is what comes of reading blocks of 128 bytes and cutting each at its first NUL. The file
  // has 5 + 200 = 205 bytes: the first 128 give only "12", and the remaining 205 - 128 = 77 come
  // through whole.
  EXPECT_EQ("12" + std::string(77, 'a'), document->mainInput);
}

// A document someone sends may hold anything under the names of its files.
// Each that is no regular file is told as a file that cannot be opened, its
// part of the document opens empty, and a save, all or nothing, neither
// replaces nor removes it: every file of the document stays as it was.
TEST_F(DocumentLayoutTest, FilesThatAreNoRegularFilesAreToldAndKeptBySaves) {
  struct Case {
    std::string name;
    std::size_t windows;  // opened
  };
  // All six files of the document are watched in every round, not just the one replaced, as the
  // refused save must leave the others alone too.
  const std::vector<std::string> names = {"doc.vnl", "doc.ini", "doc.vw1",
                                          "doc.vw2", "doc.vs1", "doc.vs2"};
  // The document file is not among the cases, since without it nothing opens at all. An unreadable
  // layout leaves just the main input; an unreadable setup or contents file still leaves all three
  // windows.
  for (const Case& c : {Case{"doc.ini", 1}, Case{"doc.vw1", 3}, Case{"doc.vw2", 3},
                        Case{"doc.vs1", 3}, Case{"doc.vs2", 3}}) {
    for (NotAFile kind : EVERY_NOT_A_FILE) {
      WriteTableDocument();
      folder.WriteFile("doc.vs1", "old table");
      folder.WriteFile("doc.vs2", "old summary");
      const std::string path = folder.PlaceNotAFile(c.name, kind);
      std::vector<std::string> before;
      // The entries are recorded after the odd one is put in place and before the document is
      // opened, so a change made by opening would be noticed as well as one made by saving.
      for (const std::string& name : names) before.push_back(folder.Entry(name));
      const std::string what = c.name + " " + folder.Entry(c.name);
      platform.boxes.clear();
      Document* document = Open("doc.vnl");
      ASSERT_NE(nullptr, document) << what;
      EXPECT_EQ(c.windows, document->Windows().size()) << what;
      EXPECT_EQ(std::vector<std::string>{"Could not open the file " + path + "."}, platform.Texts())
          << what;
      // Windows are attached from the highest number down.
      for (std::size_t at = 1; at < document->Windows().size(); ++at) {
        // Turns the position in the document back into the number in the file names: index 1 is
        // Window2 and index 2 is Window1.
        const std::size_t k = 3 - at;
        const bool bad = c.name == "doc.vs" + std::to_string(k);
        EXPECT_EQ(bad      ? ""
                  : k == 1 ? "old table"
                           : "old summary",
                  TextWindow(*document, at).WindowText())
            << what;
      }
      // Running the document gives the save something new to write, and clearing the boxes
      // afterwards leaves only the save's own message to be checked.
      document->Execute();
      platform.boxes.clear();
      EXPECT_FALSE(document->Save(document->PathName())) << what;
      ASSERT_EQ(1u, platform.boxes.size()) << what;
      EXPECT_EQ(MessageIcon::Stop, platform.boxes[0].icon);
      EXPECT_EQ("The document was not saved: the file " + path +
                    " could not be read when the document was opened, and a save does not "
                    "replace or remove a file it could not read.",
                platform.boxes[0].text);
      for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(before[i], folder.Entry(names[i])) << what << ": " << names[i];
      }
      workspace.CloseDocument(*document);
      // The entry may be a folder, so remove_all is used; the name has to be free before the next
      // round writes its ordinary files.
      std::filesystem::remove_all(path);
    }
  }
}

// A template that is no regular file is told, as a file that cannot be
// opened or as a template not found, and gives the document no views of it.
TEST_F(DocumentLayoutTest, ATemplateThatIsNoRegularFileIsTold) {
  for (NotAFile kind : EVERY_NOT_A_FILE) {
    WriteTableDocument();
    folder.PlaceNotAFile("table.tml", kind);
    const std::string what = folder.Entry("table.tml");
    platform.boxes.clear();
    Document* document = Open("doc.vnl");
    ASSERT_NE(nullptr, document) << what;
    // The wording may differ with the kind of entry, so only the first box is checked, for the
    // template's name and the stop icon.
    ASSERT_FALSE(platform.boxes.empty()) << what;
    EXPECT_NE(std::string::npos, platform.boxes[0].text.find("table.tml")) << what;
    EXPECT_EQ(MessageIcon::Stop, platform.boxes[0].icon) << what;
    // The check is on titles and not on a view count of 0, because the default template may stand
    // in and bring a view of its own.
    for (const ViewDescriptor& view : document->viewDescriptors) EXPECT_NE("Table", view.title);
    workspace.CloseDocument(*document);
    std::filesystem::remove_all(folder.Path("table.tml"));
  }
}

// The document file itself is read as its other files are.
TEST_F(DocumentLayoutTest, ADocumentFileThatIsNoRegularFileOpensNothing) {
  for (NotAFile kind : EVERY_NOT_A_FILE) {
    const std::string path = folder.PlaceNotAFile("doc.vnl", kind);
    platform.boxes.clear();
    EXPECT_EQ(nullptr, Open("doc.vnl")) << folder.Entry("doc.vnl");
    EXPECT_EQ(std::vector<std::string>{"Could not open the file " + path + "."}, platform.Texts());
  }
  EXPECT_TRUE(workspace.Documents().empty());
}

// A file its user may not read is kept as one that is no regular file.
// Root reads every file whatever its mode, so the check needs another user.
TEST_F(DocumentLayoutTest, FilesWithoutReadPermissionAreKeptBySaves) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads files of mode 000";
  for (const std::string name : {"doc.ini", "doc.vs1"}) {
    WriteTableDocument();
    const std::string path = folder.WriteFile(name, "kept");
    // The permissions are taken away after the file is written and before Open, so the file exists
    // but its contents cannot be had.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    platform.boxes.clear();
    Document* document = Open("doc.vnl");
    ASSERT_NE(nullptr, document) << name;
    EXPECT_EQ(std::vector<std::string>{"Could not open the file " + path + "."}, platform.Texts());
    EXPECT_FALSE(document->Save(document->PathName())) << name;
    // Reading is allowed again only after the save was refused, so that the test itself can
    // compare the contents.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ("kept", folder.ReadFile(name)) << name;
    workspace.CloseDocument(*document);
    // The file is still closed to writing, and the next round writes a file of the same name.
    // Deleting it depends on the folder's permissions, not on the file's own.
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace varnel::testing
