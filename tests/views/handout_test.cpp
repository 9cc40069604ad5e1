// The handout of a document, apart from any toolkit: which windows it shows
// in which order under which headers, how texts are set and broken across
// pages, and that a stop cuts it short. A recording page device stands in
// for the PDF file.
#include "views/handout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/document_fixture.h"
#include "support/recording_canvas.h"

namespace varnel::testing {
namespace {

// Every character ADVANCE units wide, every line as high as its font.
constexpr int ADVANCE = 10;

FontMetrics FixedMetrics(int lineHeight) {
  FontMetrics metrics;
  metrics.lineHeight = lineHeight;
  metrics.advances.fill(ADVANCE);
  return metrics;
}

// Pages of bodyWidth × bodyHeight units at 96 per inch, so that a window's
// font keeps its height; each page's header and canvas calls are kept.
class RecordingPages : public PageDevice {
 public:
  RecordingPages(int bodyWidth, int bodyHeight) : width_(bodyWidth), height_(bodyHeight) {}

  int PixelsPerInch() const override { return 96; }
  int BodyWidth() const override { return width_; }
  int BodyHeight() const override { return height_; }
  FontMetrics MeasureFont(const FontDescription& font) override {
    return FixedMetrics(font.height);
  }
  Canvas& BeginPage(const PageHeader& header) override {
    headers.push_back(header);
    pages.push_back(std::make_unique<RecordingCanvas>());
    pages.back()->printer = true;
    return *pages.back();
  }
  bool Finish() override { return true; }

  // "title page/pages" of every page.
  std::vector<std::string> Headers() const {
    std::vector<std::string> described;
    for (const PageHeader& header : headers) {
      described.push_back(header.windowTitle + " " + std::to_string(header.page) + "/" +
                          std::to_string(header.pages));
    }
    return described;
  }
  // The texts page k drew, as "text X Y TEXT" calls.
  std::vector<std::string> Texts(std::size_t k) const {
    std::vector<std::string> texts;
    for (const std::string& call : pages.at(k)->calls) {
      if (call.rfind("text ", 0) == 0) texts.push_back(call);
    }
    return texts;
  }
  bool DrewLines(std::size_t k) const {
    for (const std::string& call : pages.at(k)->calls) {
      if (call.rfind("line ", 0) == 0) return true;
    }
    return false;
  }

  std::vector<PageHeader> headers;
  std::vector<std::unique_ptr<RecordingCanvas>> pages;

 private:
  int width_;
  int height_;
};

class StoppingPlatform : public RecordingPlatform {
 public:
  bool StopRequested() const override { return stop; }
  bool stop = false;
};

class HandoutTest : public DocumentFixture {
 protected:
  // A template of a text view Table, a graphics view Plot and a text view
  // Notes, opened with a window on each in that order and run.
  Document* OpenMixedDocument(const std::string& tableProgram) {
    folder.WriteFile("mixed.tml",
                     "[Description]\nNoOfViews=3\nMainProgramFileName=main.prg\n"
                     "[View0]\nTitleText=Table\nProgramFileName=table.prg\n"
                     "[View1]\nTitleText=Plot\nTypeOfView=2\nProgramFileName=plot.prg\n"
                     "[View2]\nTitleText=Notes\nProgramFileName=notes.prg\n");
    folder.WriteFile("main.prg", "EXECVIEWTEMPLATES(0)");
    folder.WriteFile("table.prg", tableProgram);
    folder.WriteFile("plot.prg", "CLEARVIEW(0); MOVETO(0, 0); LINETO(30000, 30000)");
    folder.WriteFile("notes.prg", "PRINTF(\"%s\", \"notes\")");
    folder.WriteFile("doc.vnl", "main input");
    folder.WriteFile("doc.ini",
                     "[Description]\nNoOfWindows=1\nTemplateFile=mixed.tml\n"
                     "[Window0]\nWindowType=9999\n");
    Document* document = Open("doc.vnl");
    if (document == nullptr) return nullptr;
    document->OpenMissingViews();
    document->Execute();
    return document;
  }
};

TEST_F(HandoutTest, TheMainInputComesFirstThenEveryOutputWindowInWindowOrder) {
  Document* document = OpenMixedDocument("PRINTF(\"%s\", \"table\")");
  ASSERT_NE(nullptr, document);
  const Handout handout = HandoutOf(*document);
  EXPECT_EQ("doc.vnl", handout.documentName);
  EXPECT_EQ(std::vector<std::string>{}, platform.Texts());
  RecordingPages pages(1000, 1000);
  ASSERT_TRUE(PaintHandout(handout, pages, platform));
  EXPECT_EQ((std::vector<std::string>{"Main Input 1/4", "Table 2/4", "Plot 3/4", "Notes 4/4"}),
            pages.Headers());
  for (const PageHeader& header : pages.headers) EXPECT_EQ("doc.vnl", header.documentName);
  EXPECT_EQ((std::vector<std::string>{"text 0 0 main input"}), pages.Texts(0));
  EXPECT_EQ((std::vector<std::string>{"text 0 0 table"}), pages.Texts(1));
  EXPECT_TRUE(pages.DrewLines(2));
  EXPECT_FALSE(pages.DrewLines(1));
  EXPECT_EQ((std::vector<std::string>{"text 0 0 notes"}), pages.Texts(3));
}

// The main input window closed: its text is still the handout's first page.
TEST_F(HandoutTest, WithoutAMainInputWindowTheDocumentsTextIsShown) {
  Document* document = OpenMixedDocument("PRINTF(\"%s\", \"table\")");
  ASSERT_NE(nullptr, document);
  document->DetachWindow(*document->MainInputWindow());
  const Handout handout = HandoutOf(*document);
  ASSERT_EQ(4u, handout.windows.size());
  EXPECT_EQ("Main Input", handout.windows[0].title);
  EXPECT_EQ("main input", handout.windows[0].text);
  EXPECT_GT(handout.windows[0].font.height, 0);
}

TEST_F(HandoutTest, ALongTextIsBrokenAcrossPagesAndThePagesAreNumberedThrough) {
  Document* document = OpenMixedDocument(
      "i := 1; WHILE({i <= 7}, {PRINTF(\"line %ld\", i); PRINTF(\"%s\", CHR(10)); i := i + 1})");
  ASSERT_NE(nullptr, document);
  const Handout handout = HandoutOf(*document);
  const int lineHeight = handout.windows[1].font.height;
  ASSERT_GT(lineHeight, 0);
  // Three lines a page: seven lines and the empty one after the last line
  // end take three pages.
  RecordingPages pages(1000, 3 * lineHeight + lineHeight / 2);
  ASSERT_TRUE(PaintHandout(handout, pages, platform));
  EXPECT_EQ((std::vector<std::string>{"Main Input 1/6", "Table 2/6", "Table 3/6", "Table 4/6",
                                      "Plot 5/6", "Notes 6/6"}),
            pages.Headers());
  const std::string second = std::to_string(lineHeight);
  const std::string third = std::to_string(2 * lineHeight);
  EXPECT_EQ((std::vector<std::string>{"text 0 0 line 1", "text 0 " + second + " line 2",
                                      "text 0 " + third + " line 3"}),
            pages.Texts(1));
  EXPECT_EQ((std::vector<std::string>{"text 0 0 line 4", "text 0 " + second + " line 5",
                                      "text 0 " + third + " line 6"}),
            pages.Texts(2));
  EXPECT_EQ((std::vector<std::string>{"text 0 0 line 7"}), pages.Texts(3));
}

TEST_F(HandoutTest, AStopEndsTheHandoutBeforeItsNextPage) {
  StoppingPlatform stopping;
  stopping.executableDirectory = VARNEL_RUNTIME_DIR;
  Workspace own{stopping, factory};
  folder.WriteFile("doc.vnl", "x");
  Document* document = own.OpenDocumentFile(folder.Path("doc.vnl"));
  ASSERT_NE(nullptr, document);
  const Handout handout = HandoutOf(*document);
  RecordingPages pages(1000, 1000);
  stopping.stop = true;
  EXPECT_FALSE(PaintHandout(handout, pages, stopping));
  EXPECT_TRUE(pages.headers.empty());
}

struct SetCase {
  const char* name;
  const char* text;
  int widthInCharacters;
  std::vector<std::string> lines;
};

class SetTextLinesTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetTextLinesTest, LinesAreBrokenWhereTheyReachTheEdge) {
  const SetCase& c = GetParam();
  EXPECT_EQ(c.lines, SetTextLines(c.text, FixedMetrics(16), c.widthInCharacters * ADVANCE));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetTextLinesTest,
    ::testing::Values(SetCase{"Empty", "", 10, {""}},
                      SetCase{"EveryLineBreak", "a\r\nb\nc\rd", 10, {"a", "b", "c", "d"}},
                      SetCase{"EmptyLinesStay", "a\r\n\r\nb\r\n", 10, {"a", "", "b", ""}},
                      SetCase{"FitsExactly", "abcde", 5, {"abcde"}},
                      SetCase{
                          "AfterTheLastBlankThatFits", "one two three", 9, {"one two ", "three"}},
                      SetCase{"WithoutBlankAtTheEdge", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                      SetCase{"OneCharacterAtLeast", "abc", 0, {"a", "b", "c"}},
                      SetCase{"TabsToEveryEighthColumn", "a\tb\tc", 40, {"a       b       c"}},
                      SetCase{"TabsCountAsTheirSpaces", "ab\tcd", 8, {"ab      ", "cd"}}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return info.param.name; });

}  // namespace
}  // namespace varnel::testing
