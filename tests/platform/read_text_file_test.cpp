// ReadTextFile: raw bytes in 128-byte pieces, NULs ending their piece, and
// the message for a file that cannot be opened or read. TryReadFileBytes:
// every byte, NULs included.
#include <gtest/gtest.h>

#include "platform/document_file_read.h"
#include "platform/file_search.h"
#include "platform/profile_file.h"
#include "support/recording_platform.h"
#include "support/scratch_folder.h"

namespace varnel {
namespace {

using testing::RecordingPlatform;
using testing::EVERY_NOT_A_FILE;
using testing::NotAFile;
using testing::ScratchFolder;

// The alphabet repeats every 26 bytes, which does not divide 128, so consecutive pieces start with
// different letters: A at 0, Y at 128. A piece lost, repeated or swapped therefore shows in a
// comparison.
std::string Pattern(std::size_t length) {
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>('A' + i % 26);
  return bytes;
}

TEST(ReadTextFile, ReadsEveryByteUnchanged) {
  ScratchFolder scratch;
  RecordingPlatform platform;
  // The lengths lie just below, at and just above one and two pieces, where a loop that miscounts
  // a full or an empty last piece would go wrong.
  for (std::size_t length : {0, 1, 127, 128, 129, 255, 256, 257, 5000}) {
    std::string bytes = Pattern(length);
    std::string path = scratch.WriteFile("f.prg", bytes);
    EXPECT_EQ(ReadTextFile(path, 0, platform), bytes) << length;
  }
  // Line ends and bytes above 127 must come through without text conversion, including a lone CR
  // at the end.
  std::string raw = "a\r\nb\n\xe4\xff\x01\r";
  EXPECT_EQ(ReadTextFile(scratch.WriteFile("raw.prg", raw), 0, platform), raw);
  // A failed read returns an empty string too, so for the file of length 0 only the absence of a
  // message shows that it was read.
  EXPECT_TRUE(platform.boxes.empty());
}

TEST(ReadTextFile, NulEndsOnlyItsOwnPiece) {
  ScratchFolder scratch;
  RecordingPlatform platform;
  struct Case {
    std::size_t length;
    std::vector<std::size_t> nuls;
    std::string expected;
  };
  const std::string p = Pattern(400);
  // A file of 300 bytes is read as pieces starting at 0, 128 and 256, the last with 44 bytes. A
  // NUL at 5 drops the rest of the first piece, and reading goes on at 128 with the remaining 172
  // bytes. NULs at 0 and 128 empty two pieces and leave the last 44 bytes.
  for (const Case& c : {
           Case{10, {5}, p.substr(0, 5)},
           Case{300, {5}, p.substr(0, 5) + p.substr(128, 172)},
           Case{300, {0, 128}, p.substr(256, 44)},
           Case{300, {127, 200}, p.substr(0, 127) + p.substr(128, 72) + p.substr(256, 44)},
           Case{256, {255}, p.substr(0, 255)},
       }) {
    std::string bytes = p.substr(0, c.length);
    for (std::size_t at : c.nuls) bytes[at] = '\0';
    std::string path = scratch.WriteFile("nul.prg", bytes);
    EXPECT_EQ(ReadTextFile(path, 0, platform), c.expected) << c.length << " " << c.nuls[0];
  }
}

TEST(ReadTextFile, CannotOpenShowsMessageUnlessQuiet) {
  ScratchFolder scratch;
  std::string folder = scratch.MakeFolder("folder");
  const std::string missing = (scratch.Root() / "missing.prg").string();
  // /proc/self/mem opens, but reading it from its start fails.
  for (const std::string& path : {missing, folder, std::string(), std::string("/proc/self/mem")}) {
    // Being negative is not enough to silence the message: -998 and -1 still show it, while
    // READ_QUIETLY and -9998 below do not.
    for (int quiet : {-998, -1, 0, 3}) {
      RecordingPlatform platform;
      EXPECT_EQ(ReadTextFile(path, quiet, platform), "");
      // The checks below index the first box, so the test must stop here if there is none.
      ASSERT_EQ(platform.boxes.size(), 1u) << path << " " << quiet;
      EXPECT_EQ(platform.boxes[0].text, "Could not open the file " + path + ".");
      EXPECT_EQ(platform.boxes[0].buttons, MessageButtons::Ok);
      EXPECT_EQ(platform.boxes[0].icon, MessageIcon::Stop);
      EXPECT_EQ(platform.boxes[0].helpContext, HELP_NONE);
    }
    for (int quiet : {READ_QUIETLY, -9998}) {
      RecordingPlatform platform;
      EXPECT_EQ(ReadTextFile(path, quiet, platform), "");
      EXPECT_TRUE(platform.boxes.empty()) << path << " " << quiet;
    }
  }
}

// Paths are taken as written: a percent sign is no format directive.
TEST(ReadTextFile, MessageShowsPathLiterally) {
  RecordingPlatform platform;
  ReadTextFile("/no/such/100%s.prg", 0, platform);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Could not open the file /no/such/100%s.prg.");
}

// The optional result separates an empty file, which gives an empty string, from one that cannot
// be read, which gives no value. Unlike ReadTextFile, a NUL drops nothing, neither itself nor the
// bytes behind it.
TEST(TryReadFileBytes, KeepsNulBytesAndRefusesWhatCannotBeRead) {
  ScratchFolder scratch;
  std::string bytes = Pattern(300);
  bytes[0] = '\0';
  bytes[200] = '\0';
  EXPECT_EQ(TryReadFileBytes(scratch.WriteFile("f.vs1", bytes)), bytes);
  EXPECT_EQ(TryReadFileBytes(scratch.WriteFile("empty.vs1", "")), std::string());
  const std::string missing = (scratch.Root() / "missing.vs1").string();
  for (const std::string& path :
       {missing, scratch.MakeFolder("folder"), std::string(), std::string("/proc/self/mem")}) {
    EXPECT_EQ(TryReadFileBytes(path), std::nullopt) << path;
  }
}

// Each is refused at once, never read without end nor waited on: every
// reader of a document's files goes through the same open.
TEST(ReadRegularFile, RefusesAtOnceWhatIsNoRegularFile) {
  ScratchFolder scratch;
  // The same name is used for each kind of entry, and four ways of reading it are tried in turn.
  // The entry text only labels a failure.
  for (NotAFile kind : EVERY_NOT_A_FILE) {
    const std::string path = scratch.PlaceNotAFile("doc.vw1", kind);
    const std::string entry = scratch.Entry("doc.vw1");
    EXPECT_EQ(ReadRegularFile(path, CONTENTS_FILE_LIMIT).outcome, FileReadOutcome::Unreadable)
        << entry;
    RecordingPlatform platform;
    EXPECT_EQ(TryReadTextFile(path, 0, platform, TEXT_FILE_LIMIT), std::nullopt) << entry;
    EXPECT_EQ(platform.Texts(), std::vector<std::string>{"Could not open the file " + path + "."});
    EXPECT_EQ(TryReadFileBytes(path), std::nullopt) << entry;
    const ProfileFile profile = ProfileFile::Load(path);
    // A profile that cannot be read counts as not existing, so Exists alone does not tell it from
    // a missing one. Unreadable does.
    EXPECT_TRUE(profile.Unreadable()) << entry;
    EXPECT_FALSE(profile.Exists()) << entry;
  }
  // A path below doc.vw1 is reported as missing, just like a name that was never created, and a
  // profile loaded from either is not marked unreadable.
  for (const std::string& missing : {scratch.Path("missing.vw1"), scratch.Path("doc.vw1/x")}) {
    EXPECT_EQ(ReadRegularFile(missing, CONTENTS_FILE_LIMIT).outcome, FileReadOutcome::Missing);
    EXPECT_FALSE(ProfileFile::Load(missing).Unreadable()) << missing;
  }
}

TEST(ReadRegularFile, RefusesAFileLargerThanItsBound) {
  ScratchFolder scratch;
  const std::string path = scratch.WriteFile("main.prg", Pattern(1000));
  // The bound is inclusive: 1000 bytes pass a bound of 1000. With 999 the read is refused as a
  // whole, and no first part of the file is handed back.
  const FileRead whole = ReadRegularFile(path, 1000);
  EXPECT_EQ(whole.outcome, FileReadOutcome::Read);
  EXPECT_EQ(whole.bytes, Pattern(1000));
  const FileRead tooLarge = ReadRegularFile(path, 999);
  EXPECT_EQ(tooLarge.outcome, FileReadOutcome::Unreadable);
  EXPECT_TRUE(tooLarge.bytes.empty());
}

}  // namespace
}  // namespace varnel
