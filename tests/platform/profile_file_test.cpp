// The profile reader and writer: what a lookup finds, what a write leaves in
// the file byte by byte, and hostile files.
#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include "support/scratch_folder.h"

namespace varnel {
namespace {

using testing::ScratchFolder;

// One file with every kind of line the reader tells apart; the comments in
// it say what each line is for.
const std::string MIXED_FILE = std::string(
                                   "; a comment before any section\r\n"
                                   "Orphan=before any section\r\n"
                                   "[Description]\r\n"
                                   "NoOfViews = 2 \r\n"
                                   "  MainProgramFileName\t=\tmain.prg\t\r\n"
                                   "Empty=\r\n"
                                   "Blanks=   \r\n"
                                   "Quoted=\"a b\"\r\n"
                                   "Equals=a=b\r\n"
                                   "Semicolon=one; two\r\n"
                                   "  ;Commented=yes\r\n"
                                   "NoEquals\r\n"
                                   "Dup=first\r\n"
                                   "dup=second\r\n"
                                   "Inner Blank = x y \r\n"
                                   "=empty key\r\n"
                                   "\r\n"
                                   " \t [ View0 ] trailing text\n"
                                   "TitleText=Table\n"
                                   "[Unclosed\n"
                                   "Inside=still View0\r"
                                   "CrOnly=yes\r"
                                   "[description]\r\n"
                                   "Late=only in the second Description\r\n"
                                   "[Nul]\r\n"
                                   "Cut=ab") +
                               std::string("\0cd\r\n", 5) + std::string("Hidden\0=x\r\n", 11) +
                               "After=nul lines\r\n"
                               "[\xC4]\r\n"
                               "Upper=1\r\n"
                               "[]\r\n"
                               "Nameless=section\r\n"
                               "[View1]\r\n"
                               "TypeOfView=2";  // no line end at the end

// Section and key names match without regard to ASCII case, and only ASCII: the header byte C4 is
// found as C4 but not as E4. Blanks around a key, a value or a bracketed section name are dropped,
// while quotes, semicolons and further equals signs stay part of the value. Where a name occurs
// twice the first one counts, so Late, which stands only under the second Description header, is
// not found under either spelling.
TEST(ProfileFileRead, FindsValuesAsTheOldReaderDid) {
  const ProfileFile profile = ProfileFile::FromBytes(MIXED_FILE);
  struct Case {
    const char* section;
    const char* key;
    std::string expected;
  };
  // A default that occurs nowhere in the file tells a key that is not found from one that is there
  // with nothing after its equals sign: Empty and Blanks must give an empty string, NoEquals must
  // give this text.
  const std::string D = "<default>";
  // An unclosed bracket starts no section, so Inside still belongs to View0 and a lookup in
  // Unclosed fails. A NUL ends the line's readable part: Cut=ab, NUL, cd gives ab, and Hidden has
  // its NUL before the equals sign, so it is no key at all. Empty names are ordinary names here:
  // the line that begins with an equals sign answers to the empty key, and the header [] to the
  // empty section.
  for (const Case& c : {
           Case{"Description", "NoOfViews", "2"},
           Case{"DESCRIPTION", "noofviews", "2"},
           Case{"dEsCrIpTiOn", "NOOFVIEWS", "2"},
           Case{"Description", "MainProgramFileName", "main.prg"},
           Case{"Description", "Empty", ""},
           Case{"Description", "Blanks", ""},
           Case{"Description", "Quoted", "\"a b\""},
           Case{"Description", "Equals", "a=b"},
           Case{"Description", "Semicolon", "one; two"},
           Case{"Description", ";Commented", D},
           Case{"Description", "Commented", D},
           Case{"Description", "NoEquals", D},
           Case{"Description", "Dup", "first"},
           Case{"Description", "Inner Blank", "x y"},
           Case{"Description", "", "empty key"},
           Case{"Description", "Orphan", D},
           Case{"Description", "Late", D},
           Case{"Description", "TitleText", D},
           Case{"View0", "TitleText", "Table"},
           Case{"view0", "inside", "still View0"},
           Case{"View0", "CrOnly", "yes"},
           Case{"Unclosed", "Inside", D},
           Case{"Nul", "Cut", "ab"},
           Case{"Nul", "Hidden", D},
           Case{"Nul", "After", "nul lines"},
           Case{"\xC4", "Upper", "1"},
           Case{"\xE4", "Upper", D},
           Case{"", "Nameless", "section"},
           Case{"View1", "TypeOfView", "2"},
           Case{"View2", "TypeOfView", D},
           Case{"Missing", "NoOfViews", D},
       }) {
    // The buffer size of 128 is well above the longest expected value, so no result here is
    // affected by cutting.
    EXPECT_EQ(profile.GetString(c.section, c.key, D, 128), c.expected)
        << "[" << c.section << "] " << c.key;
  }
}

// The buffer size counts a terminator that the returned string does not carry. The 8 characters of
// main.prg fit in 9, while a size of 8 leaves 7 of them, main.pr.
TEST(ProfileFileRead, CutsValuesAndDefaultsToBufferSizeLessOne) {
  const ProfileFile profile = ProfileFile::FromBytes("[S]\r\nName=main.prg\r\n");
  struct Case {
    const char* key;
    std::size_t bufferSize;
    std::string expected;
  };
  // Sizes 1 and 0 must both give an empty string, so taking one from a size of zero must not wrap
  // round to a huge length. The default goes through the same cut as a stored value: DEFAULT.TML
  // has 11 characters, stands whole at size 12 and becomes DEFAULT at size 8.
  for (const Case& c : {
           Case{"Name", 128, "main.prg"},
           Case{"Name", 9, "main.prg"},
           Case{"Name", 8, "main.pr"},
           Case{"Name", 5, "main"},
           Case{"Name", 1, ""},
           Case{"Name", 0, ""},
           Case{"Missing", 12, "DEFAULT.TML"},
           Case{"Missing", 8, "DEFAULT"},
           Case{"Missing", 1, ""},
       }) {
    EXPECT_EQ(profile.GetString("S", c.key, "DEFAULT.TML", c.bufferSize), c.expected)
        << c.key << " " << c.bufferSize;
  }
  // The cut comes after the trimming.
  EXPECT_EQ(ProfileFile::FromBytes("[S]\nK=   abcdef   \n").GetString("S", "K", "", 4), "abc");
}

// Enough duplicates among other names that sorting cannot keep them in file
// order by chance.
TEST(ProfileFileRead, FirstOfManyDuplicatesWins) {
  std::string bytes;
  // Each S header is followed at once by an Other header, so these 2000 S sections, spelled in
  // both cases, hold no keys. The k lines all belong to the Other sections.
  for (int i = 0; i < 2000; ++i) {
    std::string n = std::to_string(i);
    bytes.append(i % 2 ? "[S]\n" : "[s]\n").append("[Other").append(n).append("]\nk=");
    bytes.append(n).append("\n");
  }
  bytes += "[T]\n";
  // Key k appears 2000 times in T in mixed case, with a different name between each two. For i = 0
  // the remainder is 0, so the first line is K=0, and 0 is what a lookup of k must give.
  for (int i = 0; i < 2000; ++i) {
    std::string n = std::to_string(i);
    bytes.append(i % 3 ? "k=" : "K=").append(n).append("\nkey").append(n).append("=x\n");
  }
  // This is the only S section with a key in it. The lookup settles on the first S in the file,
  // which is empty, and must not go on to this one, so late gives the default.
  bytes += "[S]\nlate=in a later S\n";
  const ProfileFile profile = ProfileFile::FromBytes(bytes);
  EXPECT_EQ(profile.GetString("T", "k", "", 10), "0");
  EXPECT_EQ(profile.GetString("s", "k", "none", 10), "none");
  EXPECT_EQ(profile.GetString("S", "late", "none", 10), "none");
  // The last of the Other sections shows that unique names are still told apart among the
  // thousands of duplicates.
  EXPECT_EQ(profile.GetString("Other1999", "k", "", 10), "1999");
}

// A profile made without a file does not exist and answers each lookup with the default. Blanks
// are trimmed from values read out of a file but not from the caller's default, so the two spaces
// on either side must survive.
TEST(ProfileFileRead, DefaultIsGivenAsItStands) {
  const ProfileFile profile;
  EXPECT_FALSE(profile.Exists());
  EXPECT_EQ(profile.GetString("S", "K", "  spaced  ", 128), "  spaced  ");
  EXPECT_EQ(profile.GetString("S", "K", "", 128), "");
}

TEST(ProfileFileLoad, MissingOrOddFilesAreEmptyProfiles) {
  ScratchFolder scratch;
  std::string folder = scratch.MakeFolder("folder");
  std::string file = scratch.WriteFile("t.tml", "[Description]\nNoOfViews=3\n");
  std::string empty = scratch.WriteFile("empty.tml", "");

  ProfileFile loaded = ProfileFile::Load(file);
  EXPECT_TRUE(loaded.Exists());
  EXPECT_EQ(loaded.GetString("Description", "NoOfViews", "", 10), "3");
  EXPECT_EQ(loaded.Bytes(), "[Description]\nNoOfViews=3\n");
  // An empty file exists, although its bytes are the same as those of a missing one. Exists is
  // what tells the two apart.
  EXPECT_TRUE(ProfileFile::Load(empty).Exists());

  // The path with a NUL inside begins with the name of the good file. An open that stopped at the
  // NUL would read that file and find NoOfViews=3, so the default d shows that the whole path was
  // considered. The device /dev/zero can be opened but never ends, so reading until the end would
  // not return.
  for (const std::string& path : {folder, (scratch.Root() / "missing.tml").string(), std::string(),
                                  file + std::string("\0x", 2), std::string("/dev/zero")}) {
    ProfileFile profile = ProfileFile::Load(path);
    EXPECT_FALSE(profile.Exists()) << path;
    EXPECT_EQ(profile.Bytes(), "") << path;
    EXPECT_EQ(profile.GetString("Description", "NoOfViews", "d", 10), "d") << path;
  }
}

// This function takes a path instead of a loaded profile, but must match names, trim values and
// fall back to the default just as GetString does. The last call asks for 3 bytes, which is just
// enough for the two letters of the default.
TEST(ProfileFileLoad, ReadProfileStringReadsOneKey) {
  ScratchFolder scratch;
  std::string file = scratch.WriteFile("t.tml", "[Description]\nDescriptionText = Plots. \n");
  EXPECT_EQ(ReadProfileString(file, "description", "descriptiontext", "", 500), "Plots.");
  EXPECT_EQ(ReadProfileString(file, "Description", "Other", "none", 500), "none");
  EXPECT_EQ(ReadProfileString(file + ".missing", "Description", "DescriptionText", "no", 3), "no");
}

// Blanks and tabs are skipped, then one sign is taken, then digits up to the first other
// character. A line feed is not skipped, a second sign ends the number before it starts, and text
// without leading digits gives 0. 0x10 is therefore 0, as reading stops at the x.
TEST(ProfileInteger, ReadsTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  // Numbers too large for 32 bits wrap instead of stopping at the limit: 4294967297 is 2 to the
  // power 32 plus 1 and gives 1, and 2147483648 becomes the smallest negative value. That value is
  // written as a subtraction because 2147483648 itself does not fit in a 32-bit int.
  for (const Case& c : {
           Case{"258", 258},
           Case{" -12x", -12},
           Case{"\t+7", 7},
           Case{" \t 9 1", 9},
           Case{"007", 7},
           Case{"", 0},
           Case{"x1", 0},
           Case{"-", 0},
           Case{"+-3", 0},
           Case{"\n5", 0},
           Case{"0x10", 0},
           Case{"2147483647", 2147483647},
           Case{"2147483648", -2147483647 - 1},
           Case{"4294967296", 0},
           Case{"4294967297", 1},
           Case{"-2147483649", 2147483647},
           Case{"-4294967295", 1},
           Case{"99999999999999999999", 1661992959},
       }) {
    EXPECT_EQ(ProfileInteger(c.text), c.expected) << '"' << c.text << '"';
  }
  // The view covers two of five digits, so reading must stop at the view's length and not at a
  // terminator: 12, not 12345.
  EXPECT_EQ(ProfileInteger(std::string_view("12345", 2)), 12);
}

// A sequence of writes, each followed by the whole file it must leave.
struct WriteStep {
  const char* section;
  const char* key;
  std::string value;
  // The effects of all earlier steps are included, since the steps share one profile.
  std::string fileAfter;
};

// The same profile is carried through all steps. A failed expectation does not stop the loop, so
// one wrong write makes later steps fail too, and the lowest index reported is the one to look at.
void ExpectWrites(const std::string& start, const std::vector<WriteStep>& steps) {
  ProfileFile profile = ProfileFile::FromBytes(start);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const WriteStep& step = steps[i];
    profile.SetString(step.section, step.key, step.value);
    EXPECT_EQ(profile.Bytes(), step.fileAfter) << "after write " << i;
  }
}

// A new section goes to the end of the file, a new key after the last key of its section, and each
// written line ends in CR LF. The last step names window0 and WINDOWTYPE in another case: it must
// find the existing line, keep the spelling in the file and change only the value.
TEST(ProfileFileWrite, BuildsANewFile) {
  ExpectWrites("", {
                       {"Window0", "WindowPlacement", "0,1,-1,-1,-1,-1,0,0,400,300",
                        "[Window0]\r\nWindowPlacement=0,1,-1,-1,-1,-1,0,0,400,300\r\n"},
                       {"Window0", "WindowType", "9999",
                        "[Window0]\r\nWindowPlacement=0,1,-1,-1,-1,-1,0,0,400,300\r\n"
                        "WindowType=9999\r\n"},
                       {"Description", "NoOfWindows", "1",
                        "[Window0]\r\nWindowPlacement=0,1,-1,-1,-1,-1,0,0,400,300\r\n"
                        "WindowType=9999\r\n[Description]\r\nNoOfWindows=1\r\n"},
                       {"Description", "TemplateFile", "C:\\T\\PLOT.TML",
                        "[Window0]\r\nWindowPlacement=0,1,-1,-1,-1,-1,0,0,400,300\r\n"
                        "WindowType=9999\r\n[Description]\r\nNoOfWindows=1\r\n"
                        "TemplateFile=C:\\T\\PLOT.TML\r\n"},
                       {"window0", "WINDOWTYPE", "3",
                        "[Window0]\r\nWindowPlacement=0,1,-1,-1,-1,-1,0,0,400,300\r\n"
                        "WindowType=3\r\n[Description]\r\nNoOfWindows=1\r\n"
                        "TemplateFile=C:\\T\\PLOT.TML\r\n"},
                   });
}

// A replacement keeps the text up to and including the equals sign, indentation and inner blanks
// too, and swaps the rest of the line with its line end. So the line loses its old value together
// with the text after the semicolon, and its LF becomes CR LF.
TEST(ProfileFileWrite, KeepsForeignLinesAndLineEnds) {
  const std::string start =
      "; layout of a document\n"
      "[Description]\n"
      "  NoOfWindows = 1 ; old\n"
      "; a note after the keys\n"
      "\n"
      "[Window0]\n"
      "WindowType=9999";
  // TemplateFile goes right after the last key line, ahead of the note and the blank line.
  // WindowType=9999 ends the file without a line end, so one must be added first, or the new key
  // would run on into the old value.
  ExpectWrites(
      start, {
                 {"Description", "NoOfWindows", "3",
                  "; layout of a document\n[Description]\n  NoOfWindows =3\r\n"
                  "; a note after the keys\n\n[Window0]\nWindowType=9999"},
                 {"Description", "TemplateFile", "A.TML",
                  "; layout of a document\n[Description]\n  NoOfWindows =3\r\n"
                  "TemplateFile=A.TML\r\n; a note after the keys\n\n[Window0]\nWindowType=9999"},
                 {"Window0", "WindowPlacement", "1,2",
                  "; layout of a document\n[Description]\n  NoOfWindows =3\r\n"
                  "TemplateFile=A.TML\r\n; a note after the keys\n\n[Window0]\nWindowType=9999\r\n"
                  "WindowPlacement=1,2\r\n"},
                 {"Window1", "WindowType", "0",
                  "; layout of a document\n[Description]\n  NoOfWindows =3\r\n"
                  "TemplateFile=A.TML\r\n; a note after the keys\n\n[Window0]\nWindowType=9999\r\n"
                  "WindowPlacement=1,2\r\n[Window1]\r\nWindowType=0\r\n"},
             });
}

// A write must aim at the very line a lookup would return. Key b exists only in the second S
// section, which lookups never reach, so writing b adds it to the first S and leaves the later b=2
// alone.
TEST(ProfileFileWrite, PlacesKeysAsTheReaderFindsThem) {
  struct Case {
    const char* what;
    std::string start;
    const char* section;
    const char* key;
    std::string value;
    std::string expected;
  };
  // Strings with a NUL inside are built with an explicit length, as construction from a plain
  // literal would stop at the NUL. The length has to be kept in step with the text: [S], NUL, CR
  // LF, [T], CR LF, k=v, CR LF make 3+1+2+3+2+3+2 = 16 bytes.
  for (const Case& c : {
           Case{"section without keys", "[A]\n[B]\nx=1\n", "A", "k", "v", "[A]\nk=v\r\n[B]\nx=1\n"},
           Case{"header with trailing text and CR line ends", "[S] x\rk=1\r", "S", "j", "2",
                "[S] x\rk=1\rj=2\r\n"},
           Case{"last line without line end", "x", "S", "k", "v", "x\r\n[S]\r\nk=v\r\n"},
           Case{"last line a NUL", std::string("[S]\0", 4), "T", "k", "v",
                std::string("[S]\0\r\n[T]\r\nk=v\r\n", 16)},
           Case{"first of duplicate keys replaced", "[S]\nk=1\nK=2\n", "S", "k", "3",
                "[S]\nk=3\r\nK=2\n"},
           Case{"new key goes to the first of duplicate sections", "[S]\na=1\n[T]\n[s]\nb=2\n", "S",
                "b", "5", "[S]\na=1\nb=5\r\n[T]\n[s]\nb=2\n"},
           Case{"keys before any section are not the section's", "k=orphan\n", "S", "k", "v",
                "k=orphan\n[S]\r\nk=v\r\n"},
           Case{"unclosed bracket is no section", "[S]\n[oops\nk=1\n", "S", "k", "2",
                "[S]\n[oops\nk=2\r\n"},
           Case{"unclosed bracket is not found", "[S]\n[oops\n", "oops", "k", "2",
                "[S]\n[oops\n[oops]\r\nk=2\r\n"},
           Case{"value replaced through a NUL", std::string("[S]\nk=1\0zz\nm=2\n", 15), "S", "k",
                "3", "[S]\nk=3\r\nm=2\n"},
           Case{"new key after the last key line, duplicates included", "[S]\na=1\nb=2\nA=3\n;c\n",
                "S", "c", "4", "[S]\na=1\nb=2\nA=3\nc=4\r\n;c\n"},
           Case{"empty names", "", "", "", "v", "[]\r\n=v\r\n"},
       }) {
    ProfileFile profile = ProfileFile::FromBytes(c.start);
    EXPECT_TRUE(profile.SetString(c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(profile.Bytes(), c.expected) << c.what;
    // What was written is what a reader finds, in memory and in the new file.
    EXPECT_EQ(profile.GetString(c.section, c.key, "?", 128), c.value) << c.what;
    // Parsing the written bytes afresh checks that the profile's own view after the write agrees
    // with what the file now says.
    EXPECT_EQ(ProfileFile::FromBytes(profile.Bytes()).GetString(c.section, c.key, "?", 128),
              c.value)
        << c.what;
  }
}

// Each of these names would change its meaning once written. Outer blanks are trimmed on reading,
// a closing bracket ends a section name early, and a line end or NUL breaks the line. Such a name
// throws, whereas a value that cannot be stored only makes SetString return false.
TEST(ProfileFileWrite, RefusesNamesThatCannotBeReadBack) {
  const std::string start = "[S]\nk=1\n";
  for (const std::string& section :
       {std::string(" S"), std::string("S\t"), std::string("a]b"), std::string("a\nb"),
        std::string("a\rb"), std::string("a\0b", 3)}) {
    ProfileFile profile = ProfileFile::FromBytes(start);
    EXPECT_THROW(profile.SetString(section, "k", "2"), std::invalid_argument) << section;
    EXPECT_EQ(profile.Bytes(), start);
  }
  // Keys have their own forbidden characters: an equals sign would move the start of the value, a
  // leading semicolon would make the line a comment, and a leading bracket could make it a header.
  for (const std::string& key :
       {std::string(" k"), std::string("k "), std::string("a=b"), std::string(";k"),
        std::string("[k"), std::string("a\nb"), std::string("a\0b", 3)}) {
    ProfileFile profile = ProfileFile::FromBytes(start);
    EXPECT_THROW(profile.SetString("S", key, "2"), std::invalid_argument) << key;
    EXPECT_EQ(profile.Bytes(), start);
  }
}

// A value the reader would give back otherwise than it stands is refused,
// never cut: a path cut at a line end names another file.
TEST(ProfileFileWrite, RefusesValuesThatCannotBeReadBack) {
  const std::string start = "[S]\nk=1\n";
  // Written as it stands, the first value would read back as a and add a key B of its own. Outer
  // blanks and tabs are refused because the reader trims them, so the value would come back
  // shorter.
  for (const std::string& value : {std::string("a\r\nB=evil"), std::string("/home/a\nb/T.TML"),
                                   std::string("a\rb"), std::string("a\0b", 3), std::string(" a"),
                                   std::string("a "), std::string("a\t"), std::string("\n")}) {
    EXPECT_FALSE(ProfileFile::CanStore(value)) << value;
    // Both an existing and a new key are tried, in a section that exists and in one that does not.
    // The check has to come before any change, or a refused write to T would leave an empty T
    // header behind.
    for (const char* key : {"k", "new"}) {
      ProfileFile profile = ProfileFile::FromBytes(start);
      EXPECT_FALSE(profile.SetString("S", key, value)) << value;
      EXPECT_FALSE(profile.SetString("T", key, value)) << value;
      EXPECT_EQ(profile.Bytes(), start) << value;
    }
  }
  // Inner blanks, equals signs and semicolons read back unchanged, and an empty value is stored as
  // a key with nothing after its equals sign.
  for (const std::string& value : {std::string(), std::string("a b"), std::string("x=y;z")}) {
    EXPECT_TRUE(ProfileFile::CanStore(value)) << value;
  }
}

// Keys a write does not name read as before, wherever the new line goes.
TEST(ProfileFileWrite, LeavesOtherKeysAlone) {
  ProfileFile profile = ProfileFile::FromBytes(MIXED_FILE);
  // The reference is copied before the first write and must not change with the original.
  const ProfileFile before = profile;
  // The five writes cover different positions: a replaced value, a new key in a middle section, a
  // value replaced through its NUL, a new key in the last section, whose final line has no line
  // end, and a new section at the end.
  profile.SetString("Description", "NoOfViews", "5");
  profile.SetString("View0", "New", "n");
  profile.SetString("Nul", "Cut", "whole");
  profile.SetString("View1", "TitleText", "Graph");
  profile.SetString("Added", "Key", "k");
  // Many of these pairs name no key at all. They are compared too, so a write that made a key turn
  // up under a wrong section would show.
  for (const char* section : {"Description", "View0", "Nul", "View1", "", "\xC4"}) {
    for (const char* key : {"MainProgramFileName", "Empty", "Quoted", "Dup", "", "TitleText",
                            "Inside", "CrOnly", "After", "Upper", "Nameless", "TypeOfView"}) {
      // This key was absent before and is added by one of the writes above, so it is bound to
      // differ.
      if (std::string_view(section) == "View1" && std::string_view(key) == "TitleText") continue;
      EXPECT_EQ(profile.GetString(section, key, "-", 128), before.GetString(section, key, "-", 128))
          << section << " " << key;
    }
  }
  EXPECT_EQ(profile.GetString("Description", "NoOfViews", "", 10), "5");
  EXPECT_EQ(profile.GetString("View0", "New", "", 10), "n");
  EXPECT_EQ(profile.GetString("Nul", "Cut", "", 10), "whole");
  EXPECT_EQ(profile.GetString("View1", "TitleText", "", 10), "Graph");
  EXPECT_EQ(profile.GetString("Added", "Key", "", 10), "k");
}

std::string LargeTemplate(std::size_t views) {
  std::string bytes = "[Description]\r\nNoOfViews=" + std::to_string(views) + "\r\n";
  // Each title and program name carries the view's number, so an answer taken from a neighbouring
  // section is recognised as wrong.
  for (std::size_t i = 0; i < views; ++i) {
    std::string n = std::to_string(i);
    bytes.append("[View").append(n).append("]\r\nTitleText=Title ").append(n);
    bytes.append("\r\nProgramFileName=p").append(n).append(".prg\r\nTypeOfView=");
    bytes.append(std::to_string(i % 3)).append("\r\n");
  }
  return bytes;
}

// About 50 MB of sections and keys: every one is found, and a write at the
// front moves everything after it.
TEST(ProfileFileHostile, FiftyMegabyteFile) {
  const std::size_t views = 700000;
  ProfileFile profile = ProfileFile::FromBytes(LargeTemplate(views));
  // The expectations below only mean something at this size, so the test stops here if the
  // generated text falls short of it.
  ASSERT_GT(profile.Bytes().size(), 50u << 20);
  for (std::size_t i : {std::size_t{0}, std::size_t{1}, views / 2, views - 1}) {
    std::string n = std::to_string(i);
    EXPECT_EQ(profile.GetString("view" + n, "titletext", "", 128), "Title " + n);
    EXPECT_EQ(profile.GetString("View" + n, "TypeOfView", "", 10), std::to_string(i % 3));
  }
  EXPECT_EQ(profile.GetString("View" + std::to_string(views), "TitleText", "none", 128), "none");
  // The new line is 30 bytes long, CR LF included, and goes in right after NoOfViews. Any
  // positions kept for the sections behind it must move by as much, which the lookup in the last
  // view checks.
  profile.SetString("Description", "MainProgramFileName", "main.prg");
  EXPECT_EQ(profile.GetString("View" + std::to_string(views - 1), "ProgramFileName", "", 128),
            "p" + std::to_string(views - 1) + ".prg");
  EXPECT_EQ(profile.GetString("Description", "MainProgramFileName", "", 128), "main.prg");
}

// Lines that hold no `]` or `=` must not send the reader looking through the
// rest of the file for one (such a reader never finishes this test).
TEST(ProfileFileHostile, ManyLinesWithoutClosingBracketOrEquals) {
  std::string bytes;
  for (int i = 0; i < 1000000; ++i) bytes += "[x\n";
  for (int i = 0; i < 1000000; ++i) bytes += "xx\n";
  bytes += "[S]\nk=v\n";
  // The leading T header puts the two million lines inside a section, where each is examined as a
  // possible key. With about 6 MB of text, a search to the end of the file for each line would
  // grow with the square of its size.
  const ProfileFile profile = ProfileFile::FromBytes(std::string("[T]\n") + bytes);
  EXPECT_EQ(profile.GetString("S", "k", "", 10), "v");
  EXPECT_EQ(profile.GetString("T", "xx", "d", 10), "d");
}

TEST(ProfileFileHostile, HugeLines) {
  const std::string big(20u << 20, 'x');
  ProfileFile profile = ProfileFile::FromBytes("[S]\r\nk=" + big + "\r\n[" + big + "]\r\nm=2\r\n");
  // The value is cut to 127 characters, but the section name in the next lookup must be compared
  // over its full 20 MiB.
  EXPECT_EQ(profile.GetString("S", "k", "", 128), big.substr(0, 127));
  EXPECT_EQ(profile.GetString(big, "m", "", 128), "2");
  profile.SetString("S", "k", "short");
  EXPECT_EQ(profile.Bytes(), "[S]\r\nk=short\r\n[" + big + "]\r\nm=2\r\n");
}

TEST(ProfileFileHostile, BinaryBytesAndNuls) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(4u << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  ProfileFile binary = ProfileFile::FromBytes(bytes);
  // The result does not matter here, only that the lookup comes back.
  binary.GetString("S", "k", "", 128);
  binary.SetString("S", "k", "v");
  EXPECT_EQ(binary.GetString("S", "k", "", 128), "v");
  // The random bytes must stay as an untouched prefix, with the new section and key added behind
  // them.
  EXPECT_EQ(binary.Bytes().substr(0, bytes.size()), bytes);

  ProfileFile nuls = ProfileFile::FromBytes(std::string(1u << 20, '\0'));
  // A run of NULs is one line without a header or an equals sign, so even the empty section and
  // empty key find nothing.
  EXPECT_EQ(nuls.GetString("", "", "d", 128), "d");
  nuls.SetString("S", "k", "v");
  // The last line has no line end, so CR LF comes before the new header.
  EXPECT_EQ(nuls.Bytes(), std::string(1u << 20, '\0') + "\r\n[S]\r\nk=v\r\n");
}

}  // namespace
}  // namespace varnel
