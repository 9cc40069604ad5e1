// The stored form of drawing lists: what the writer makes, byte for byte,
// reads back record for record, and files that are damaged or made up give
// the records before the damage, never more than the file holds.
#include "views/drawing_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "support/drawing_records.h"

namespace varnel::testing {
namespace {

// Builds the expected bytes by hand, lowest byte first whatever the machine's own order, so the
// tests do not lean on the encoder they check: 1200 is 0x4B0 and gives B0 04 00 00.
std::string Le32(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

std::string Le16(std::uint16_t value) {
  // The braces make a string of these two characters. Written as std::string(a, b), the first
  // would be taken as a repeat count.
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// Pen widths are stored as the float's bit pattern, not as a rounded number: 1.5 becomes
// 0x3FC00000.
std::uint32_t Bits(float width) { return std::bit_cast<std::uint32_t>(width); }

// Starts from a fresh list, so every record a test sees comes from the bytes given.
DrawingList Decoded(std::string_view bytes) {
  DrawingList list;
  DecodeDrawing(bytes, list);
  return list;
}

// One record of every kind, texts among them.
DrawingList EveryKind() {
  DrawingList list;
  list.Append(OP_BKCOLOR, 0xFFFFFF);
  list.Append(OP_COLOR, 0x0000FF);
  list.Append(OP_PENWIDTH, Bits(1.5F));
  list.AppendText(OP_FONTFACE, "Fixedsys");
  // The size sits in the low 16 bits and the second number in the high 16. The shift binds tighter
  // than the or.
  list.Append(OP_FONTSIZE, 1200 | 3U << 16);
  list.Append(OP_MOVE, DrawingList::PackPoint(100, 200));
  // A negative coordinate checks that x stays within its own half: -5 must be stored as 0xFFFB
  // without spilling into y.
  list.Append(OP_LINE, DrawingList::PackPoint(-5, 30000));
  // The explicit length keeps the zero byte inside the text. From the bare literal the string
  // would end after "a".
  list.AppendText(OP_TEXT, std::string("a\0b", 3));
  list.AppendText(OP_TEXT, "");
  return list;
}

TEST(DrawingFileTest, TheWriterLaysOutCountOpcodesValuesAndTexts) {
  // All opcodes come first, one byte each, then all values, four bytes each, then the texts in
  // record order, each behind a 16-bit length. A text record keeps its place among the values with
  // a 0. The opcode string needs its length of 9 because the sixth opcode is a zero byte.
  const std::string expected = Le32(9) + std::string("\x05\x06\x07\x03\x04\x00\x01\x02\x02", 9) +
                               Le32(0xFFFFFF) + Le32(0xFF) + Le32(Bits(1.5F)) + Le32(0) +
                               Le32(1200 | 3U << 16) + Le32(100 | 200U << 16) +
                               Le32(0xFFFBU | 30000U << 16) + Le32(0) + Le32(0) + Le16(8) +
                               "Fixedsys" + Le16(3) + std::string("a\0b", 3) + Le16(0);
  const std::string bytes = EncodeDrawing(EveryKind());
  EXPECT_EQ(expected, bytes);

  const DrawingList read = Decoded(bytes);
  EXPECT_EQ(DescribeRecords(EveryKind()), DescribeRecords(read));
  EXPECT_EQ(bytes, EncodeDrawing(read));
}

TEST(DrawingFileTest, AnEmptyListIsACountOfNothing) {
  EXPECT_EQ(Le32(0), EncodeDrawing(DrawingList()));
  const DrawingList read = Decoded(Le32(0));
  EXPECT_EQ(0u, read.Count());
  // A count of zero must not make the reader set aside a block of room.
  EXPECT_FALSE(read.HasStorage());
}

// The length field has 16 bits, so 65535 is the longest text it can state. The 70000 characters
// lose their tail, while the text of exactly 65535 stays whole. The second text also shows that
// the cut one's length matches its stored bytes, or reading would go astray there.
TEST(DrawingFileTest, TextsLongerThanALengthHoldsAreCut) {
  DrawingList list;
  list.AppendText(OP_TEXT, std::string(70000, 'x'));
  list.AppendText(OP_TEXT, std::string(65535, 'y'));
  const DrawingList read = Decoded(EncodeDrawing(list));
  ASSERT_EQ(2u, read.Count());
  EXPECT_EQ(std::string(65535, 'x'), read.Text(0));
  EXPECT_EQ(std::string(65535, 'y'), read.Text(1));
}

TEST(DrawingFileTest, RoomIsMadeInBlocksForTheRecordsRead) {
  DrawingList list;
  // Each i gives a different point, so a lost or swapped record would show in the bytes compared
  // at the end.
  for (int i = 0; i < 5000; ++i) list.Append(OP_LINE, DrawingList::PackPoint(i % 300, i / 300));
  const std::string bytes = EncodeDrawing(list);
  EXPECT_EQ(4u + 5u * 5000u, bytes.size());
  const DrawingList read = Decoded(bytes);
  EXPECT_EQ(5000u, read.Count());
  EXPECT_EQ(8192u, read.Capacity());
  EXPECT_EQ(bytes, EncodeDrawing(read));
}

// A file of many texts, most of them empty, as a program printing empty
// texts in a loop saves it: the list holds no more than the file's size,
// give or take the room of one block of records, and every text reads and
// stores again as it was.
TEST(DrawingFileTest, RestoredTextsAreHeldCompactly) {
  constexpr std::uint32_t COUNT = 300000;
  std::string opcodes;
  std::string values;
  std::string texts;
  for (std::uint32_t i = 0; i < COUNT; ++i) {
    // Of every hundred records one is a face, and the size right after it is needed: a face
    // followed by something else ends the reading. The other 98 are texts, empty unless i divides
    // by 3, and then i % 7 long: record 9 holds "xx", record 21 nothing.
    const bool face = i % 100 == 1;
    opcodes += static_cast<char>(face ? OP_FONTFACE : i % 100 == 2 ? OP_FONTSIZE : OP_TEXT);
    values += Le32(i % 100 == 2 ? 1200 : 0);
    // A size record has no entry among the texts. Adding one would shift every later text by a
    // record.
    if (i % 100 == 2) continue;
    const std::string text = face ? "Arial" : i % 3 == 0 ? std::string(i % 7, 'x') : "";
    texts += Le16(static_cast<std::uint16_t>(text.size())) + text;
  }
  const std::string bytes = Le32(COUNT) + opcodes + values + texts;
  const DrawingList read = Decoded(bytes);
  ASSERT_EQ(COUNT, read.Count());
  // Room for records comes in whole blocks.
  EXPECT_LE(read.Bytes(), bytes.size() + 5 * DrawingList::BLOCK)
      << "held for a file of " << bytes.size() << " bytes";
  EXPECT_EQ(bytes, EncodeDrawing(read));
  for (std::uint32_t i : {0u, 1u, 3u, 6u, 9u, COUNT - 1}) {
    const std::string text = i % 100 == 1 ? "Arial" : i % 3 == 0 ? std::string(i % 7, 'x') : "";
    EXPECT_EQ(text, read.Text(i)) << i;
  }
}

// Texts a program draws share the same pool: an empty one costs its record.
TEST(DrawingFileTest, DrawnTextsAreHeldCompactly) {
  DrawingList list;
  for (int i = 0; i < 100000; ++i) list.AppendText(OP_TEXT, "");
  for (int i = 0; i < 100000; ++i) list.AppendText(OP_TEXT, "ab");
  // Counts five bytes for each record and three for each "ab", doubled to leave slack: 2,600,000
  // bytes. The empty texts add nothing beyond their records.
  EXPECT_LE(list.Bytes(), 2 * (5u * 200000 + 3u * 100000));
  // The last empty text and the first "ab" lie side by side, where an error of one in finding a
  // text would show.
  EXPECT_EQ("", list.Text(99999));
  EXPECT_EQ("ab", list.Text(100000));
  EXPECT_EQ("ab", list.Text(199999));
  list.Reset();
  EXPECT_EQ(0u, list.Bytes());
}

struct HostileFile {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string bytes;
  std::string records;  // as DescribeRecords gives them
};

class HostileFileTest : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileFileTest, GivesTheRecordsBeforeTheDamage) {
  const HostileFile& file = GetParam();
  const DrawingList read = Decoded(file.bytes);
  EXPECT_EQ(file.records, DescribeRecords(read));
  // A record takes at least five bytes, opcode and value, after the four of the count. Files
  // shorter than the count are handled apart because the unsigned subtraction would wrap. The 19
  // bytes of UnknownOpcode allow (19 - 4) / 5 = 3 records.
  const std::size_t most = file.bytes.size() < 4 ? 0 : (file.bytes.size() - 4) / 5;
  EXPECT_LE(read.Count(), most);
  // What was read is stored again as a whole file.
  EXPECT_EQ(DescribeRecords(read), DescribeRecords(Decoded(EncodeDrawing(read))));
}

// Two lines without a count, so each case can put a true or false one in front. The values 5 and 6
// fill only the low half, giving the points 5,0 and 6,0.
const std::string TWO_LINES = std::string("\x01\x01", 2) + Le32(5) + Le32(6);

// The values start after as many opcodes as the count claims, so a count of 100 over ten bytes
// leaves no values and no records. Limits are tried just outside: sizes 99 and 32001. NaN needs
// its own case since it compares false with both ends of a range. A face is dropped when a line
// follows it but kept as the last record.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileTest,
    ::testing::Values(
        HostileFile{"ZeroBytes", "", ""},
        HostileFile{"ShortOfACount", std::string("\x01\x00\x00", 3), ""},
        HostileFile{"ZeroCount", Le32(0) + "trailing", ""},
        HostileFile{"HugeCountTinyFile", Le32(0xFFFFFFFF) + std::string(5, '\0'), ""},
        HostileFile{"CountBeyondTheOpcodes", Le32(100) + TWO_LINES, ""},
        HostileFile{"CountBeyondTheValues",
                    Le32(3) + std::string("\x01\x01\x01", 3) + Le32(5) + Le32(6) +
                        std::string("\x07\x00", 2),
                    "L 5,0; L 6,0"},
        HostileFile{"TrailingBytesAfterTheRecords", Le32(2) + TWO_LINES + "junk", "L 5,0; L 6,0"},
        HostileFile{"TextWithoutLength", Le32(2) + std::string("\x01\x02", 2) + Le32(5) + Le32(0),
                    "L 5,0"},
        HostileFile{"TextWithHalfALength",
                    Le32(2) + std::string("\x01\x02", 2) + Le32(5) + Le32(0) + "\x03", "L 5,0"},
        HostileFile{"TextRunningPastTheEnd",
                    Le32(3) + std::string("\x02\x01\x02", 3) + Le32(0) + Le32(5) + Le32(0) +
                        Le16(2) + "ab" + Le16(0xFFFF) + "cd",
                    "T 'ab'; L 5,0"},
        HostileFile{"UnknownOpcode",
                    Le32(3) + std::string("\x01\x08\x01", 3) + Le32(5) + Le32(6) + Le32(7),
                    "L 5,0"},
        HostileFile{"OpcodeWithHighBit", Le32(1) + "\xFF" + Le32(0), ""},
        HostileFile{"PenWidthNaN",
                    Le32(2) + std::string("\x07\x07", 2) + Le32(Bits(2.0F)) +
                        Le32(Bits(std::numeric_limits<float>::quiet_NaN())),
                    "P 2"},
        HostileFile{"PenWidthAboveAHundred", Le32(1) + "\x07" + Le32(Bits(100.5F)), ""},
        HostileFile{"PenWidthNegative", Le32(1) + "\x07" + Le32(Bits(-1.0F)), ""},
        HostileFile{"PenWidthInfinite",
                    Le32(1) + "\x07" + Le32(Bits(std::numeric_limits<float>::infinity())), ""},
        HostileFile{"FontSizeBelowOnePoint",
                    Le32(2) + std::string("\x04\x04", 2) + Le32(100 | 7U << 16) + Le32(99),
                    "S 100/7"},
        HostileFile{"FontSizeAboveThreeHundredTwentyPoints", Le32(1) + "\x04" + Le32(32001), ""},
        HostileFile{"FontSizeNegative", Le32(1) + "\x04" + Le32(0xFFFF), ""},
        HostileFile{"FaceFollowedByALine",
                    Le32(2) + std::string("\x03\x01", 2) + Le32(0) + Le32(5) + Le16(1) + "F", ""},
        HostileFile{"FaceLastOfTheFile",
                    Le32(2) + std::string("\x01\x03", 2) + Le32(5) + Le32(0) + Le16(1) + "F",
                    "L 5,0; F 'F'"},
        HostileFile{"ValueOfATextIgnored", Le32(1) + "\x02" + Le32(0xDEADBEEF) + Le16(2) + "hi",
                    "T 'hi'"}),
    [](const ::testing::TestParamInfo<HostileFile>& info) { return info.param.name; });

}  // namespace
}  // namespace varnel::testing
