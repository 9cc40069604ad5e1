// varnel-run's --pdf as a reader of the file sees it: poppler's tools give
// the pages, their paper, their header texts and their pixels. A text
// window long enough for three pages and a picture of one red diagonal
// make the document.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "headless/document_run.h"
#include "support/process_run.h"
#include "support/scratch_folder.h"

namespace varnel::testing {
namespace {

constexpr int TABLE_ROWS = 150;

class HandoutPdfTest : public ::testing::Test {
 protected:
  HandoutPdfTest() {
    folder.WriteFile("t.tml",
                     "[Description]\nNoOfViews=2\nMainProgramFileName=main.prg\n"
                     "[View0]\nTitleText=Table\nProgramFileName=table.prg\n"
                     "[View1]\nTitleText=Plot\nTypeOfView=2\nProgramFileName=plot.prg\n");
    folder.WriteFile("main.prg", "EXECVIEWTEMPLATES(0)");
    folder.WriteFile("table.prg", "i := 1; WHILE({i <= " + std::to_string(TABLE_ROWS) +
                                      "}, {PRINTF(\"row %ld\", i); PRINTF(\"%s\", CHR(10)); "
                                      "i := i + 1})");
    folder.WriteFile("plot.prg",
                     "CLEARVIEW(0); FGRCOLOR(255, 0, 0); PENSIZE(4); MOVETO(0, 0); "
                     "LINETO(29999, 29999)");
    folder.WriteFile("doc.vnl", "the main input");
    folder.WriteFile("doc.ini",
                     "[Description]\nNoOfWindows=1\nTemplateFile=t.tml\n"
                     "[Window0]\nWindowType=9999\n");
  }

  int Run(const std::string& pdf, std::optional<PageSize> size = PageSize::A4) {
    DocumentRunOptions options;
    options.openViews = true;
    options.pdfPath = pdf;
    options.pageSize = size;
    std::istringstream in;
    err.str("");
    const std::string path = folder.Path("doc.vnl");
    return RunDocumentBatch(path, options, in, err, {VARNEL_RUNTIME_DIR, path});
  }

  // What a poppler tool printed; the test fails when it did not run well.
  static std::string Tool(const std::vector<std::string>& arguments) {
    const ProcessOutcome outcome = RunProcess(arguments);
    EXPECT_EQ(0, outcome.status) << arguments[0] << ": " << outcome.err
                                 << " (poppler-utils is one of the test packages)";
    return outcome.out;
  }

  std::string PageText(int page) const {
    const std::string number = std::to_string(page);
    return Tool({"/usr/bin/pdftotext", "-f", number, "-l", number, folder.Path("out.pdf"), "-"});
  }

  QImage PageImage(int page) const {
    const std::string number = std::to_string(page);
    Tool({"/usr/bin/pdftoppm", "-r", "50", "-png", "-f", number, "-l", number, "-singlefile",
          folder.Path("out.pdf"), folder.Path("page")});
    return QImage(QString::fromStdString(folder.Path("page.png")));
  }

  ScratchFolder folder;
  std::ostringstream err;
};

// The box around the strongly red pixels; empty when there are none.
QRect RedPixels(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      if (colour.red() > 200 && colour.green() < 100 && colour.blue() < 100) {
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  return box;
}

TEST_F(HandoutPdfTest, ThePagesFollowTheWindowsUnderTheirHeaders) {
  ASSERT_EQ(0, Run(folder.Path("out.pdf"))) << err.str();
  EXPECT_EQ("", err.str());
  const std::string info = Tool({"/usr/bin/pdfinfo", folder.Path("out.pdf")});
  EXPECT_NE(std::string::npos, info.find("Pages:           5\n")) << info;
  EXPECT_NE(std::string::npos, info.find("(A4)")) << info;
  EXPECT_NE(std::string::npos, info.find("Title:           doc.vnl\n")) << info;
  const char* titles[] = {"Main Input", "Table", "Table", "Table", "Plot"};
  for (int page = 1; page <= 5; ++page) {
    SCOPED_TRACE(page);
    const std::string text = PageText(page);
    EXPECT_NE(std::string::npos, text.find(std::string("doc.vnl \u2014 ") + titles[page - 1]))
        << text;
    EXPECT_NE(std::string::npos, text.find("Page " + std::to_string(page) + " of 5")) << text;
  }
  EXPECT_NE(std::string::npos, PageText(1).find("the main input"));
  // Every row once, in order, over the three pages of the table.
  const std::string table = PageText(2) + PageText(3) + PageText(4);
  std::size_t at = 0;
  for (int row = 1; row <= TABLE_ROWS; ++row) {
    const std::size_t found = table.find("row " + std::to_string(row) + "\n", at);
    ASSERT_NE(std::string::npos, found) << "row " << row;
    at = found;
  }
  EXPECT_EQ(std::string::npos, PageText(2).find("row " + std::to_string(TABLE_ROWS) + "\n"));
}

TEST_F(HandoutPdfTest, ThePictureIsDrawnOnItsPageAndTheTextsAreNot) {
  ASSERT_EQ(0, Run(folder.Path("out.pdf"))) << err.str();
  const QImage text = PageImage(2);
  ASSERT_FALSE(text.isNull());
  EXPECT_TRUE(RedPixels(text).isEmpty());
  const QImage picture = PageImage(5);
  ASSERT_FALSE(picture.isNull());
  // A4 at 50 dpi is 413 × 585 pixels or one more; the margins are 15 mm (30 pixels).
  // The square drawing fills the body's width, its diagonal from the body's
  // top-left corner down to the right.
  EXPECT_NEAR(413, picture.width(), 1);
  const QRect red = RedPixels(picture);
  ASSERT_FALSE(red.isEmpty());
  EXPECT_NEAR(30, red.left(), 4);
  EXPECT_NEAR(413 - 30, red.right(), 4);
  EXPECT_NEAR(red.width(), red.height(), 6);
  EXPECT_GT(red.top(), 30);
  EXPECT_LT(red.top(), 60);
  const QColor middle = picture.pixelColor(red.center());
  EXPECT_GT(middle.red(), 200);
  EXPECT_LT(middle.green(), 100);
}

TEST_F(HandoutPdfTest, LetterPaperIsTakenWhenAsked) {
  ASSERT_EQ(0, Run(folder.Path("out.pdf"), PageSize::Letter)) << err.str();
  const std::string info = Tool({"/usr/bin/pdfinfo", folder.Path("out.pdf")});
  EXPECT_NE(std::string::npos, info.find("612 x 792 pts (letter)")) << info;
}

// A file that cannot be written is told, and leaves nothing of its own.
TEST_F(HandoutPdfTest, AFileThatCannotBeWrittenIsAnExportThatFailed) {
  EXPECT_EQ(2, Run(folder.Path("missing/out.pdf")));
  EXPECT_EQ("varnel-run: cannot write " + folder.Path("missing/out.pdf") + "\n", err.str());
  EXPECT_FALSE(std::filesystem::exists(folder.Root() / "missing"));
  folder.MakeFolder("taken.pdf");
  EXPECT_EQ(2, Run(folder.Path("taken.pdf")));
  EXPECT_EQ("varnel-run: cannot write " + folder.Path("taken.pdf") + "\n", err.str());
  EXPECT_TRUE(std::filesystem::is_directory(folder.Root() / "taken.pdf"));
  for (const auto& entry : std::filesystem::directory_iterator(folder.Root())) {
    EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".pdf."))
        << "left " << entry.path();
  }
}

}  // namespace
}  // namespace varnel::testing
