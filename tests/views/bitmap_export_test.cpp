// The bitmap export: the BMP file's bytes, and the Save Contents command's
// dialogue, checks and messages over a platform whose bitmaps record what
// was painted on them.
#include "views/bitmap_export.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <bit>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/recording_canvas.h"
#include "support/recording_platform.h"
#include "support/scratch_folder.h"
#include "views/bmp_file.h"

namespace varnel::testing {
namespace {

// Reads four bytes as a little-endian number, the last byte first so that each shift moves the
// earlier ones up: 78, 0, 0, 0 gives 78. The cast to an unsigned byte keeps a char above 127 from
// spreading its sign bit over the higher bytes. The caller makes sure that offset + 3 lies inside
// the string.
std::uint32_t Field32(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
  return value;
}

TEST(BmpFileTest, TheHeadersHoldEveryFieldOfA24BitPictureWithoutColourTable) {
  const auto headers = BmpHeaders(3, 2);
  ASSERT_TRUE(headers);
  const std::array<std::uint8_t, BMP_HEADERS_SIZE> expected = {
      'B', 'M',        // type
      78,  0,   0, 0,  // file size: 54 + 24
      0,   0,   0, 0,  // reserved
      54,  0,   0, 0,  // where the rows begin
      40,  0,   0, 0,  // information header size
      3,   0,   0, 0,  // width
      2,   0,   0, 0,  // height: rows bottom first
      1,   0,          // planes
      24,  0,          // bits per pixel
      0,   0,   0, 0,  // uncompressed
      24,  0,   0, 0,  // image size: 2 rows of 9 bytes padded to 12
      0,   0,   0, 0,  // horizontal resolution
      0,   0,   0, 0,  // vertical resolution
      0,   0,   0, 0,  // colours used
      0,   0,   0, 0,  // colours important
  };
  EXPECT_EQ(expected, *headers);
}

// A row is three bytes a pixel rounded up to a multiple of four: width 5 gives 15, so 16, and
// three rows give 48. The largest accepted case, 98304 * 32767 = 3221127168, fits an unsigned
// 32-bit field but not a signed one. 120000 * 40000 = 4800000000 fits neither, so no headers come
// back.
TEST(BmpFileTest, SizesFollowTheRowsPaddedToFourBytes) {
  const struct {
    int width, height;
    std::uint64_t rowSize;
    std::optional<std::uint32_t> imageSize;
  } cases[] = {
      {1, 1, 4, 4},
      {4, 1, 12, 12},
      {5, 3, 16, 48},
      {640, 480, 1920, 921600},
      {32767, 32767, 98304, 3221127168u},
      {0, 10, 0, std::nullopt},
      {10, 0, 32, std::nullopt},
      {-1, 10, 0, std::nullopt},
      // beyond what the format's 32-bit sizes can say
      {40000, 40000, 120000, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The row size is checked for widths from 0 up; the 0 in the case of width -1 only fills the
    // column.
    if (c.width >= 0) {
      EXPECT_EQ(c.rowSize, BmpRowSize(c.width));
    }
    const auto headers = BmpHeaders(c.width, c.height);
    ASSERT_EQ(c.imageSize.has_value(), headers.has_value());
    if (!headers) continue;
    const std::string bytes(headers->begin(), headers->end());
    // In the headers the image size stands at byte 34 and the file size at byte 2, the latter
    // larger by the 54 header bytes.
    EXPECT_EQ(*c.imageSize, Field32(bytes, 34));
    EXPECT_EQ(54 + *c.imageSize, Field32(bytes, 2));
  }
}

// Every write the file gets, in order.
struct Writes {
  std::vector<std::string> pieces;
  // With -1 no write fails, as the index it is compared with starts at 0.
  int failAt = -1;  // the write that fails, counted from 0

  // The returned function keeps a pointer to this object, so the object must stay alive and in
  // place while the function is in use.
  BmpWrite Writer() {
    return [this](std::string_view bytes) {
      // The bytes are copied, since the view may point into a buffer that the writer fills again.
      // The piece is kept before the result is decided, so a failing write is counted too.
      pieces.emplace_back(bytes);
      return static_cast<int>(pieces.size()) - 1 != failAt;
    };
  }
  std::string File() const {
    std::string file;
    for (const std::string& piece : pieces) file += piece;
    return file;
  }
  std::vector<std::size_t> Sizes() const {
    std::vector<std::size_t> sizes;
    for (const std::string& piece : pieces) sizes.push_back(piece.size());
    return sizes;
  }
};

// Relies on the recording canvas giving pixel (x, y) the blue x, the green y and the red x + y, so
// that swapped channels, rows or columns show up as wrong values.
TEST(BmpFileTest, RowsAreWrittenBottomFirstInBlueGreenRedWithZeroPadding) {
  const RecordingCanvas bitmap(5, 3);
  Writes writes;
  ASSERT_TRUE(WriteBmpFile(bitmap, writes.Writer()));
  const std::string file = writes.File();
  ASSERT_EQ(54u + 48u, file.size());
  const auto headers = BmpHeaders(5, 3);
  EXPECT_EQ(std::string(headers->begin(), headers->end()), file.substr(0, 54));
  for (int y = 0; y < 3; ++y) {
    // Five pixels take 15 bytes and one of padding, so rows are 16 apart. The bottom row, y = 2,
    // starts at 54 and the top one, y = 0, at 54 + 32 = 86.
    const std::size_t row = 54 + static_cast<std::size_t>(2 - y) * 16;
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(x, file[row + 3 * x]);
      EXPECT_EQ(y, file[row + 3 * x + 1]);
      EXPECT_EQ(x + y, file[row + 3 * x + 2]);
    }
    EXPECT_EQ('\0', file[row + 15]);
  }
}

// The first write is the 14-byte file header; the 40-byte information header shares its pieces
// with the rows. For 1x8182 that is 40 + 8182 * 4 = 32768, and one more row spills 4 bytes into a
// new piece. For 100x200 it is 60040 - 32768 = 27272. Pieces are cut by size alone, so a row may
// be split between two.
TEST(BmpFileTest, TheFileHeaderGoesInOneWriteAndTheRestInPiecesOf32768Bytes) {
  const struct {
    int width, height;
    std::vector<std::size_t> sizes;
  } cases[] = {
      {3, 2, {14, 64}},
      {1, 8182, {14, 32768}},  // exactly one piece
      {1, 8183, {14, 32768, 4}},
      {100, 200, {14, 32768, 27272}},
      {1000, 100, {14, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 5128}},
  };
  for (const auto& c : cases) {
    Writes writes;
    ASSERT_TRUE(WriteBmpFile(RecordingCanvas(c.width, c.height), writes.Writer()));
    EXPECT_EQ(c.sizes, writes.Sizes()) << c.width << "x" << c.height;
  }
}

// The three cases fail the file header, the first full piece and a later one. The failed write is
// the last one made, hence failAt + 1 pieces.
TEST(BmpFileTest, AFailingWriteEndsTheFile) {
  for (int failAt : {0, 1, 2}) {
    Writes writes;
    writes.failAt = failAt;
    EXPECT_FALSE(WriteBmpFile(RecordingCanvas(1000, 100), writes.Writer()));
    EXPECT_EQ(static_cast<std::size_t>(failAt) + 1, writes.pieces.size());
  }
  // A width of 0 has no valid headers, so the writer returns false before its first write.
  Writes writes;
  EXPECT_FALSE(WriteBmpFile(RecordingCanvas(0, 100), writes.Writer()));
  EXPECT_TRUE(writes.pieces.empty());
}

// Numbers beyond 16 bits wrap instead of being limited: 40000 - 65536 = -25536, 65600 - 65536 = 64
// and 70000 - 65536 = 4464. Leading blanks and tabs are skipped but a line feed is not, text after
// the digits is ignored, and a part without digits gives 0.
TEST(BitmapSizeTest, EachNumberIsCutToSixteenSignedBits) {
  const struct {
    const char* text;
    int width, height;
  } cases[] = {
      {"640,480", 640, 480},     {" \t640, 480", 640, 480},
      {"+640,-480", 640, -480},  {"640px,480px", 640, 480},
      {"abc,100", 0, 100},       {"40000,10", -25536, 10},
      {"65600,70000", 64, 4464}, {",", 0, 0},
      {"1,2,3", 1, 2},           {"\n5,5", 0, 5},
  };
  for (const auto& c : cases) {
    const BitmapSize size = ParseBitmapSize(c.text);
    EXPECT_EQ(c.width, size.width) << c.text;
    EXPECT_EQ(c.height, size.height) << c.text;
  }
}

// Bitmaps that record what is painted on them, or none at all.
class BitmapPlatform : public RecordingPlatform {
 public:
  // The request is noted before a refusal, so tests can see which size was asked for even when no
  // bitmap was made.
  std::unique_ptr<BitmapCanvas> MakeBitmap(int width, int height, Rendering rendering) override {
    sizes.push_back(std::to_string(width) + "x" + std::to_string(height));
    smooth.push_back(rendering.antialias);
    if (refuseBitmaps) return nullptr;
    auto bitmap = std::make_unique<RecordingCanvas>(width, height);
    bitmap->deviceScale = rendering.scale;
    // A borrowed pointer: the caller owns the bitmap, so this may be read only while that bitmap
    // lives. A refused request leaves the earlier value in place.
    lastBitmap = bitmap.get();
    return bitmap;
  }

  std::vector<std::string> sizes;
  std::vector<bool> smooth;
  bool refuseBitmaps = false;
  RecordingCanvas* lastBitmap = nullptr;
};

const DoubleRect DEFAULT_CLIP{0, 0, 30000, 30000};

// Shows temporary files left behind.
std::ptrdiff_t FileCount(const std::filesystem::path& folder) {
  // Counts the direct entries of the folder, without going into subfolders.
  return std::distance(std::filesystem::directory_iterator(folder),
                       std::filesystem::directory_iterator());
}

// Four records. Colours carry red in the lowest byte, so 0x0000FF is painted as #ff0000. The line
// runs across the middle of the 30000 by 30000 clip window.
DrawingList APicture() {
  DrawingList list;
  list.Append(OP_BKCOLOR, 0xFFFFFF);
  list.Append(OP_COLOR, 0x0000FF);
  list.Append(OP_MOVE, DrawingList::PackPoint(0, 15000));
  list.Append(OP_LINE, DrawingList::PackPoint(30000, 15000));
  return list;
}

TEST(BitmapExportTest, TheWholeDrawingIsPaintedAfreshAtTheScreensScale) {
  BitmapPlatform platform;
  const DrawingList list = APicture();
  PaintState state;
  // Leftovers of an earlier painting: neither the three records already painted nor the pen width
  // 9 may show in the bitmap, which starts at the first record with a pen of 1.
  state.paintedUpTo = 3;
  state.paintPenWidth = 9;
  const auto bitmap = RenderDrawing(platform, list, DEFAULT_CLIP, state, 640, 480, Rendering{});
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(640, bitmap->Width());
  EXPECT_EQ(480, bitmap->Height());
  // Both axes use the scale of the shorter side, 480 / 30000, so the line ends at x = 480 and not
  // at 640, and y = 15000 becomes 240.
  EXPECT_EQ((std::vector<std::string>{"save", "move 0 0", "pen 1 #000000", "font Fixedsys 16 ---",
                                      "bkcolor #ffffff", "textcolor #000000", "bkcolor #ffffff",
                                      "fill 0 0 30000 30000 #ffffff", "textcolor #ff0000",
                                      "pen 1 #ff0000", "move 0 240", "line 480 240", "restore"}),
            platform.lastBitmap->calls);
  // The caller's state is changed: it now counts all four records as painted.
  EXPECT_EQ(4, state.paintedUpTo);
  EXPECT_FALSE(state.useGivenRect);

  platform.refuseBitmaps = true;
  EXPECT_FALSE(RenderDrawing(platform, list, DEFAULT_CLIP, state, 640, 480, Rendering{}));
}

// At twice the pixels the same picture: its points, its first pen and font
// and its background's fill all twice as far or as big.
TEST(BitmapExportTest, AScaledBitmapIsTheSamePictureInFinerPixels) {
  BitmapPlatform platform;
  DrawingList list = APicture();
  // A pen width is stored as the bits of a float in the record's 32-bit value, not as an integer.
  list.Append(OP_PENWIDTH, std::bit_cast<std::uint32_t>(3.0f));
  list.Append(OP_LINE, DrawingList::PackPoint(15000, 30000));
  PaintState state;
  const auto bitmap =
      RenderDrawing(platform, list, DEFAULT_CLIP, state, 640, 480, Rendering{.scale = 2.0});
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(1280, bitmap->Width());
  EXPECT_EQ(960, bitmap->Height());
  // Scale 2 turns 480 pixels into 960, the first pen into 2 and the pen of 3 into 6. The fill's
  // far corner would be 60000 but is expected at 32767, the largest signed 16-bit number.
  EXPECT_EQ((std::vector<std::string>{"save", "move 0 0", "pen 2 #000000", "font Fixedsys 32 ---",
                                      "bkcolor #ffffff", "textcolor #000000", "bkcolor #ffffff",
                                      "fill 0 0 32767 32767 #ffffff", "textcolor #ff0000",
                                      "pen 2 #ff0000", "move 0 480", "line 960 480",
                                      "pen 6 #ff0000", "line 480 960", "restore"}),
            platform.lastBitmap->calls);
  // At the picture's own size the pen of 3 points is 3 pixels wide.
  const auto unscaled = RenderDrawing(platform, list, DEFAULT_CLIP, state, 640, 480, Rendering{});
  ASSERT_TRUE(unscaled);
  // Call 12 is the pen set by the added width record, right after the first line.
  EXPECT_EQ("pen 3 #ff0000", platform.lastBitmap->calls[12]);
  EXPECT_EQ((std::vector<std::string>{"1280x960", "640x480"}), platform.sizes);
}

class SaveContentsTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  BitmapPlatform platform;
  DrawingList list = APicture();
  PaintState state;

  void Save(std::optional<std::string> sizeText, std::optional<std::string> name) {
    // Answers are used in the order of the prompts, size then name, and nullopt stands for a
    // cancelled prompt. Assigning the whole list drops an answer left over when the first prompt
    // ended the command.
    platform.inputAnswers = {std::move(sizeText), std::move(name)};
    SaveDrawingContents(platform, list, DEFAULT_CLIP, state);
  }
};

// A cancelled or empty answer ends the command silently, except that a missing comma is reported
// even when the name is cancelled. 40000 is refused because it wraps to -25536.
TEST_F(SaveContentsTest, RefusalsAreToldWithTheStopIconAndWriteNoFile) {
  const struct {
    std::optional<std::string> sizeText;
    std::optional<std::string> name;
    std::size_t prompts;
    std::vector<std::string> boxes;
  } cases[] = {
      {std::nullopt, "pic.bmp", 1, {}},
      {"", "pic.bmp", 1, {}},
      {"640,480", std::nullopt, 2, {}},
      {"640,480", "", 2, {}},
      {"640 480", std::nullopt, 2, {"Separate the number by ','."}},
      {"640 480", "pic.bmp", 2, {"Separate the number by ','."}},
      {"0,100", "pic.bmp", 2, {"You did not enter valid numbers."}},
      {"-5,100", "pic.bmp", 2, {"You did not enter valid numbers."}},
      {"abc,100", "pic.bmp", 2, {"You did not enter valid numbers."}},
      {"100,0", "pic.bmp", 2, {"You did not enter valid numbers."}},
      {"40000,100", "pic.bmp", 2, {"You did not enter valid numbers."}},
      {"640,480", "missing/pic.bmp", 2, {"Could not create file."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sizeText.value_or("(cancel)") + " / " + c.name.value_or("(cancel)"));
    // The platform serves all cases, so what it recorded is cleared between them. The bitmap sizes
    // are not, as they must stay empty throughout.
    platform.prompts.clear();
    platform.boxes.clear();
    Save(c.sizeText, c.name);
    ASSERT_EQ(c.prompts, platform.prompts.size());
    EXPECT_EQ("Enter the width and height of the bitmap separated by ','.", platform.prompts[0]);
    if (c.prompts > 1) {
      EXPECT_EQ("Enter the name of the bitmap.", platform.prompts[1]);
    }
    EXPECT_EQ(c.boxes, platform.Texts());
    for (const auto& box : platform.boxes) EXPECT_EQ(MessageIcon::Stop, box.icon);
    // This holds for the missing folder too, so the file is created before a bitmap is asked for.
    EXPECT_TRUE(platform.sizes.empty());
    EXPECT_EQ(0, FileCount(scratch.Root()));
  }
}

TEST_F(SaveContentsTest, AnEmptyDrawingHasNothingToSave) {
  // An empty list is noticed before the first prompt.
  list.Reset();
  Save("640,480", "pic.bmp");
  EXPECT_TRUE(platform.prompts.empty());
  EXPECT_EQ((std::vector<std::string>{"There is nothing to save."}), platform.Texts());
  EXPECT_EQ(MessageIcon::Stop, platform.boxes[0].icon);
}

TEST_F(SaveContentsTest, TheFileIsTheBitmapsPictureAtTheSizeTyped) {
  Save(" 65600 , \t70000 pixels", "pic.bmp");
  ASSERT_EQ((std::vector<std::string>{"The BMP file has been saved successfully."}),
            platform.Texts());
  EXPECT_EQ(MessageIcon::None, platform.boxes[0].icon);
  EXPECT_EQ((std::vector<std::string>{"64x4464"}), platform.sizes);
  // Exact pixels, whatever the windows show.
  EXPECT_EQ((std::vector<bool>{false}), platform.smooth);
  const std::string file = scratch.ReadFile("pic.bmp");
  // The recording canvas's pixels depend on position and not on what was painted, so a fresh one
  // of the same size gives the bytes to expect.
  Writes expected;
  ASSERT_TRUE(WriteBmpFile(RecordingCanvas(64, 4464), expected.Writer()));
  EXPECT_EQ(expected.File(), file);
  EXPECT_EQ(4, state.paintedUpTo);
}

TEST_F(SaveContentsTest, ABitmapTooLargeLeavesTheOldFile) {
  scratch.WriteFile("pic.bmp", "old picture");
  platform.refuseBitmaps = true;
  Save("32767,32767", "pic.bmp");
  EXPECT_EQ((std::vector<std::string>{
                "Could not create the bitmap, use smaller width and height values."}),
            platform.Texts());
  // The size passed the number check and reached the platform, so the message comes from the
  // refused bitmap.
  EXPECT_EQ((std::vector<std::string>{"32767x32767"}), platform.sizes);
  EXPECT_EQ("old picture", scratch.ReadFile("pic.bmp"));
  // One entry means that the old picture is there and no temporary file beside it.
  EXPECT_EQ(1, FileCount(scratch.Root()));
}

// A file system that takes only part of the file: the save is a failure and
// the old file stays.
TEST_F(SaveContentsTest, AFileThatCannotBeWrittenInFullIsNoSuccess) {
  scratch.WriteFile("pic.bmp", "old picture");
  struct rlimit previous {};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &previous));
  // By default this signal ends the process when a write passes the size limit. Ignored, it lets
  // the write fail with an error, which is the path under test.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = previous;
  // The picture needs 921654 bytes, so the first writes succeed and a later one fails. Only the
  // soft limit is lowered, which lets the process raise it again afterwards.
  small.rlim_cur = 40000;
  ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
  Save("640,480", "pic.bmp");
  ::setrlimit(RLIMIT_FSIZE, &previous);
  // The handler comes back after the limit, so that no write meets the small limit with the
  // default action. Both are process-wide and are restored before the checks, which read files and
  // may report.
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ((std::vector<std::string>{"Could not create file."}), platform.Texts());
  EXPECT_EQ("old picture", scratch.ReadFile("pic.bmp"));
  EXPECT_EQ(1, FileCount(scratch.Root()));
}

}  // namespace
}  // namespace varnel::testing
