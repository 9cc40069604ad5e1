// The text view's output buffer: its cut, its line breaks and its column.
#include "views/output_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel {
namespace {

TEST(OutputBufferTest, AppendingCutsOnlyWhenTheSumReachesTheLimit) {
  OutputBuffer buffer;
  buffer.Append(std::string(32697, 'a') + "b");
  buffer.Append("cc");  // 32698 + 2 = 32700: cut from 2702 on
  EXPECT_TRUE(buffer.Truncated());
  EXPECT_EQ(32698u - 2702u + 2u, buffer.Text().size());
  EXPECT_EQ("bcc", buffer.Text().substr(buffer.Text().size() - 3));

  OutputBuffer under;
  under.Append(std::string(32697, 'a'));
  under.Append("bb");  // 32699: no cut
  EXPECT_FALSE(under.Truncated());
  EXPECT_EQ(32699u, under.Text().size());
}

TEST(OutputBufferTest, AHugeAppendIsKeptWholeUntilTheFlushCutsIt) {
  OutputBuffer buffer;
  buffer.Append("old");
  buffer.Append(std::string(1000000, 'x') + "\nlast line");
  EXPECT_EQ(1000000u + 10u, buffer.Text().size());
  const std::string shown = buffer.Flush();
  EXPECT_LE(buffer.Text().size(), OutputBuffer::LIMIT);
  EXPECT_EQ("last line", shown);  // the partial first line is hidden
  EXPECT_EQ(std::string::npos, buffer.Text().find("old"));
}

TEST(OutputBufferTest, FlushTurnsEveryLineBreakIntoCrLf) {
  OutputBuffer buffer;
  buffer.Append("a\nb\rc\r\nd\n\r");
  EXPECT_EQ("a\r\nb\r\nc\r\nd\r\n\r\n", buffer.Flush());
  EXPECT_EQ("a\r\nb\r\nc\r\nd\r\n\r\n", buffer.Text());
  EXPECT_EQ("a\r\nb\r\nc\r\nd\r\n\r\n", buffer.Flush());  // already normal: unchanged
}

TEST(OutputBufferTest, AfterACutOnlyTheNextFlushHidesThePartialLine) {
  OutputBuffer buffer;
  for (int i = 0; i < 4000; ++i) buffer.Append("line " + std::to_string(i) + "\n");
  const std::string first = buffer.Flush();
  EXPECT_EQ(0u, first.rfind("line ", 0));
  EXPECT_EQ("line 3999\r\n", first.substr(first.size() - 11));
  // The buffer keeps its cut line; a flush without a new cut shows it.
  const std::string second = buffer.Flush();
  EXPECT_EQ(buffer.Text(), second);
  EXPECT_EQ(first, second.substr(second.find('\n') + 1));
}

// The walk's own cut: converting bare line feeds lengthens the buffer past
// the limit while it is walked.
TEST(OutputBufferTest, TheWalkCutsAsTheBufferGrows) {
  OutputBuffer buffer;
  std::string lines;
  for (int i = 0; i < 32000; ++i) lines += '\n';
  buffer.Append(lines);
  EXPECT_FALSE(buffer.Truncated());
  buffer.Flush();
  EXPECT_LE(buffer.Text().size(), OutputBuffer::LIMIT);
  EXPECT_GT(buffer.Text().size(), OutputBuffer::LIMIT - OutputBuffer::CUT);
  EXPECT_EQ(0u, buffer.Text().size() % 2);
  EXPECT_EQ(std::string::npos, buffer.Text().find("\n\n"));
}

TEST(OutputBufferTest, ColumnCountsFromTheLastLineBreak) {
  const struct {
    const char* text;
    int column;
  } cases[] = {{"abc\r\nde", 2}, {"abc", 2}, {"", -1}, {"ab\n", 0}, {"ab\r", 0}, {"\nx", 1}};
  for (const auto& c : cases) {
    OutputBuffer buffer;
    buffer.Append(c.text);
    EXPECT_EQ(c.column, buffer.Column()) << c.text;
  }
}

TEST(OutputBufferTest, ReloadAndClearForgetTheCut) {
  OutputBuffer buffer;
  buffer.Append(std::string(40000, 'a'));
  EXPECT_TRUE(buffer.Truncated());
  buffer.Reload("typed\r\n");
  EXPECT_FALSE(buffer.Truncated());
  EXPECT_EQ("typed\r\n", buffer.Flush());
  buffer.Clear();
  EXPECT_EQ("", buffer.Flush());
}

}  // namespace
}  // namespace varnel
