// The file functions against real files in a temporary directory: bytes
// written and read in both orders, lines of any length, empty files and
// files holding NUL bytes, closed streams, and names that are no file.
#include "library/file_functions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "support/script_run.h"

namespace varnel::testing {
namespace {

using namespace std::string_literals;

class FileFunctions : public ::testing::Test {
 protected:
  // f is open on the named file of the temporary directory in mode.
  std::string Open(std::string_view name, std::string_view mode) {
    // This builds program text only; the file opens when Run executes it. The trailing "; " lets a
    // caller append the rest directly, and a second Open in one program rebinds f.
    return "f := OPENFILE(" + Quoted(dir.Path(name)) + ", " + Quoted(mode) + "); ";
  }

  // Declared before run, so it is destroyed after it: the directory outlives whatever the run
  // still holds.
  ScratchFolder dir;
  ScriptRun run;
};

TEST_F(FileFunctions, WriteBinaryValuesByteExactInBothOrders) {
  // The thirteen write calls add up to -13, so each counts as -1, and one failed write returning 0
  // would change the sum. The close is multiplied by 0 to keep it out of the total, but it must
  // run so that the bytes are in the file before they are read back.
  EXPECT_EQ(run.Run(Open("out.bin", "wb") +
                    "WRITESHORT(f, 258, 1) + WRITESHORT(f, 258, 0) + WRITELONG(f, -2, 0) + "
                    "WRITELONG(f, -2, 1) + WRITELONG(f, 16909060, 7) + WRITESHORT(f, 70000, 1) + "
                    "WRITESHORT(f, -1, 0) + WRITEFLOAT(f, 1) + WRITEFLOAT(f, -2.5) + "
                    "WRITECHAR(f, \"\") + WRITECHAR(f, \"AB\") + WRITETEXT(f, \"xyz\") + "
                    "WRITETEXT(f, \"\") + 0 * VALID(CLOSEFILE(f))"),
            "long -13");
  // A nonzero order argument puts the high byte first: 258 is 0x0102 and gives 01 02 with 1, 02 01
  // with 0, and 7 acts like 1. 70000 is 0x11170, of which a short keeps 0x1170. WRITECHAR writes a
  // NUL for an empty string and only the A of "AB", while an empty WRITETEXT adds nothing. The s
  // suffix keeps the NULs, and the split literals stop \x00 from swallowing the A as a hex digit.
  EXPECT_EQ(dir.ReadFile("out.bin"),
            "\x01\x02"
            "\x02\x01"
            "\xFE\xFF\xFF\xFF"
            "\xFF\xFF\xFF\xFE"
            "\x01\x02\x03\x04"
            "\x11\x70"
            "\xFF\xFF"
            "\x00\x00\x00\x00\x00\x00\xF0\x3F"
            "\x00\x00\x00\x00\x00\x00\x04\xC0"
            "\x00"
            "A"
            "xyz"s);
}

struct ReadCase {
  // A std::string, because several cases hold NUL bytes that a plain C string would cut off.
  std::string bytes;
  std::string reads;  // program text using f
  // The type name and the value as Run reports them, so a right number of the wrong type fails
  // too.
  std::string expected;
};

class BinaryReads : public ::testing::TestWithParam<ReadCase> {};

// Each case gets a directory and a run of its own, so the read position and f never carry over
// from another case.
TEST_P(BinaryReads, ComputeWithMinusOneForMissingBytes) {
  ScratchFolder dir;
  dir.WriteFile("in.bin", GetParam().bytes);
  ScriptRun run;
  EXPECT_EQ(
      run.Run("f := OPENFILE(" + Quoted(dir.Path("in.bin")) + ", \"rb\"); " + GetParam().reads),
      GetParam().expected)
      << GetParam().reads;
}

// A missing byte enters the sum as -1 instead of ending the read. With only 0x12 present, high
// byte first gives 18 * 256 - 1 = 4607 and low byte first gives 18 - 256 = -238; an empty file
// gives -256 - 1 = -257 for a short. Values are signed, so 80 00 reads as -32768, and ASC turns
// 0xE9 into 233 - 256 = -23. A short READFLOAT still yields a double.
INSTANTIATE_TEST_SUITE_P(
    FromBytes, BinaryReads,
    ::testing::Values(ReadCase{"\x01\x02", "READSHORT(f, 1)", "long 258"},
                      ReadCase{"\x02\x01", "READSHORT(f, 0)", "long 258"},
                      ReadCase{"\xFF\xFE", "READSHORT(f, 1)", "long -2"},
                      ReadCase{"\x80\x00"s, "READSHORT(f, 1)", "long -32768"},
                      ReadCase{"\x80\x00"s, "READSHORT(f, 0)", "long 128"},
                      ReadCase{"\x80\x00"s, "READSHORT(f, -5)", "long -32768"},
                      ReadCase{"\xFE\xFF\xFF\xFF", "READLONG(f, 0)", "long -2"},
                      ReadCase{"\x01\x02\x03\x04", "READLONG(f, 1)", "long 16909060"},
                      ReadCase{"\x01\x02\x03\x04", "READLONG(f, 0)", "long 67305985"},
                      ReadCase{"\x00\x00\x00\x80"s, "READLONG(f, 0)", "long -2147483648"},
                      ReadCase{"\x00\x00\x00\x00\x00\x00\xF0\x3F"s, "READFLOAT(f)", "double 1"},
                      ReadCase{"\x00\x00\x00\x00\x00\x00\x04\xC0"s, "READFLOAT(f)", "double -2.5"},
                      ReadCase{"\x12", "READSHORT(f, 1)", "long 4607"},
                      ReadCase{"\x12", "READSHORT(f, 0)", "long -238"},
                      ReadCase{"", "READSHORT(f, 1)", "long -257"},
                      ReadCase{"", "READLONG(f, 1)", "long -16843009"},
                      ReadCase{"", "READLONG(f, 0)", "long -16843009"},
                      ReadCase{"\x00\x00\xF0"s, "VALID(READFLOAT(f))", "long -2"},
                      ReadCase{"", "READFLOAT(f)", "double 0"},
                      ReadCase{"\x01\x02\x03", "READSHORT(f, 1); READCHAR(f)", "string \x03"},
                      ReadCase{"\xE9", "ASC(READCHAR(f))", "long -23"},
                      ReadCase{"\x00"s, "STRLEN(READCHAR(f))", "long 0"},
                      ReadCase{"\x00"s, "ASC(READCHAR(f))", "long 0"},
                      ReadCase{"a", "READCHAR(f); ASC(READCHAR(f))", "long -1"},
                      ReadCase{"", "ASC(READCHAR(f)) + 10 * ASC(READCHAR(f))", "long -11"}));

// Writing back what was read gives the same bytes, in both orders.
TEST_F(FileFunctions, ReadAndWriteRoundTripShortsAndLongsInBothOrders) {
  // Steps of 997 from -70000 to below 70000 make 141 rounds, and ok counts those in which both
  // values match. v / 3 stays within about 23333 either side of zero and so fits a short. v *
  // 65537 leaves the 32-bit range for large v, but both passes compute the same expression. The
  // FSEEK is also what the C library demands between writing and reading an update stream.
  EXPECT_EQ(run.Run(Open("r.bin", "w+b") +
                    "v := -70000; WHILE({v < 70000}, {WRITESHORT(f, v / 3, v && 1); "
                    "WRITELONG(f, v * 65537, v && 2); v := v + 997}); FSEEK(f, 0, 0); "
                    "v := -70000; ok := 0; WHILE({v < 70000}, {s := READSHORT(f, v && 1); "
                    "l := READLONG(f, v && 2); IF(s == v / 3 && l == v * 65537, {ok := ok + 1}, "
                    "{0}); v := v + 997}); CLOSEFILE(f); ok"),
            "long 141");
}

TEST_F(FileFunctions, ReadTextReturnsLinesWithTheirLineEnds) {
  dir.WriteFile("two.txt", "first\nsecond");
  // The last line has no line end and comes back without one; a further read at the end of the
  // file gives an empty string. The bars make both visible.
  EXPECT_EQ(run.Run(Open("two.txt", "r") + "a := READTEXT(f); b := READTEXT(f); c := READTEXT(f); "
                                           "a + \"|\" + b + \"|\" + c + \"|\""),
            "string first\n|second||");
  dir.WriteFile("crlf.txt", "ab\r\ncd\rx\n");
  // Only the newline ends a line here: the carriage return before it is kept, and the lone one
  // inside "cd\rx" does not split the text.
  EXPECT_EQ(run.Run(Open("crlf.txt", "rb") + "READTEXT(f) + \"|\" + READTEXT(f)"),
            "string ab\r\n|cd\rx\n");
}

// Lines are read in pieces of 499 bytes; the pieces' borders must not show.
TEST_F(FileFunctions, ReadTextJoinsLongLinesWhole) {
  // The lengths sit on both sides of one and two pieces. 498 bytes and the newline fill one piece
  // exactly, while with 499 the newline falls alone into the second.
  for (std::size_t length : {498u, 499u, 500u, 998u, 999u, 1000u, 100000u, 3000000u}) {
    const std::string line(length, 'x');
    dir.WriteFile("long.txt", line + "\nnext");
    // Both lengths go into one number: for 498 it is 499 * 10 + 4 = 4994. The 4 for "next" shows
    // that the first read took the newline and nothing beyond it.
    EXPECT_EQ(run.Run(Open("long.txt", "r") + "a := READTEXT(f); b := READTEXT(f); CLOSEFILE(f); "
                                              "STRLEN(a) * 10 + STRLEN(b)"),
              "long " + std::to_string((length + 1) * 10 + 4))
        << length;
  }
}

TEST_F(FileFunctions, ReadTextStopsAtACarriageReturnThatEndsAPiece) {
  // 498 letters and the carriage return fill the 499-byte piece, so the return is its last byte
  // and is taken as a line end, unlike one in the middle of a piece. The reads give 499 and 2
  // bytes, hence 4992.
  dir.WriteFile("cr.txt", std::string(498, 'a') + "\rb\n");
  EXPECT_EQ(run.Run(Open("cr.txt", "rb") + "STRLEN(READTEXT(f)) * 10 + STRLEN(READTEXT(f))"),
            "long 4992");
}

// A NUL byte ends the piece it stands in, line end included, so the line
// goes on with the next piece.
TEST_F(FileFunctions, ReadTextCutsPiecesAtNulBytes) {
  // The first piece is "ab\0cd\n", cut to "ab". Its newline is lost with the rest, so the read
  // continues with "ef\n" and returns "abef\n".
  dir.WriteFile("nul.txt", "ab\0cd\nef\nlast"s);
  EXPECT_EQ(run.Run(Open("nul.txt", "rb") + "READTEXT(f) + \"|\" + READTEXT(f)"),
            "string abef\n|last");
  dir.WriteFile("zeros.bin", std::string(5000, '\0'));
  // -40 is -4 * 10 + 0: a file of nothing but NUL bytes still reads as a valid string, only an
  // empty one.
  EXPECT_EQ(run.Run(Open("zeros.bin", "rb") + "VALID(READTEXT(f)) * 10 + STRLEN(READTEXT(f))"),
            "long -40");
  // The cut falls on the very first byte, so x and the newline vanish and the end of the file
  // follows.
  dir.WriteFile("mixed.bin", "\0\0x\n"s);
  EXPECT_EQ(run.Run(Open("mixed.bin", "rb") + "STRLEN(READTEXT(f))"), "long 0");
}

TEST_F(FileFunctions, AnEmptyFileReadsAsEndOfFileEverywhere) {
  dir.WriteFile("empty", "");
  EXPECT_EQ(run.Run(Open("empty", "rb") + "READTEXT(f)"), "string ");
  EXPECT_EQ(run.Run(Open("empty", "rb") + "ASC(READCHAR(f))"), "long -1");
  // FSEEK returns 0 on success, so seeking to the end of an empty file is no error and leaves the
  // stream readable.
  EXPECT_EQ(run.Run(Open("empty", "rb") + "FSEEK(f, 0, 2) * 10 + STRLEN(READTEXT(f))"), "long 0");
}

TEST_F(FileFunctions, FSeekMovesFromEachOriginAndRefusesOthers) {
  dir.WriteFile("abc", "abcdef");
  EXPECT_EQ(run.Run(Open("abc", "rb") + "READCHAR(f); READCHAR(f); FSEEK(f, 0, 0); READCHAR(f)"),
            "string a");
  EXPECT_EQ(run.Run(Open("abc", "rb") + "READCHAR(f); FSEEK(f, 2, 1); READCHAR(f)"), "string d");
  EXPECT_EQ(run.Run(Open("abc", "rb") + "FSEEK(f, -2, 2); READCHAR(f)"), "string e");
  // 65537 is 65536 + 1, so its low 16 bits name origin 1, the current position. It is accepted
  // where 7 and -1 are refused, and one byte on from the start is b.
  EXPECT_EQ(run.Run(Open("abc", "rb") + "FSEEK(f, 1, 65537); READCHAR(f)"), "string b");
  // A refused seek shows as a nonzero result. The tests compare with 0 and leave the exact value
  // open.
  EXPECT_EQ(run.Run(Open("abc", "rb") + "FSEEK(f, 0, 7) != 0"), "long 1");
  EXPECT_EQ(run.Run(Open("abc", "rb") + "FSEEK(f, 0, -1) != 0"), "long 1");
  EXPECT_EQ(run.Run(Open("abc", "rb") + "FSEEK(f, -1, 0) != 0"), "long 1");
  // Past the end of the file, then back: the end-of-file indicator clears.
  EXPECT_EQ(run.Run(Open("abc", "rb") + "FSEEK(f, 0, 2); READCHAR(f); FSEEK(f, 0, 0); READCHAR(f)"),
            "string a");
}

TEST_F(FileFunctions, FPrintWritesTheDefaultTextAndReturnsTheValue) {
  EXPECT_EQ(run.Run(Open("print.txt", "w") +
                    "x := FPRINT(f, 12) + 1; FPRINT(f, \" \"); FPRINT(f, 2.5); FPRINT(f, v); "
                    "FPRINT(f, {1 + 2}); FPRINT(f, f); CLOSEFILE(f); x"),
            "long 13");
  // The pieces stand side by side because FPRINT adds no separator or line end. A string is
  // written with its quotes, v was never assigned and gives <NOT VALID>, and the block appears as
  // source text without its blanks.
  EXPECT_EQ(dir.ReadFile("print.txt"), "12\" \"2.5<NOT VALID>{1+2}<FILE ID>");
}

TEST_F(FileFunctions, AppendAndUpdateModesWorkAsTheCLibrarySays) {
  // "r+" keeps the old contents and starts at the first byte, so X replaces a and leaves the
  // appended b. Each CLOSEFILE comes before the next open, so that the next stream finds the bytes
  // in the file.
  EXPECT_EQ(run.Run(Open("log", "w") + "WRITETEXT(f, \"a\"); CLOSEFILE(f); " + Open("log", "a") +
                    "WRITETEXT(f, \"b\"); CLOSEFILE(f); " + Open("log", "r+") +
                    "WRITECHAR(f, \"X\"); CLOSEFILE(f); " + Open("log", "rt") + "READTEXT(f)"),
            "string Xb");
}

// The error indicator stays set: after a failed operation every read gives
// NOT VALID and every write 0.
TEST_F(FileFunctions, AFailedOperationMarksTheStreamForGood) {
  // Reading a stream opened only for writing fails, and the WRITECHAR after it returns 0 although
  // the mode would allow it. The factor 10 keeps the two results apart.
  EXPECT_EQ(run.Run(Open("w-only", "w") + "a := VALID(READCHAR(f)); b := WRITECHAR(f, \"x\"); "
                                          "a * 10 + b"),
            "long 0");
  dir.WriteFile("r-only", "data");
  // The reverse order: a failed write spoils a stream whose data could otherwise be read.
  EXPECT_EQ(run.Run(Open("r-only", "r") + "a := WRITETEXT(f, \"x\"); b := VALID(READTEXT(f)); "
                                          "c := VALID(READSHORT(f, 0)); a * 100 + b * 10 + c"),
            "long 0");
}

// Every reference to a file value sees that CLOSEFILE closed its stream.
struct ClosedCase {
  // Program text that runs after the close; g is the second name of the closed file value.
  const char* call;
  const char* expected;
};

class ClosedStreams : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedStreams, AreNeverTouchedAgain) {
  ScratchFolder dir;
  dir.WriteFile("data", "0123456789");
  ScriptRun run;
  // g is assigned before the close, so both names refer to the same file value, and the mode
  // allows writing so that a stray write could succeed.
  EXPECT_EQ(run.Run("f := OPENFILE(" + Quoted(dir.Path("data")) +
                    ", \"r+b\"); g := f; "
                    "CLOSEFILE(f); " +
                    GetParam().call),
            GetParam().expected)
      << GetParam().call;
  // The results alone would not show a write that reached the file after the close.
  EXPECT_EQ(dir.ReadFile("data"), "0123456789");
}

// Reads and repeated closes give NOT VALID, writes give 0 and FSEEK something nonzero. FPRINT
// still passes its value on, and VALID(g) stays -8 because the value keeps its file type.
INSTANTIATE_TEST_SUITE_P(
    ThroughAnyReference, ClosedStreams,
    ::testing::Values(
        ClosedCase{"CLOSEFILE(g)", "NOT VALID"},
        ClosedCase{"CLOSEFILE(f); CLOSEFILE(g)", "NOT VALID"},
        ClosedCase{"READCHAR(g)", "NOT VALID"}, ClosedCase{"READTEXT(g)", "NOT VALID"},
        ClosedCase{"READSHORT(g, 1)", "NOT VALID"}, ClosedCase{"READLONG(g, 0)", "NOT VALID"},
        ClosedCase{"READFLOAT(g)", "NOT VALID"}, ClosedCase{"WRITECHAR(g, \"x\")", "long 0"},
        ClosedCase{"WRITETEXT(g, \"xyz\")", "long 0"}, ClosedCase{"WRITETEXT(g, \"\")", "long 0"},
        ClosedCase{"WRITESHORT(g, 1, 1)", "long 0"}, ClosedCase{"WRITELONG(g, 1, 0)", "long 0"},
        ClosedCase{"WRITEFLOAT(g, 1.5)", "long 0"}, ClosedCase{"FSEEK(g, 0, 0) != 0", "long 1"},
        ClosedCase{"FPRINT(g, 12)", "long 12"},
        ClosedCase{"x := 1; SAVEVALUE(g, \"\")", "NOT VALID"}, ClosedCase{"VALID(g)", "long -8"}));

TEST_F(FileFunctions, ANameThatIsNoReadableFileGivesNotValid) {
  // A plain open of a FIFO waits for the other end, so an OPENFILE that did not guard against this
  // would hang the test here.
  mkfifo(dir.Path("fifo").c_str(), 0600);
  for (const std::string& name :
       {dir.Path("missing"), dir.Path("no/such/dir/file"), dir.Root().string(),
        dir.Root().string() + "/", dir.Path("fifo"), "/dev/zero"s, "/dev/null"s, ""s}) {
    for (const char* mode : {"r", "rb", "r+", "w", "a", "w+b"}) {
      // Write and append modes would rightly create this file. The name below missing folders is
      // not skipped, since no mode creates folders.
      if (name.find("missing") != std::string::npos && mode[0] != 'r') continue;
      EXPECT_EQ(run.Run("VALID(OPENFILE(" + Quoted(name) + ", " + Quoted(mode) + "))"), "long 0")
          << name << " " << mode;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path("no")));
}

// A process's mem file would let a program overwrite the interpreter; it
// opens under no name, while the other files of /proc still do.
TEST_F(FileFunctions, NoNameOpensAProcessMemoryFile) {
  const std::string process = "/proc/" + std::to_string(getpid());
  const std::string task = "/task/" + std::to_string(gettid()) + "/mem";
  // These links hide the target behind an ordinary name, so a check of the name's text alone would
  // let them through.
  std::filesystem::create_symlink("/proc/self/mem", dir.Path("mem-link"));
  std::filesystem::create_symlink("/proc/self", dir.Path("self-link"));
  std::filesystem::create_symlink("/proc/thread-self", dir.Path("thread-link"));
  for (const std::string& name :
       {"/proc/self/mem"s, "/proc/thread-self/mem"s, process + "/mem", process + task,
        "/proc/self" + task, "/proc/self/../self/./mem"s, "/proc/self/root/proc/self/mem"s,
        "/proc/1/mem"s, dir.Path("mem-link"), dir.Path("self-link") + "/mem",
        dir.Path("thread-link") + "/mem"}) {
    for (const char* mode : {"r", "rb", "r+", "r+b", "w", "a", "a+"}) {
      EXPECT_EQ(run.Run("VALID(OPENFILE(" + Quoted(name) + ", " + Quoted(mode) + "))"), "long 0")
          << name << " " << mode;
    }
  }
  for (const std::string& name : {"/proc/self/status"s, process + "/cmdline"}) {
    EXPECT_EQ(run.Run("VALID(OPENFILE(" + Quoted(name) + ", \"r\"))"), "long -8") << name;
  }
  // An ordinary file called mem still opens: what the name leads to decides, not its last part.
  dir.WriteFile("mem", "x");
  EXPECT_EQ(run.Run(Open("mem", "r+") + "READCHAR(f)"), "string x");
}

// Modes are fopen's own: r, w or a, then update, binary or text once each.
TEST_F(FileFunctions, OnlyTheCLibraryModesOpen) {
  dir.WriteFile("data", "x");
  // No w mode is listed, since it would empty the file that the last check expects unchanged.
  for (const char* mode : {"r", "rb", "rt", "r+", "r+b", "rb+", "r+t", "a+", "ab", "a+b"}) {
    EXPECT_EQ(run.Run("VALID(OPENFILE(" + Quoted(dir.Path("data")) + ", " + Quoted(mode) + "))"),
              "long -8")
        << mode;
  }
  // Some of these, such as "rx", "rm" and the ccs form, are extensions that glibc's fopen accepts,
  // so OPENFILE has to refuse them itself.
  for (const char* mode : {"", "z", "R", "+r", "rr", "rbb", "r++", "rx", "r,ccs=UTF-8", "rm"}) {
    EXPECT_EQ(run.Run("VALID(OPENFILE(" + Quoted(dir.Path("data")) + ", " + Quoted(mode) + "))"),
              "long 0")
        << mode;
  }
  EXPECT_EQ(dir.ReadFile("data"), "x");
}

TEST_F(FileFunctions, WithTheFileSystemOffNothingOpens) {
  dir.WriteFile("data", "x");
  // The switch is set outside the run, so it is turned back on before any result is checked and
  // later tests find it on.
  SetFileSystemEnabled(false);
  const std::string reading = run.Run(Open("data", "r") + "VALID(f)");
  const std::string writing = run.Run(Open("new", "w") + "VALID(f)");
  SetFileSystemEnabled(true);
  EXPECT_EQ(reading, "long 0");
  EXPECT_EQ(writing, "long 0");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("new")));
  EXPECT_EQ(run.Run(Open("data", "r") + "VALID(f)"), "long -8");
}

// Confined to a folder, programs name its files by plain names only; a
// name with a folder of its own, "." and "..", reach nothing.
TEST_F(FileFunctions, ConfinedToAFolderOnlyItsFilesOpen) {
  dir.WriteFile("data", "x");
  ConfineFilesTo(dir.Path(""));
  std::vector<std::string> opened;
  for (const char* name : {"data", "new", "./data", "../data", ".", "..", "sub/data"}) {
    // Append mode creates a missing file, so "new" opens and a refusal cannot be put down to a
    // file that does not exist yet. It also leaves the contents of data alone.
    opened.push_back(run.Run("VALID(OPENFILE(" + Quoted(name) + ", \"a\"))"));
  }
  const std::string outside = run.Run(Open("data", "r") + "VALID(f)");
  // Lifts the confinement before the checks; the last check opens data by its full path again.
  ConfineFilesTo("");
  EXPECT_EQ(opened, (std::vector<std::string>{"long -8", "long -8", "long 0", "long 0", "long 0",
                                              "long 0", "long 0"}));
  EXPECT_EQ(outside, "long 0");  // a full path names a folder too
  EXPECT_TRUE(std::filesystem::exists(dir.Path("new")));
  EXPECT_EQ(run.Run(Open("data", "r") + "VALID(f)"), "long -8");
}

TEST_F(FileFunctions, WrongArgumentTypesStopBeforeTheFunctionRuns) {
  // The failed open yields NOT VALID, which is no file value, so READCHAR is stopped by the type
  // check.
  EXPECT_EQ(run.Run("READCHAR(OPENFILE(" + Quoted(dir.Path("missing")) + ", \"r\"))"), "error 10");
  EXPECT_EQ(run.Run("OPENFILE(1, \"r\")"), "error 10");
  EXPECT_EQ(run.Run(Open("w", "w") + "WRITECHAR(f, 65)"), "error 10");
  // No silent conversion takes place: a double is not cut down to a long, just as 65 above does
  // not become a character.
  EXPECT_EQ(run.Run(Open("w", "w") + "WRITESHORT(f, 1.5, 1)"), "error 10");
  EXPECT_EQ(run.Run("WRITEFLOAT(1, 1.5)"), "error 10");
}

}  // namespace
}  // namespace varnel::testing
