// Open and New with a new name, Change Template, the Main Input and View
// commands, and program files that are empty or binary.
#include <gtest/gtest.h>

#include <filesystem>

#include "document_fixture.h"
#include "script/state_codes.h"

namespace varnel::testing {
namespace {

using DocumentCommandsTest = DocumentFixture;

TEST_F(DocumentCommandsTest, OpeningANewNameCreatesTheDocumentAndItsLayoutFile) {
  const std::string path = (folder.Root() / "NEW.VNL").string();
  Document* document = workspace.OpenOrCreateDocument(path);
  ASSERT_NE(nullptr, document);
  EXPECT_EQ("", folder.ReadFile("NEW.VNL"));
  EXPECT_EQ("", folder.ReadFile("NEW.ini"));
  EXPECT_EQ((std::vector<std::string>{"You should now use File/Change Template to set up the "
                                      "template to be used with this document."}),
            platform.Texts());
  EXPECT_EQ(MessageIcon::None, platform.boxes[0].icon);
  // The empty layout file names no template: the default one is loaded.
  EXPECT_NE(std::string::npos, document->templateFile.find("DEFAULT.TML"));
  EXPECT_EQ(1u, document->Windows().size());

  // An existing name creates nothing and says nothing; an open document is
  // given back as it is.
  EXPECT_EQ(document, workspace.OpenOrCreateDocument(path));
  EXPECT_EQ(1u, platform.boxes.size());
  EXPECT_EQ(1u, workspace.Documents().size());
}

// The views the layout left without a window get one each, in view order;
// views shown already, and the main input window, are left as they are.
TEST_F(DocumentCommandsTest, OpenMissingViewsShowsEveryViewOnce) {
  folder.WriteFile("three.tml",
                   "[Description]\r\nNoOfViews=3\r\n[View0]\r\nTitleText=Table\r\n"
                   "[View1]\r\nTitleText=Summary\r\n[View2]\r\nTitleText=Third\r\n");
  folder.WriteFile("doc.vnl", "2");
  folder.WriteFile("doc.ini",
                   "[Description]\r\nNoOfWindows=2\r\nTemplateFile=three.tml\r\n"
                   "[Window0]\r\nWindowType=9999\r\n[Window1]\r\nWindowType=1\r\n");
  folder.WriteFile("doc.vw1", "");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->OpenMissingViews();
  document->OpenMissingViews();
  EXPECT_EQ((std::vector<std::string>{"9999:Main Input - doc.vnl|2", "1:Summary - doc.vnl|",
                                      "0:Table - doc.vnl|", "2:Third - doc.vnl|"}),
            Describe(*document));
  EXPECT_TRUE(platform.boxes.empty()) << platform.Texts()[0];
}

TEST_F(DocumentCommandsTest, ChangeTemplateSavesClosesAndReopens) {
  WriteTableDocument("3");
  folder.WriteFile("one.tml",
                   "[Description]\nNoOfViews=1\nDescriptionText=Only a table.\n"
                   "[View0]\nTitleText=Squares\nProgramFileName=table.prg\n");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  const std::string chosen = (folder.Root() / "one.tml").string();

  platform.boxAnswers = {MessageAnswer::Cancel};
  EXPECT_EQ(document, workspace.ChangeTemplate(*document, chosen));
  ASSERT_EQ(2u, platform.boxes.size());
  EXPECT_EQ(
      "You are about to change the template used with this document.\nOnly a table.\nIn order "
      "to the changes to take effect we now save, close and reopen the document.\nNote, that if "
      "the new template has different input values and/or different views then you might get "
      "error messages when trying to execute.",
      platform.boxes[0].text);
  EXPECT_EQ(MessageButtons::OkCancel, platform.boxes[0].buttons);
  EXPECT_EQ("Template has not been changed.", platform.boxes[1].text);
  EXPECT_NE(std::string::npos, folder.ReadFile("doc.ini").find("TemplateFile=table.tml"));

  platform.boxAnswers = {MessageAnswer::Ok};
  Document* changed = workspace.ChangeTemplate(*document, chosen);
  ASSERT_NE(nullptr, changed);
  EXPECT_EQ(1u, workspace.Documents().size());
  // The window on view 1 is gone with the view; view 0 takes its new title.
  EXPECT_EQ((std::vector<std::string>{"9999:Main Input - doc.vnl|3", "0:Squares - doc.vnl|"}),
            Describe(*changed));
  EXPECT_NE(std::string::npos, folder.ReadFile("doc.ini").find("TemplateFile=" + chosen));
}

// A save that did not succeed left the old files, and reopening them lost
// what the user had typed since: the change stops there, and the document
// stays open as it was, edits, template and windows alike.
TEST_F(DocumentCommandsTest, ChangeTemplateAfterAFailedSaveChangesNothing) {
  WriteTableDocument("3");
  folder.WriteFile("one.tml", "[Description]\nNoOfViews=1\n[View0]\nTitleText=Squares\n");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->Execute();
  auto& edit = dynamic_cast<MemoryEditControl&>(TextWindow(*document, 0).Edit());
  edit.caret = 1;
  edit.Type("9");
  const std::vector<std::string> windowsBefore = Describe(*document);
  const std::string templateBefore = document->templateFile;
  const std::string layoutBefore = folder.ReadFile("doc.ini");
  // A folder holds the name of the second view's contents file, which the
  // save would write.
  std::filesystem::create_directory(folder.Root() / "doc.vs2");

  platform.boxAnswers = {MessageAnswer::Ok};
  EXPECT_EQ(document, workspace.ChangeTemplate(*document, folder.Path("one.tml")));
  ASSERT_EQ(1u, workspace.Documents().size());
  EXPECT_EQ(document, workspace.Documents().front().get());
  EXPECT_EQ(windowsBefore, Describe(*document));
  EXPECT_EQ("39", document->Windows().front()->WindowText());
  EXPECT_EQ(templateBefore, document->templateFile);
  EXPECT_EQ(2, document->viewCount);
  EXPECT_TRUE(document->Modified());
  EXPECT_EQ(layoutBefore, folder.ReadFile("doc.ini"));
  EXPECT_EQ("3", folder.ReadFile("doc.vnl"));
  ASSERT_EQ(3u, platform.boxes.size()) << platform.Texts().back();
  EXPECT_EQ("Could not save the file " + folder.Path("doc.vs2") + ".", platform.boxes[1].text);
  EXPECT_EQ("Template has not been changed.", platform.boxes[2].text);
}

// A template opened as a file opens no document: opened as one it got
// Execute and the windows of the document of its name, and a save rewrote
// it. It is offered to the active document as its new template instead,
// or explained when there is none; the file is never written.
TEST_F(DocumentCommandsTest, OpeningATemplateOpensNoDocument) {
  WriteTableTemplate();
  const std::string tml = folder.ReadFile("table.tml");
  folder.WriteFile("table.vnl", "1");
  folder.WriteFile("table.ini", "[Description]\r\nNoOfWindows=0\r\nTemplateFile=one.tml\r\n");
  const std::string path = folder.Path("table.tml");
  for (const std::string& given : {path, folder.Path("TABLE.TML")}) {
    if (given != path) folder.WriteFile("TABLE.TML", tml);
    EXPECT_EQ(nullptr, workspace.OpenDocumentFile(given));
    EXPECT_EQ(nullptr, workspace.OpenOrCreateDocument(given));
  }
  EXPECT_TRUE(workspace.Documents().empty());
  const std::string explained =
      "table.tml is a template: it says which views a document has and which programs run in "
      "them. Open a document and choose File/Change Template to use it.";
  ASSERT_EQ(4u, platform.boxes.size());
  EXPECT_EQ(explained, platform.boxes[0].text);
  EXPECT_EQ(MessageButtons::Ok, platform.boxes[0].buttons);

  // A template of no file is a file that cannot be opened; none is made.
  platform.boxes.clear();
  EXPECT_EQ(nullptr, workspace.OpenOrCreateDocument(folder.Path("new.tml")));
  EXPECT_EQ(std::vector<std::string>{"Could not open the file " + folder.Path("new.tml") + "."},
            platform.Texts());
  EXPECT_FALSE(std::filesystem::exists(folder.Root() / "new.tml"));

  folder.WriteFile("doc.vnl", "3");
  folder.WriteFile("doc.ini", "");
  Document* active = Open("doc.vnl");
  ASSERT_NE(nullptr, active);
  platform.boxes.clear();
  platform.boxAnswers = {MessageAnswer::No};
  EXPECT_EQ(nullptr, workspace.OpenDocumentFile(path, active));
  EXPECT_EQ(std::vector<std::string>{"table.tml is a template, not a document.\nDo you want "
                                     "doc.vnl to use it as its template (File/Change Template)?"},
            platform.Texts());
  EXPECT_EQ(MessageButtons::YesNo, platform.boxes[0].buttons);
  EXPECT_EQ(1u, workspace.Documents().size());
  EXPECT_EQ("", folder.ReadFile("doc.ini"));

  // Yes goes on as Change Template, with its own question.
  platform.boxAnswers = {MessageAnswer::Yes, MessageAnswer::Ok};
  EXPECT_EQ(nullptr, workspace.OpenOrCreateDocument(path, active));
  ASSERT_EQ(1u, workspace.Documents().size());
  const Document& changed = *workspace.Documents().front();
  EXPECT_EQ(path, changed.templateFile);
  EXPECT_EQ(2, changed.viewCount);
  EXPECT_EQ(std::vector<std::string>{"9999:Main Input - doc.vnl|3"}, Describe(changed));
  EXPECT_EQ(tml, folder.ReadFile("table.tml"));
  EXPECT_EQ("[Description]\r\nNoOfWindows=0\r\nTemplateFile=one.tml\r\n",
            folder.ReadFile("table.ini"));
}

TEST_F(DocumentCommandsTest, ViewAndMainInputCommandsOpenWindows) {
  WriteTableDocument();
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  EXPECT_EQ(nullptr, document->OpenViewWindow(2));  // the template has two views
  DocumentWindow* second = document->OpenViewWindow(0);
  ASSERT_NE(nullptr, second);
  EXPECT_EQ("Table - doc.vnl", second->Frame().Caption());
  EXPECT_EQ(4u, document->Windows().size());

  DocumentWindow* mainInput = document->Windows()[0].get();
  EXPECT_EQ(mainInput, document->ShowMainInputWindow());
  EXPECT_EQ(1, dynamic_cast<MemoryFrameWindow&>(mainInput->Frame()).activations);

  ASSERT_TRUE(document->CanCloseFrame());
  document->DetachWindow(*mainInput);
  document->Execute();  // copies no window text: mainInput stays
  DocumentWindow* again = document->ShowMainInputWindow();
  ASSERT_NE(nullptr, again);
  EXPECT_EQ("4", again->WindowText());
  EXPECT_EQ("Main Input - doc.vnl", again->Frame().Caption());
}

// Program and template files that are empty or hold any bytes at all give
// a message or an empty view, and the rest of the document still works.
TEST_F(DocumentCommandsTest, EmptyAndBinaryProgramFilesRunAsText) {
  WriteTableDocument("2");
  folder.WriteFile("table.prg", "");
  using namespace std::string_literals;
  folder.WriteFile("summary.prg", "\x00\x01\xff\x7f{{{\""s);
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->Execute();
  // The empty program file runs the (empty) setup text; the binary one is
  // a text that ends at its NUL: nothing runs.
  EXPECT_EQ(0, document->state);
  EXPECT_TRUE(platform.boxes.empty());
  folder.WriteFile("summary.prg", "\x01\xff\x7f{{{\"");
  document->Execute();
  EXPECT_EQ(STATE_NO_END_APOSTROPHE, document->state);
  EXPECT_EQ(1u, platform.boxes.size());
  EXPECT_EQ("", document->Windows()[2]->WindowText());
}

TEST_F(DocumentCommandsTest, ABinaryTemplateGivesNoViews) {
  using namespace std::string_literals;
  folder.WriteFile("t.tml", "\x00[Description]\nNoOfViews=3\x00\n\xff"s);
  folder.WriteFile("doc.vnl", "1");
  folder.WriteFile("doc.ini", "[Description]\nNoOfWindows=1\nTemplateFile=t.tml\n");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  EXPECT_EQ(0, document->viewCount);
  document->Execute();
  EXPECT_EQ(0, document->state);
}

}  // namespace
}  // namespace varnel::testing
