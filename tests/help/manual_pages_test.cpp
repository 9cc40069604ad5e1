// The manual in the help book: a page for every chapter at a context number
// of its own, links between chapters as help links with the place as
// fragment, pictures from the help folder, the index listing every chapter
// and section first, pages for chapters that cannot be read, and the
// function pages' links to the sections that explain them.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "help/help_book.h"
#include "help/help_contexts.h"
#include "help/manual.h"
#include "help/page_makers.h"
#include "help/reference_file.h"
#include "script/builtin_table.h"
#include "support/scratch_folder.h"

namespace varnel {
namespace {

// The manual's numbers start strictly after HELP_USING_HELP, while HELP_MANUAL_END may equal the
// number that follows the range. A chapter's number that met one of the others would make a
// context ambiguous.
static_assert(HELP_MANUAL_BASE > HELP_USING_HELP && HELP_MANUAL_END <= HELP_SEND_MESSAGE &&
                  HELP_MANUAL_END <= HELP_ERROR_REPORT,
              "the manual's numbers stay clear of those the boxes carry");

// The second sentence, "More.", is there to be dropped: the index is expected to show only "First
// words." as the summary.
const char* const README =
    "# The Varnel manual\n\nFirst words. More.\n\n## Parts\n\n- [ops](language.md#operators)\n";
// Holds one link of each kind the page maker tells apart: a place on the same page, another
// chapter, the web, a file outside the manual and a chapter written with "./". Of the three
// pictures only the first lies directly in the pictures folder. "Precedence" is a third-level
// heading, which the index must leave out, and "Texts" has no paragraph, so its summary is empty.
const char* const LANGUAGE =
    "# The language\n\nWhat programs are.\n\n## Operators\n\nThey bind. See [below](#texts), "
    "[formats](formats.md), [the web](https://example.org/a), [a file](../../README.md), "
    "[here](./drawing.md#recipes).\n\n![A picture](pictures/axes.png) "
    "![away](pictures/../x.png) ![far](/etc/x.png)\n\n### Precedence\n\n## Texts\n";

// Adds three of the fixed chapters and leaves the others out. Numbers go by the fixed order and
// not by what was added: drawing.md is the third one here but still has chapter number 5.
Manual SmallManual() {
  Manual manual;
  manual.AddChapter("README.md", README);
  manual.AddChapter("language.md", LANGUAGE);
  manual.AddChapter("drawing.md", "# Drawing\n\n## The coordinate system\n\n## Recipes\n");
  return manual;
}

// The guide of SIN mixes a section, a whole chapter, a chapter that SmallManual lacks and a name
// that is no chapter. COS has no guide, for the opposite case.
HelpBook SmallBook() {
  std::istringstream functions(
      "== SIN\ngroup: math\ncall: SIN(x)\ndoes: Sine.\n"
      "guide: drawing.md#the-coordinate-system language.md formats.md#x&y other.txt\n"
      "== COS\ngroup: math\ncall: COS(x)\ndoes: Cosine.\n");
  std::istringstream states("== 10 Invalid type\ncause: c\nremedy: r\n");
  return HelpBook(ParseReference(functions), ParseReference(states), SmallManual());
}

bool Holds(const std::string& html, const std::string& piece) {
  return html.find(piece) != std::string::npos;
}

TEST(ManualPages, EachChapterIsAPageAtItsNumber) {
  const HelpBook book = SmallBook();
  const HelpPage contents = book.PageFor(HELP_MANUAL_BASE);
  EXPECT_TRUE(contents.found);
  EXPECT_EQ(contents.title, "The Varnel manual");
  EXPECT_TRUE(Holds(contents.html, "<a href=\"help:0x101#operators\">ops</a>")) << contents.html;
  const HelpPage language = book.PageFor(ManualContext(1));
  EXPECT_EQ(language.title, "The language");
  // A link within the page still carries the full number 0x101. The link to formats.md is kept
  // although that chapter is absent, since its number 0x102 is fixed. The file outside the manual
  // and the two refused pictures leave only their words: " a file," and "away far" match only if
  // no tag stands between those characters.
  for (const char* piece : {
           "<h2><a name=\"operators\"></a>Operators</h2>",
           "<a href=\"help:0x101#texts\">below</a>",
           "<a href=\"help:0x102\">formats</a>",
           "<a href=\"https://example.org/a\">the web</a>",
           " a file,",
           "<a href=\"help:0x105#recipes\">here</a>",
           "<img src=\"picture:axes.png\" alt=\"A picture\">",
           "away far",
       }) {
    EXPECT_TRUE(Holds(language.html, piece)) << piece << "\n" << language.html;
  }
  // The number of fixed chapters is also the first chapter number not in use, so no page may be
  // found there.
  EXPECT_FALSE(book.PageFor(ManualContext(static_cast<int>(std::size(MANUAL_CHAPTERS)))).found);
}

// A chapter the files lack has a page saying so; the index leaves it out.
TEST(ManualPages, AMissingChapterHasAPageSayingSo) {
  const HelpBook book = SmallBook();
  // Chapter 2 is formats.md, which SmallManual does not add. The page counts as not found and yet
  // has text, so a reader who follows a link to it learns which file is the trouble.
  const HelpPage formats = book.PageFor(ManualContext(2));
  EXPECT_FALSE(formats.found);
  EXPECT_TRUE(Holds(formats.html, "formats.md")) << formats.html;
  EXPECT_TRUE(Holds(formats.html, "cannot be shown")) << formats.html;
  for (const IndexEntry& entry : book.Index()) EXPECT_NE(entry.label, "formats.md");
}

TEST(ManualPages, TheIndexListsChaptersAndSectionsFirst) {
  const HelpBook book = SmallBook();
  const std::vector<IndexEntry>& index = book.Index();
  // Eight is the least the checks below need: the five entries compared one by one, the two
  // sections of Drawing, and one entry after the manual at position 5 + 2 = 7.
  ASSERT_GE(index.size(), 8u);
  struct Line {
    const char* label;
    const char* summary;
    std::uint32_t context;
    const char* fragment;
  };
  // Each chapter comes before its own sections. "Parts" is absent although it is a second-level
  // heading, so the sections of the contents chapter are not listed. Drawing follows the language
  // directly because the chapters between them were not added. The bytes \xE2\x80\xBA are the
  // UTF-8 form of the angle mark between chapter and section.
  const Line expected[] = {
      {"The Varnel manual", "First words.", ManualContext(0), ""},
      {"The language", "What programs are.", ManualContext(1), ""},
      {"The language \xE2\x80\xBA Operators", "They bind.", ManualContext(1), "operators"},
      {"The language \xE2\x80\xBA Texts", "", ManualContext(1), "texts"},
      {"Drawing", "", ManualContext(5), ""},
  };
  for (std::size_t at = 0; at < std::size(expected); ++at) {
    EXPECT_EQ(index[at].section, "The manual");
    EXPECT_EQ(index[at].label, expected[at].label);
    EXPECT_EQ(index[at].summary, expected[at].summary) << expected[at].label;
    EXPECT_EQ(index[at].context, expected[at].context) << expected[at].label;
    EXPECT_EQ(index[at].fragment, expected[at].fragment) << expected[at].label;
  }
  // Skips the two sections of Drawing, which the table above does not compare; the manual's part
  // of the index must end right after them.
  EXPECT_NE(index[std::size(expected) + 2].section, "The manual");
  EXPECT_TRUE(Holds(book.IndexPage().html, "href=\"help:0x101#operators\""));
}

TEST(ManualPages, FunctionPagesLinkToTheirGuide) {
  const HelpBook book = SmallBook();
  // FunctionContext counts from the first named builtin, hence the subtraction.
  const std::string sin = book.PageFor(FunctionContext(BUILTIN_SIN - FIRST_NAMED_BUILTIN)).html;
  // Links that can be resolved show the titles of chapter and section. The missing chapter has no
  // title to show, so the link itself is the text, with its ampersand escaped both there and in
  // the address. A name that is no chapter stays plain text without a link.
  EXPECT_TRUE(
      Holds(sin,
            "<p>Explained in the manual: <a href=\"help:0x105#the-coordinate-system\">"
            "Drawing \xE2\x80\xBA The coordinate system</a>, <a href=\"help:0x101\">The "
            "language</a>, <a href=\"help:0x102#x&amp;y\">formats.md#x&amp;y</a>, other.txt</p>"))
      << sin;
  const std::string cos = book.PageFor(FunctionContext(BUILTIN_COS - FIRST_NAMED_BUILTIN)).html;
  EXPECT_FALSE(Holds(cos, "Explained in the manual")) << cos;
}

TEST(ManualPages, LinksCarryAFragment) {
  EXPECT_EQ(HelpLink(0x101, "operators"), "help:0x101#operators");
  EXPECT_EQ(HelpLink(0x101, ""), "help:0x101");
  // Starts with a value so that the second parse proves a link without a fragment clears it and
  // does not leave the old one.
  std::string fragment = "old";
  EXPECT_EQ(ParseHelpLink("help:0x101#not-valid", &fragment), 0x101u);
  EXPECT_EQ(fragment, "not-valid");
  EXPECT_EQ(ParseHelpLink("help:0x101", &fragment), 0x101u);
  EXPECT_EQ(fragment, "");
  // The number is checked on its own: no digits after 0x, or a g among them, refuses the whole
  // link even though a fragment follows.
  EXPECT_FALSE(ParseHelpLink("help:0x#a").has_value());
  EXPECT_FALSE(ParseHelpLink("help:0x1g#a").has_value());
}

TEST(ManualPages, PictureLinksStayInThePicturesFolder) {
  EXPECT_EQ(ParsePictureLink(PictureLink("axes-1.png")), "axes-1.png");
  // In turn: no name, a parent folder, a subfolder, a name that starts with a dot, a misspelt
  // scheme and no scheme at all.
  for (const char* link : {"picture:", "picture:../x.png", "picture:a/b.png", "picture:.x",
                           "pictures:x.png", "x.png"}) {
    EXPECT_FALSE(ParsePictureLink(link).has_value()) << link;
  }
}

// The fixed chapters in their order, any other chapter after them by name;
// what is no readable file gives a chapter that says why.
TEST(ManualPages, LoadsTheChaptersOfAFolder) {
  const testing::ScratchFolder folder;
  const std::string directory = folder.MakeFolder("manual");
  folder.WriteFile("manual/README.md", README);
  folder.WriteFile("manual/zeta.md", "# Zeta\n");
  // Without a heading the chapter takes its file name as title, which is checked below.
  folder.WriteFile("manual/alpha.md", "no title\n");
  folder.WriteFile("manual/notes.txt", "# Not a chapter\n");
  // Opening a FIFO for reading normally waits for a writer, so a loader that simply opened this
  // path could hang. The test expects an unreadable chapter that names the file.
  folder.PlaceNotAFile("manual/drawing.md", testing::NotAFile::Fifo);
  folder.MakeFolder("manual/language.md");
  const Manual manual = Manual::Load(directory);
  const std::vector<ManualChapter>& chapters = manual.Chapters();
  // The fixed chapters keep their places even without a file, and alpha.md and zeta.md are added.
  // With six fixed ones they stand at 6 and 7; notes.txt is not counted because of its extension.
  ASSERT_EQ(chapters.size(), std::size(MANUAL_CHAPTERS) + 2);
  EXPECT_TRUE(chapters[0].Readable());
  EXPECT_EQ(chapters[0].title, "The Varnel manual");
  EXPECT_FALSE(chapters[1].Readable());
  EXPECT_FALSE(chapters[5].Readable());
  EXPECT_TRUE(Holds(chapters[5].problem, "drawing.md")) << chapters[5].problem;
  EXPECT_EQ(chapters[6].file, "alpha.md");
  EXPECT_EQ(chapters[6].title, "alpha.md");
  EXPECT_EQ(chapters[7].title, "Zeta");
  // A folder that does not exist still gives the list of chapters, so the first can be asked for
  // without a check of the size.
  EXPECT_FALSE(Manual::Load(folder.Path("none/")).Chapters()[0].Readable());
}

// The help folder as the build and the installation lay it out.
TEST(ManualPages, TheHelpBookReadsTheManualBesideTheReference) {
  const testing::ScratchFolder folder;
  const std::string directory = folder.MakeFolder("help");
  folder.WriteFile("help/functions.txt", "== SIN\ngroup: math\ncall: SIN(x)\n");
  folder.WriteFile("help/states.txt", "== 10 Invalid type\ncause: c\nremedy: r\n");
  // Only one chapter is written: the book must load all the same, with the others reported as not
  // found one by one.
  folder.WriteFile("help/manual/README.md", README);
  std::string problem;
  const std::unique_ptr<HelpBook> book = LoadHelpBook(directory, problem);
  ASSERT_NE(book, nullptr) << problem;
  ASSERT_FALSE(book->Index().empty());
  EXPECT_EQ(book->Index()[0].label, "The Varnel manual");
  EXPECT_TRUE(book->PageFor(HELP_MANUAL_BASE).found);
  EXPECT_FALSE(book->PageFor(ManualContext(1)).found);
}

// docs/manual as it stands: each chapter there has its fixed title and
// sections (pages link to them), and every guide link of the function
// reference leads to a chapter and a heading that exist.
TEST(ManualSources, ChaptersHaveTheirFixedTitlesAndSections) {
  struct Chapter {
    const char* file;
    const char* title;
    std::vector<const char*> sections;
  };
  const Chapter fixed[] = {
      {"README.md", "The Varnel manual", {}},
      {"language.md",
       "The language",
       {"Values and types", "Literals", "Operators", "Comparisons and truth",
        "Names and where they live", "Blocks and functions", "Arrays", "Texts", "NOT VALID",
        "Reading and writing files", "The value stack"}},
      {"formats.md", "Formats", {"Printing values", "Format strings", "Refused formats"}},
      {"templates.md",
       "Templates",
       {"The files of a document", "What Execute does", "Views and their programs",
        "The main input and the setup texts", "Messages, questions and stopping",
        "When a program fails", "Checking the main input", "Running without windows"}},
      {"first-template.md", "Writing a first template", {}},
      {"drawing.md",
       "Drawing",
       {"The coordinate system", "Lines and the pen", "Colours and the background",
        "Text in pictures", "The size of the window", "Clearing and redrawing", "Recipes"}},
  };
  const Manual manual = Manual::Load(VARNEL_MANUAL_SOURCES);
  // Catches a wrong source folder. Without it, every chapter would be skipped as unreadable below
  // and the test would pass having compared nothing.
  ASSERT_TRUE(manual.Chapters()[0].Readable()) << manual.Chapters()[0].problem;
  for (const Chapter& chapter : fixed) {
    const int number = manual.Find(chapter.file);
    ASSERT_GE(number, 0) << chapter.file;
    const ManualChapter& read = manual.Chapters()[number];
    if (!read.Readable()) continue;  // not written yet
    EXPECT_EQ(read.title, chapter.title) << chapter.file;
    for (const char* section : chapter.sections) {
      // The lookup goes by anchor, as links do. The title is then compared as well, so that a
      // heading which merely gives the same anchor is not accepted, and the level must be that of
      // a "##" heading.
      const ManualSection* found = read.Section(HeadingAnchor(section));
      EXPECT_TRUE(found != nullptr && found->title == section && found->level == 2)
          << chapter.file << " has no section \"## " << section << "\"";
    }
  }
}

TEST(ManualSources, EveryGuideLinkNamesAChapterAndHeading) {
  const Manual manual = Manual::Load(VARNEL_MANUAL_SOURCES);
  std::vector<ReferenceEntry> functions;
  // Has to succeed before the loop: with an empty list there would be nothing to check and the
  // test would pass.
  ASSERT_TRUE(ReadReferenceFile(std::string(VARNEL_HELP_SOURCES) + HELP_FUNCTIONS_FILE, functions));
  for (const ReferenceEntry& entry : functions) {
    // The guide is optional, but a field that is present must hold at least one link.
    if (!entry.Has("guide")) continue;
    const std::vector<std::string> links = GuideLinks(entry.Field("guide"));
    EXPECT_FALSE(links.empty()) << entry.name << " has an empty guide field";
    for (const std::string& link : links) {
      // A guide link is not written inside a chapter, so -1, which is no chapter's index, is
      // passed as the place it comes from.
      const std::optional<ManualTarget> target = manual.Resolve(link, -1);
      ASSERT_TRUE(target.has_value()) << entry.name << ": " << link << " names no chapter";
      const ManualChapter& chapter = manual.Chapters()[target->chapter];
      EXPECT_TRUE(chapter.Readable()) << entry.name << ": " << link << ": " << chapter.problem;
      // Stricter than the page maker, which also accepts a link to a whole chapter: the shipped
      // reference has to name a section each time.
      EXPECT_FALSE(target->anchor.empty()) << entry.name << ": " << link << " names no section";
      EXPECT_NE(chapter.Section(target->anchor), nullptr)
          << entry.name << ": " << link << ": " << chapter.file << " has no such heading";
    }
  }
}

}  // namespace
}  // namespace varnel
