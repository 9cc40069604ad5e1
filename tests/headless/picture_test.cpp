// Pictures of the headless platform: bitmaps painted by Qt on the offscreen
// platform, the exported BMP and PNG files read back by Qt's own image
// reader, the installed fonts, and the sizes refused.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_platform.h"
#include "headless/picture_export.h"
#include "headless/picture_toolkit.h"
#include "headless/svg_canvas.h"
#include "support/scratch_folder.h"
#include "views/painting.h"

namespace varnel::testing {
namespace {

const DoubleRect DEFAULT_CLIP{0, 0, 30000, 30000};
constexpr std::uint32_t RED = 0x0000FF;
constexpr std::uint32_t BLUE = 0xFF0000;

struct Headless {
  std::istringstream in;
  std::ostringstream err;
  HeadlessPlatform platform{in, err, VARNEL_RUNTIME_DIR, ""};
};

// A red line across the middle on the background colour.
DrawingList RedLineOn(std::uint32_t background) {
  DrawingList list;
  list.Append(OP_BKCOLOR, background);
  list.Append(OP_COLOR, RED);
  list.Append(OP_MOVE, DrawingList::PackPoint(0, 15000));
  list.Append(OP_LINE, DrawingList::PackPoint(30000, 15000));
  return list;
}

QImage ReadImage(const std::string& path, const char* format) {
  QImageReader reader(QString::fromStdString(path), format);
  QImage image = reader.read();
  EXPECT_FALSE(image.isNull()) << path << ": " << reader.errorString().toStdString();
  return image;
}

TEST(PictureTest, TheExportedFilesHoldTheDrawingAsQtReadsThem) {
  ScratchFolder scratch;
  Headless headless;
  ASSERT_TRUE(ExportPicture(headless.platform, RedLineOn(0xFFFFFF), DEFAULT_CLIP, 100, 80, true,
                            scratch.Path("pic"), headless.err))
      << headless.err.str();
  EXPECT_EQ("", headless.err.str());
  for (const auto& [path, format] :
       {std::pair{scratch.Path("pic.bmp"), "bmp"}, std::pair{scratch.Path("pic.png"), "png"}}) {
    SCOPED_TRACE(format);
    const QImage image = ReadImage(path, format);
    ASSERT_EQ(100, image.width());
    ASSERT_EQ(80, image.height());
    // The record area is scaled by 80 / 30000 and drawn from the top-left;
    // the background fill covers all of the bitmap.
    EXPECT_EQ(QColor(Qt::red), image.pixelColor(0, 40));
    EXPECT_EQ(QColor(Qt::red), image.pixelColor(79, 40));
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(90, 40));
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(40, 20));
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(40, 79));
  }
  EXPECT_NE(std::string::npos, scratch.ReadFile("pic.svg").find("<svg"));
}

TEST(PictureTest, TheBmpFileHeadersAreThoseOfThe24BitExport) {
  ScratchFolder scratch;
  Headless headless;
  ASSERT_TRUE(ExportPicture(headless.platform, RedLineOn(0xFFFFFF), DEFAULT_CLIP, 101, 4, false,
                            scratch.Path("pic"), headless.err));
  const std::string file = scratch.ReadFile("pic.bmp");
  const std::array<std::uint8_t, 54> expected = {
      'B',  'M', 0xF6, 4, 0, 0,         // file size: 54 + 4 rows of 304 bytes
      0,    0,   0,    0,               // reserved
      54,   0,   0,    0,               // where the rows begin
      40,   0,   0,    0,               // information header size
      101,  0,   0,    0,               // width
      4,    0,   0,    0,               // height
      1,    0,                          // planes
      24,   0,                          // bits per pixel
      0,    0,   0,    0,               // uncompressed
      0xC0, 4,   0,    0,               // image size 1216
      0,    0,   0,    0, 0, 0, 0, 0,   // resolutions
      0,    0,   0,    0, 0, 0, 0, 0};  // no colour table
  ASSERT_EQ(54u + 1216u, file.size());
  EXPECT_EQ(std::string(expected.begin(), expected.end()), file.substr(0, 54));
  // The bottom row comes first: white as the fill left it, then the padding.
  EXPECT_EQ(std::string(303, '\xFF') + std::string(1, '\0'), file.substr(54, 304));
  // Row 2 from the top holds the line: blue 0, green 0, red 255.
  EXPECT_EQ(std::string("\0\0\xFF", 3), file.substr(54 + 304, 3));
}

TEST(PictureTest, ABackgroundRecordFillsTheBitmapAndOnlyThePenDraws) {
  Headless headless;
  const DrawingList list = RedLineOn(BLUE);
  PaintState state;
  state.paintedUpTo = -1;
  state.useGivenRect = true;
  state.givenWidth = state.givenHeight = 60;
  const std::unique_ptr<BitmapCanvas> bitmap = headless.platform.MakeBitmap(60, 60);
  ASSERT_TRUE(bitmap);
  PaintDrawing(list, DEFAULT_CLIP, state, 0, 0, *bitmap, headless.platform);
  // Every pixel is the fill's blue or the line's red: nothing is blended.
  std::vector<std::uint8_t> row(3 * 60);
  int red = 0;
  for (int y = 0; y < 60; ++y) {
    bitmap->ReadRow(y, row.data());
    for (int x = 0; x < 60; ++x) {
      const std::uint8_t* bgr = &row[3 * x];
      const bool isRed = bgr[0] == 0 && bgr[1] == 0 && bgr[2] == 255;
      const bool isBlue = bgr[0] == 255 && bgr[1] == 0 && bgr[2] == 0;
      ASSERT_TRUE(isRed || isBlue) << x << "," << y;
      if (isRed) {
        ++red;
        EXPECT_EQ(30, y);
      }
    }
  }
  EXPECT_GE(red, 60);
}

TEST(PictureTest, TextIsDrawnBelowAndRightOfItsPointWithoutBlending) {
  Headless headless;
  const std::unique_ptr<BitmapCanvas> bitmap = headless.platform.MakeBitmap(200, 60);
  ASSERT_TRUE(bitmap);
  bitmap->SaveState();
  ASSERT_TRUE(bitmap->SetFont(FontDescription{"Fixedsys", 20}));
  bitmap->SetTextColor(0);
  bitmap->DrawText(50, 20, "Hello");
  EXPECT_FALSE(bitmap->SetFont(FontDescription{"Fixedsys", 0}));
  bitmap->RestoreState();
  std::vector<std::uint8_t> row(3 * 200);
  int ink = 0;
  for (int y = 0; y < 60; ++y) {
    bitmap->ReadRow(y, row.data());
    for (int x = 0; x < 200; ++x) {
      const std::uint8_t* bgr = &row[3 * x];
      if (bgr[0] == 255 && bgr[1] == 255 && bgr[2] == 255) continue;
      ASSERT_TRUE(bgr[0] == 0 && bgr[1] == 0 && bgr[2] == 0) << x << "," << y;
      ++ink;
      // Within the text's cell of 20 pixels below its top-left corner.
      EXPECT_GE(x, 50);
      EXPECT_GE(y, 20);
      EXPECT_LT(y, 40);
    }
  }
  EXPECT_GT(ink, 20);
}

TEST(PictureTest, SizesWhoseBytesCannotBeHadAreRefused) {
  Headless headless;
  for (const auto& [width, height] :
       {std::pair{32767, 32767}, std::pair{20000, 20000}, std::pair{0, 10}, std::pair{10, -1}}) {
    EXPECT_FALSE(headless.platform.MakeBitmap(width, height)) << width << "x" << height;
  }
  EXPECT_TRUE(headless.platform.MakeBitmap(1, 1));

  ScratchFolder scratch;
  EXPECT_FALSE(ExportPicture(headless.platform, RedLineOn(0xFFFFFF), DEFAULT_CLIP, 32767, 32767,
                             false, scratch.Path("pic"), headless.err));
  EXPECT_EQ("Could not create the bitmap, use smaller width and height values.\n",
            headless.err.str());
  EXPECT_EQ("", scratch.ReadFile("pic.bmp"));
}

TEST(PictureTest, FacesAreFoundAmongTheInstalledFonts) {
  Headless headless;
  ASSERT_TRUE(headless.platform.MakeBitmap(1, 1));
  const struct {
    const char* face;
    std::optional<std::string> found;
  } cases[] = {
      {"Fixedsys", "Fixedsys"},
      {"FIXEDSYS", "Fixedsys"},
      {"", "Fixedsys"},
      {"DejaVu Sans", "DejaVu Sans"},
      {"dejavu sans mono", "DejaVu Sans Mono"},
      {"DejaVu", std::nullopt},
      {"No Such Face", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.found, headless.platform.FindFontFamily(c.face)) << c.face;
  }
}

// What the SVG canvas wrote, piece by piece.
struct SvgText {
  std::string text;
  int pieces = 0;
  SvgCanvas::Writer Writer() {
    return [this](std::string_view piece) {
      text.append(piece);
      ++pieces;
      return true;
    };
  }
};

TEST(PictureTest, TheSameRoutinePaintsAnSvgDocument) {
  Headless headless;
  SvgText svg;
  SvgCanvas canvas(300, 200, HEADLESS_PIXELS_PER_INCH, svg.Writer());
  PaintState state;
  state.paintedUpTo = -1;
  PaintDrawing(RedLineOn(0xFFFFFF), DEFAULT_CLIP, state, 300, 200, canvas, headless.platform);
  ASSERT_TRUE(canvas.Finish());
  EXPECT_NE(std::string::npos, svg.text.find("<svg"));
  EXPECT_NE(
      std::string::npos,
      svg.text.find("<rect x=\"0\" y=\"0\" width=\"30000\" height=\"30000\" fill=\"#ffffff\"/>"));
  EXPECT_NE(std::string::npos,
            svg.text.find("stroke=\"#ff0000\" stroke-width=\"1\" d=\"M0 100L200 100\"/>"));
  EXPECT_EQ("</svg>\n", svg.text.substr(svg.text.size() - 7));

  SvgText empty;
  SvgCanvas nothing(10, 10, HEADLESS_PIXELS_PER_INCH, empty.Writer());
  ASSERT_TRUE(nothing.Finish());
  EXPECT_NE(std::string::npos, empty.text.find("</svg>"));
}

// A curve is one path however long, handed on in pieces while it is
// painted; texts are escaped and in UTF-8.
TEST(PictureTest, TheSvgIsWrittenWhileItIsPainted) {
  SvgText svg;
  SvgCanvas canvas(100, 100, HEADLESS_PIXELS_PER_INCH, svg.Writer());
  canvas.SetPen(2, 0xFF0000);
  canvas.MoveTo(0, 0);
  for (int i = 0; i < 100000; ++i) canvas.LineTo(i % 100, i % 7);
  EXPECT_GT(svg.pieces, 5);
  FontDescription font;
  font.face = "DejaVu Sans";
  font.height = 20;
  ASSERT_TRUE(canvas.SetFont(font));
  canvas.DrawText(5, 10, "a<b & \"\xE9\"\x01");
  ASSERT_TRUE(canvas.Finish());
  EXPECT_EQ(1, [&] {
    int paths = 0;
    for (std::size_t at = svg.text.find("<path"); at != std::string::npos;
         at = svg.text.find("<path", at + 1)) {
      ++paths;
    }
    return paths;
  }());
  EXPECT_NE(std::string::npos,
            svg.text.find("stroke=\"#0000ff\" stroke-width=\"2\" d=\"M0 0L0 0L1 1"));
  EXPECT_NE(std::string::npos, svg.text.find(">a&lt;b &amp; &quot;\xC3\xA9&quot;</text>"));
}

// A file that stops taking pieces fails the picture.
TEST(PictureTest, AnSvgWhosePiecesCannotBeWrittenFails) {
  SvgCanvas canvas(10, 10, HEADLESS_PIXELS_PER_INCH, [](std::string_view) { return false; });
  canvas.MoveTo(0, 0);
  canvas.LineTo(5, 5);
  EXPECT_FALSE(canvas.Finish());
}

}  // namespace
}  // namespace varnel::testing
