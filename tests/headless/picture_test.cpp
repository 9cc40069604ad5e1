// Pictures of the headless platform: bitmaps painted by Qt on the offscreen
// platform, exact and smooth, the exported BMP and PNG files read back by
// Qt's own image reader, at their size and scaled, the installed fonts, and
// the sizes refused.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_platform.h"
#include "headless/picture_export.h"
#include "headless/picture_toolkit.h"
#include "headless/svg_canvas.h"
#include "support/scratch_folder.h"
#include "views/bitmap_export.h"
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
  return image.convertToFormat(QImage::Format_RGB32);
}

// The pixels of a bitmap painted with the whole drawing, side × side.
QImage Painted(Platform& platform, const DrawingList& list, int side, Rendering rendering) {
  PaintState state;
  const std::unique_ptr<BitmapCanvas> bitmap =
      RenderDrawing(platform, list, DEFAULT_CLIP, state, side, side, rendering);
  if (!bitmap) return QImage();
  QImage image(bitmap->Width(), bitmap->Height(), QImage::Format_RGB32);
  std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(bitmap->Width()));
  for (int y = 0; y < bitmap->Height(); ++y) {
    bitmap->ReadRow(y, row.data());
    for (int x = 0; x < bitmap->Width(); ++x) {
      const std::uint8_t* bgr = &row[3 * static_cast<std::size_t>(x)];
      image.setPixel(x, y, qRgb(bgr[2], bgr[1], bgr[0]));
    }
  }
  return image;
}

PictureOptions SizedAs(int width, int height) {
  PictureOptions options;
  options.width = width;
  options.height = height;
  return options;
}

// How far a pixel is from white, 0 to 255: the most any channel lacks.
int Ink(const QImage& image, int x, int y) {
  const QRgb pixel = image.pixel(x, y);
  return 255 - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
}

bool InkNear(const QImage& image, int x, int y, int least) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx;
      const int ny = y + dy;
      if (image.valid(nx, ny) && Ink(image, nx, ny) >= least) return true;
    }
  }
  return false;
}

// Whether a smooth picture on white shows what the exact one shows: every
// pixel the exact picture inks has a quarter of ink there in the smooth
// one or half of it beside, so a line left out or moved by two pixels
// fails; and every pixel the smooth one inks by more than half has an
// inked pixel of the exact picture beside it, so a line drawn where the
// exact picture has none fails. Edges blended over a pixel, and letters
// shaped a little otherwise when smoothed, pass. "" when they agree, else
// the first pixel that does not.
std::string SmoothDiffers(const QImage& exact, const QImage& smooth) {
  if (exact.size() != smooth.size()) return "the sizes differ";
  constexpr int QUARTER = 64;
  constexpr int HALF = 128;
  for (int y = 0; y < exact.height(); ++y) {
    for (int x = 0; x < exact.width(); ++x) {
      const std::string at = std::to_string(x) + "," + std::to_string(y);
      if (Ink(exact, x, y) == 255 && Ink(smooth, x, y) < QUARTER && !InkNear(smooth, x, y, HALF)) {
        return "missing at " + at;
      }
      if (Ink(smooth, x, y) > HALF && !InkNear(exact, x, y, 255)) return "stray at " + at;
    }
  }
  return "";
}

// The black pixels of column x, counted: the width of a level line there.
int BlackRows(const QImage& image, int x) {
  int rows = 0;
  for (int y = 0; y < image.height(); ++y) rows += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
  return rows;
}

// The rows from the first to the last that hold ink within columns
// left..right.
int InkedHeight(const QImage& image, int left, int right) {
  int top = image.height();
  int bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = left; x < right; ++x) {
      if (Ink(image, x, y) < 128) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return bottom < top ? 0 : bottom - top + 1;
}

TEST(PictureTest, TheExportedFilesHoldTheDrawingAsQtReadsThem) {
  ScratchFolder scratch;
  Headless headless;
  PictureOptions options = SizedAs(100, 80);
  options.svg = true;
  ASSERT_TRUE(ExportPicture(headless.platform, RedLineOn(0xFFFFFF), DEFAULT_CLIP, options,
                            scratch.Path("pic"), headless.err))
      << headless.err.str();
  EXPECT_EQ("", headless.err.str());
  const QImage bmp = ReadImage(scratch.Path("pic.bmp"), "bmp");
  ASSERT_EQ(100, bmp.width());
  ASSERT_EQ(80, bmp.height());
  // The record area is scaled by 80 / 30000 and drawn from the top-left;
  // the background fill covers all of the bitmap.
  EXPECT_EQ(QColor(Qt::red), bmp.pixelColor(0, 40));
  EXPECT_EQ(QColor(Qt::red), bmp.pixelColor(79, 40));
  EXPECT_EQ(QColor(Qt::white), bmp.pixelColor(90, 40));
  EXPECT_EQ(QColor(Qt::white), bmp.pixelColor(40, 20));
  EXPECT_EQ(QColor(Qt::white), bmp.pixelColor(40, 79));
  // The PNG file is the smooth picture of the same drawing: a level line is
  // as red along its length, only its round ends are blended.
  const QImage png = ReadImage(scratch.Path("pic.png"), "png");
  EXPECT_EQ("", SmoothDiffers(bmp, png));
  EXPECT_EQ(QColor(Qt::red), png.pixelColor(40, 40));
  EXPECT_EQ(QColor(Qt::white), png.pixelColor(40, 38));
  EXPECT_NE(std::string::npos, scratch.ReadFile("pic.svg").find("<svg"));
  EXPECT_EQ(std::string::npos, scratch.ReadFile("pic.svg").find("crispEdges"));
}

TEST(PictureTest, WithoutAntiAliasingThePngHoldsTheBmpsPixels) {
  ScratchFolder scratch;
  Headless headless;
  DrawingList list = RedLineOn(0xFFFFFF);
  list.Append(OP_LINE, DrawingList::PackPoint(3000, 29000));
  PictureOptions options = SizedAs(120, 90);
  options.antialias = false;
  options.svg = true;
  ASSERT_TRUE(ExportPicture(headless.platform, list, DEFAULT_CLIP, options, scratch.Path("pic"),
                            headless.err))
      << headless.err.str();
  const QImage bmp = ReadImage(scratch.Path("pic.bmp"), "bmp");
  const QImage png = ReadImage(scratch.Path("pic.png"), "png");
  ASSERT_EQ(bmp.size(), png.size());
  EXPECT_TRUE(bmp == png);
  EXPECT_NE(std::string::npos, scratch.ReadFile("pic.svg").find("shape-rendering=\"crispEdges\""));
}

// The tolerance the smooth pictures are compared with still tells a line
// that is missing or drawn two pixels off from the exact picture.
TEST(PictureTest, ASmoothPictureAgreesWithTheExactOneAndOnlyWithIt) {
  Headless headless;
  // At 150 pixels a pixel is 200 units of the record area.
  const auto drawing = [](int shift, bool withDiagonal) {
    DrawingList list;
    list.Append(OP_BKCOLOR, 0xFFFFFF);
    list.Append(OP_PENWIDTH, std::bit_cast<std::uint32_t>(3.0f));
    list.Append(OP_COLOR, BLUE);
    list.Append(OP_MOVE, DrawingList::PackPoint(2000, 4000));
    list.Append(OP_LINE, DrawingList::PackPoint(28000, 4000));
    list.Append(OP_LINE, DrawingList::PackPoint(28000, 26000));
    list.Append(OP_PENWIDTH, std::bit_cast<std::uint32_t>(0.5f));
    list.Append(OP_COLOR, 0);
    list.Append(OP_MOVE, DrawingList::PackPoint(1000, 8000 + shift));
    if (withDiagonal) list.Append(OP_LINE, DrawingList::PackPoint(25000, 27000 + shift));
    list.AppendText(OP_FONTFACE, "DejaVu Sans");
    list.Append(OP_FONTSIZE, 3000);
    list.Append(OP_MOVE, DrawingList::PackPoint(3000, 12000));
    list.AppendText(OP_TEXT, "Hg 42");
    return list;
  };
  const QImage exact = Painted(headless.platform, drawing(0, true), 150, Rendering{});
  EXPECT_EQ("", SmoothDiffers(exact, Painted(headless.platform, drawing(0, true), 150,
                                             Rendering{.antialias = true})));
  EXPECT_NE("", SmoothDiffers(exact, Painted(headless.platform, drawing(400, true), 150,
                                             Rendering{.antialias = true})));
  EXPECT_NE("", SmoothDiffers(exact, Painted(headless.platform, drawing(0, false), 150,
                                             Rendering{.antialias = true})));
}

// A picture at twice the size is the same picture: shrunk back it agrees
// with the picture at its own size, while its pen and its letters are
// twice as big. The programs' window stays the size asked for.
TEST(PictureTest, AScaledExportIsTheSamePictureEnlarged) {
  ScratchFolder scratch;
  Headless headless;
  DrawingList list;
  list.Append(OP_BKCOLOR, 0xFFFFFF);
  list.Append(OP_PENWIDTH, std::bit_cast<std::uint32_t>(3.0f));
  list.Append(OP_MOVE, DrawingList::PackPoint(1000, 3000));
  list.Append(OP_LINE, DrawingList::PackPoint(14000, 3000));
  list.Append(OP_PENWIDTH, std::bit_cast<std::uint32_t>(1.5f));
  list.Append(OP_COLOR, RED);
  list.Append(OP_MOVE, DrawingList::PackPoint(1000, 28000));
  list.Append(OP_LINE, DrawingList::PackPoint(14000, 8000));
  list.AppendText(OP_FONTFACE, "DejaVu Sans");
  list.Append(OP_FONTSIZE, 2400);
  list.Append(OP_MOVE, DrawingList::PackPoint(16000, 2000));
  list.AppendText(OP_TEXT, "H");
  PictureOptions options = SizedAs(300, 300);
  options.svg = true;
  ASSERT_TRUE(ExportPicture(headless.platform, list, DEFAULT_CLIP, options, scratch.Path("one"),
                            headless.err));
  options.scale = 2.0;
  ASSERT_TRUE(ExportPicture(headless.platform, list, DEFAULT_CLIP, options, scratch.Path("two"),
                            headless.err));
  const QImage one = ReadImage(scratch.Path("one.bmp"), "bmp");
  for (const auto& [path, format] :
       {std::pair{scratch.Path("two.bmp"), "bmp"}, std::pair{scratch.Path("two.png"), "png"}}) {
    SCOPED_TRACE(format);
    const QImage two = ReadImage(path, format);
    ASSERT_EQ(QSize(600, 600), two.size());
    const QImage shrunk = two.scaled(300, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_EQ("", SmoothDiffers(one, shrunk));
  }
  const QImage two = ReadImage(scratch.Path("two.bmp"), "bmp");
  // The black line of 3 points: 2 pixels at 300 pixels wide, 4 at 600.
  EXPECT_EQ(2, BlackRows(one, 50));
  EXPECT_EQ(4, BlackRows(two, 100));
  // The letter H, alone right of the middle, twice as high.
  const int height = InkedHeight(one, 150, 300);
  EXPECT_GT(height, 8);
  EXPECT_NEAR(2 * height, InkedHeight(two, 300, 600), 1);
  EXPECT_NE(std::string::npos, scratch.ReadFile("two.svg").find("width=\"600\" height=\"600\""));
}

TEST(PictureTest, TheBmpFileHeadersAreThoseOfThe24BitExport) {
  ScratchFolder scratch;
  Headless headless;
  ASSERT_TRUE(ExportPicture(headless.platform, RedLineOn(0xFFFFFF), DEFAULT_CLIP, SizedAs(101, 4),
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
  const std::unique_ptr<BitmapCanvas> bitmap = headless.platform.MakeBitmap(60, 60, Rendering{});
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
  const std::unique_ptr<BitmapCanvas> bitmap = headless.platform.MakeBitmap(200, 60, Rendering{});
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
    EXPECT_FALSE(headless.platform.MakeBitmap(width, height, Rendering{}))
        << width << "x" << height;
  }
  EXPECT_TRUE(headless.platform.MakeBitmap(1, 1, Rendering{}));

  ScratchFolder scratch;
  EXPECT_FALSE(ExportPicture(headless.platform, RedLineOn(0xFFFFFF), DEFAULT_CLIP,
                             SizedAs(32767, 32767), scratch.Path("pic"), headless.err));
  EXPECT_EQ("Could not create the bitmap, use smaller width and height values.\n",
            headless.err.str());
  EXPECT_EQ("", scratch.ReadFile("pic.bmp"));
}

TEST(PictureTest, FacesAreFoundAmongTheInstalledFonts) {
  Headless headless;
  ASSERT_TRUE(headless.platform.MakeBitmap(1, 1, Rendering{}));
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
  SvgCanvas canvas(300, 200, HEADLESS_PIXELS_PER_INCH, Rendering{}, svg.Writer());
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
  SvgCanvas nothing(10, 10, HEADLESS_PIXELS_PER_INCH, Rendering{}, empty.Writer());
  ASSERT_TRUE(nothing.Finish());
  EXPECT_NE(std::string::npos, empty.text.find("</svg>"));
}

// A curve is one path however long, handed on in pieces while it is
// painted; texts are escaped and in UTF-8.
TEST(PictureTest, TheSvgIsWrittenWhileItIsPainted) {
  SvgText svg;
  SvgCanvas canvas(100, 100, HEADLESS_PIXELS_PER_INCH, Rendering{}, svg.Writer());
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
  SvgCanvas canvas(10, 10, HEADLESS_PIXELS_PER_INCH, Rendering{},
                   [](std::string_view) { return false; });
  canvas.MoveTo(0, 0);
  canvas.LineTo(5, 5);
  EXPECT_FALSE(canvas.Finish());
}

}  // namespace
}  // namespace varnel::testing
