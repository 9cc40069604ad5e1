// The help pages made from the files in resources/help: a page for every
// context the program opens help at, links that all lead to pages, an index
// of everything, and the reference's texts shown as written.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "help/help_book.h"
#include "help/help_contexts.h"
#include "help/html_text.h"
#include "help/manual.h"
#include "script/state_codes.h"
#include "support/scratch_folder.h"
#include "views/context_help.h"

namespace varnel {
namespace {

// googletest makes a fresh fixture object for each TEST_F, so the book and the function entries
// are static: SetUpTestSuite builds them once before the first test, the tests only read them, and
// TearDownTestSuite frees the book after the last.
class HelpPages : public ::testing::Test {
 protected:
  // The help files and the manual from where they are written, as the
  // build puts them together in the help folder.
  static void SetUpTestSuite() {
    // Local, unlike functions_, because no test compares pages with the state entries, while
    // FunctionPageShowsTheReferenceAsWritten goes back to the function entries.
    std::vector<ReferenceEntry> states;
    // ASSERT_TRUE returns from this function when a read fails, so the book is made only from two
    // files that could both be read; until then book_ stays null.
    ASSERT_TRUE(
        ReadReferenceFile(std::string(VARNEL_HELP_SOURCES) + HELP_FUNCTIONS_FILE, functions_));
    ASSERT_TRUE(ReadReferenceFile(std::string(VARNEL_HELP_SOURCES) + HELP_STATES_FILE, states));
    book_ = new HelpBook(functions_, states, Manual::Load(VARNEL_MANUAL_SOURCES));
  }
  // Deleting is harmless when setup stopped early, since book_ is then still null.
  static void TearDownTestSuite() { delete book_; }

  // Dereferences without a check, so it may be called only once SetUpTestSuite has reached its
  // last statement.
  static const HelpBook& Book() { return *book_; }

  // Every page the book can show: those the index lists and the index.
  static std::vector<HelpPage> AllPages() {
    // The index page is put in by hand because the loop covers just the contexts that Index()
    // lists.
    std::vector<HelpPage> pages{Book().IndexPage()};
    for (const IndexEntry& entry : Book().Index()) pages.push_back(Book().PageFor(entry.context));
    return pages;
  }

  static HelpBook* book_;
  static std::vector<ReferenceEntry> functions_;
};
HelpBook* HelpPages::book_ = nullptr;
std::vector<ReferenceEntry> HelpPages::functions_;

// Collects the text between the quotes of each href in page order, repeats included, so that
// callers can count them. In <a href="help:0x1"> the opener is found at 3, the link starts at 9
// and the closing quote is at 17, which gives the 8 characters help:0x1.
std::vector<std::string> Links(const std::string& html) {
  std::vector<std::string> links;
  const std::string opener = "href=\"";
  for (std::size_t at = html.find(opener); at != std::string::npos;
       at = html.find(opener, at + 1)) {
    const std::size_t start = at + opener.size();
    links.push_back(html.substr(start, html.find('"', start) - start));
  }
  return links;
}

// The text of the first <pre class="kind"> block, or nothing.
std::string Block(const std::string& html, const std::string& kind) {
  const std::string opener = "<pre class=\"" + kind + "\">";
  const std::size_t start = html.find(opener);
  // The returned words name the absent block, so a failed comparison in a test says what was not
  // found instead of showing an empty string.
  if (start == std::string::npos) return "(no " + kind + " block)";
  const std::size_t from = start + opener.size();
  // The first closing tag ends the block. That is enough as long as the content is escaped,
  // because a "</pre>" inside it would then be written with &lt;.
  return html.substr(from, html.find("</pre>", from) - from);
}

TEST_F(HelpPages, EveryFunctionHasItsPage) {
  for (int row = FIRST_NAMED_BUILTIN; row < BUILTIN_COUNT; ++row) {
    const std::string name = Builtin(row).name;
    // Contexts count functions from 0 at the first named row, so a table row has to be shifted by
    // FIRST_NAMED_BUILTIN before it becomes a position.
    const HelpPage page = Book().PageFor(FunctionContext(row - FIRST_NAMED_BUILTIN));
    EXPECT_TRUE(page.found) << name;
    EXPECT_EQ(page.title, name);
    EXPECT_NE(page.html.find("<h1>" + name + "</h1>"), std::string::npos) << name;
  }
}

// F1 takes the run of letters at the caret, so LOG10 opens the page of LOG.
TEST_F(HelpPages, F1OnAFunctionNameOpensThePageOfItsLetters) {
  for (int row = FIRST_NAMED_BUILTIN; row < BUILTIN_COUNT; ++row) {
    const std::string name = Builtin(row).name;
    // For a name without digits find_first_of gives npos and substr keeps the whole name. A name
    // with digits needs a page for its letters alone, or this test fails.
    const std::string letters = name.substr(0, name.find_first_of("0123456789"));
    const std::string line = "x := " + name + "(1)";
    // "x := " is 5 characters long, so the name starts at column 5 and the second column is the
    // caret just behind its last letter. For LOG10 these are 5 and 8, the latter between G and 1.
    for (const std::size_t column : {std::size_t{5}, 5 + letters.size()}) {
      EXPECT_EQ(Book().PageFor(FunctionHelpContext(line, column)).title, letters)
          << line << " at column " << column;
    }
  }
}

TEST_F(HelpPages, EveryContextOfABoxOrAMenuHasAPage) {
  // The first caret stands on the x of "  x := 1", a word that is no function; the second is in an
  // empty line. Both must still open a page that explains this.
  std::vector<std::pair<std::uint32_t, std::string>> contexts = {
      {FunctionHelpContext("  x := 1", 2), "No function at the caret"},
      {FunctionHelpContext("", 0), "No function at the caret"},
      {HELP_SEND_MESSAGE, "Messages from a program"},
      {HELP_INDEX, "Index"},
      {HELP_USING_HELP, "Using Help"},
  };
  for (int state = 0; state < HELP_STATE_COUNT; ++state) {
    // The context is formed by plain addition instead of StateContext, which pins the numbering:
    // the report of state n is at HELP_ERROR_REPORT + n, under the title StateText(n).
    contexts.emplace_back(HELP_ERROR_REPORT + state, StateText(state));
  }
  for (const auto& [context, title] : contexts) {
    const HelpPage page = Book().PageFor(context);
    EXPECT_TRUE(page.found) << std::hex << context;
    EXPECT_EQ(page.title, title) << std::hex << context;
  }
}

TEST_F(HelpPages, OtherContextsSayThereIsNoSuchPage) {
  // The values sit at the edges of the valid ranges: one below the first state, one past the last
  // state, one past the last function and one past HELP_NO_FUNCTION, besides HELP_NONE and the
  // largest 32-bit number.
  for (const std::uint32_t context :
       {HELP_NONE, HELP_ERROR_REPORT - 1, StateContext(HELP_STATE_COUNT),
        FunctionContext(HELP_FUNCTION_COUNT), HELP_NO_FUNCTION + 1, 0xFFFFFFFFu}) {
    const HelpPage page = Book().PageFor(context);
    EXPECT_FALSE(page.found) << std::hex << context;
    // A page that was not found still has to link to the index.
    EXPECT_NE(page.html.find(HelpLink(HELP_INDEX)), std::string::npos) << "no way back";
  }
}

TEST_F(HelpPages, EveryLinkOfEveryPageLeadsToAPage) {
  std::vector<HelpPage> pages = AllPages();
  // AllPages takes its contexts from the index, so the page given for a context chosen by number
  // is added here to have its links followed too.
  pages.push_back(Book().PageFor(0x7777));
  for (const HelpPage& page : pages) {
    for (const std::string& link : Links(page.html)) {
      const std::optional<std::uint32_t> context = ParseHelpLink(link);
      // This has to be an ASSERT: the next line dereferences the optional, which is undefined when
      // the link did not parse.
      ASSERT_TRUE(context.has_value()) << page.title << " links to " << link;
      EXPECT_TRUE(Book().PageFor(*context).found) << page.title << " links to " << link;
    }
  }
}

TEST_F(HelpPages, IndexLinksEveryPageOnce) {
  const std::string index = Book().IndexPage().html;
  // A multiset keeps repeats, so count() tells how often a link occurs; a set would hide a second
  // link to the same page.
  std::multiset<std::string> links;
  for (const std::string& link : Links(index)) links.insert(link);
  std::vector<std::uint32_t> expected = {HELP_SEND_MESSAGE, HELP_NO_FUNCTION};
  for (int position = 0; position < HELP_FUNCTION_COUNT; ++position) {
    expected.push_back(FunctionContext(position));
  }
  for (int state = 0; state < HELP_STATE_COUNT; ++state) expected.push_back(StateContext(state));
  for (const std::uint32_t context : expected) {
    EXPECT_EQ(links.count(HelpLink(context)), 1u) << std::hex << context;
  }
  // Using Help is listed and also linked at the foot of the index.
  EXPECT_EQ(links.count(HelpLink(HELP_USING_HELP)), 2u);
}

TEST_F(HelpPages, IndexGroupsFunctionsBySection) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SIN", "Mathematical functions"},
      {"TRUNC", "Mathematical functions"},
      {"STRMID", "Strings and conversion"},
      {"ANYTOS", "Strings and conversion"},
      {"OPENFILE", "Files"},
      {"SAVEVALUE", "Files"},
      {"WHILE", "Control and the value stack"},
      {"PUSH", "Control and the value stack"},
      {"ASKUSERYESNO", "User interaction"},
      {"SENDMSG", "User interaction"},
      {"LINETO", "Views and drawing"},
      {"CLEARVIEW", "Views and drawing"},
  };
  for (const auto& [name, section] : cases) {
    // Without this flag a function absent from the index would pass, as the checks inside the loop
    // run only for a matching label.
    bool listed = false;
    for (const IndexEntry& entry : Book().Index()) {
      if (entry.label == name) {
        listed = true;
        EXPECT_EQ(entry.section, section) << name;
        EXPECT_FALSE(entry.summary.empty()) << name;
      }
    }
    EXPECT_TRUE(listed) << name;
  }
  // A section is one run of entries, so it shows under one heading.
  std::set<std::string> closed;
  // A section is put in closed when the next one begins. For sections A, A, B, A the step to B
  // closes A, and the last A is then found there and reported as split.
  std::string current;
  for (const IndexEntry& entry : Book().Index()) {
    if (entry.section == current) continue;
    EXPECT_EQ(closed.count(entry.section), 0u) << entry.section << " is split";
    closed.insert(current);
    current = entry.section;
  }
}

TEST_F(HelpPages, FunctionPageShowsTheReferenceAsWritten) {
  // The loop below checks only what functions_ holds, so the count is settled first; an empty or
  // shortened list would otherwise pass with fewer pages examined.
  ASSERT_EQ(functions_.size(), static_cast<std::size_t>(HELP_FUNCTION_COUNT));
  for (const ReferenceEntry& entry : functions_) {
    // The page is found through the entry's name and not its place in the file, so this test does
    // not depend on the order of the reference.
    const HelpPage page =
        Book().PageFor(FunctionContext(FindBuiltin(entry.name) - FIRST_NAMED_BUILTIN));
    // This runs for each entry, those with an example-runs line included, so their pages need a
    // matching example block as well.
    EXPECT_EQ(Block(page.html, "example"), EscapeHtml(entry.Field("example"))) << entry.name;
    // An empty value stands for an example that prints nothing, and what the page shows in that
    // case is left open here.
    if (!entry.Field("value").empty()) {
      EXPECT_EQ(Block(page.html, "value"), EscapeHtml(entry.Field("value"))) << entry.name;
    }
    EXPECT_NE(page.html.find("<code>" + EscapeHtml(entry.Field("call")) + "</code>"),
              std::string::npos)
        << entry.name;
    // Matching from bracket to bracket finds the words as the whole text of an element, whatever
    // tag the page uses for it.
    EXPECT_NE(page.html.find(">Arguments<"), std::string::npos) << entry.name;
    EXPECT_NE(page.html.find(">Returns<"), std::string::npos) << entry.name;
  }
}

TEST_F(HelpPages, StatePageSaysWhatCausesItAndWhatToDo) {
  const HelpPage page = Book().PageFor(StateContext(STATE_INVALID_TYPE));
  EXPECT_NE(page.html.find("<h1>Invalid type</h1>"), std::string::npos);
  EXPECT_NE(page.html.find("What usually causes it"), std::string::npos);
  EXPECT_NE(page.html.find("What to do"), std::string::npos);
}

// Colours belong to the viewer's palette, so that a dark theme stays
// readable.
TEST_F(HelpPages, NoPageSetsColours) {
  for (const HelpPage& page : AllPages()) {
    // The search covers the whole page, text as well as tags, so a reference entry that merely
    // mentions "color=" would fail here too.
    for (const char* markup : {"style=", "color=", "bgcolor", "<font"}) {
      EXPECT_EQ(page.html.find(markup), std::string::npos) << page.title << " has " << markup;
    }
  }
}

// A reference entry whose example holds what HTML would take for markup.
TEST(HelpPageEscaping, ExampleShowsAsTyped) {
  std::istringstream text(
      "== STRLEN\ngroup: string\ncall: STRLEN(text)\narguments: text: string\n"
      "returns: long\ndoes: Counts <b> & \"quotes\".\n"
      "example: x := \"<i>&'\"; STRLEN(x) < 9 && 1\nvalue: \"<1>\"\n");
  // The book gets one function entry and no states, so the page's content comes from the text
  // above and not from the files in resources/help.
  const HelpBook book(ParseReference(text), {});
  const HelpPage page = book.PageFor(FunctionContext(BUILTIN_STRLEN - FIRST_NAMED_BUILTIN));
  ASSERT_TRUE(page.found);
  EXPECT_EQ(Block(page.html, "example"),
            "x := &quot;&lt;i&gt;&amp;&#39;&quot;; STRLEN(x) &lt; 9 &amp;&amp; 1");
  EXPECT_EQ(Block(page.html, "value"), "&quot;&lt;1&gt;&quot;");
  EXPECT_NE(page.html.find("Counts &lt;b&gt; &amp; &quot;quotes&quot;."), std::string::npos);
  EXPECT_EQ(page.html.find("<i>"), std::string::npos);
  // The space and ampersand tie the search to the entry's own sentence; a plain <b> tag elsewhere
  // on the page would not match.
  EXPECT_EQ(page.html.find("<b> &"), std::string::npos);
}

TEST(HelpPageEscaping, EscapeHtml) {
  // The last case shows that input is taken as plain text even when it looks escaped: "&amp;"
  // becomes "&amp;amp;". Escaping a text twice would therefore show entities to the reader.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"plain text", "plain text"},
      {"a < b && c > d", "a &lt; b &amp;&amp; c &gt; d"},
      {"\"quoted\" 'single'", "&quot;quoted&quot; &#39;single&#39;"},
      {"&amp;", "&amp;amp;"},
  };
  for (const auto& [text, html] : cases) EXPECT_EQ(EscapeHtml(text), html) << text;
}

TEST(HelpPageLinks, LinkedTextLinksFunctionsAndMessages) {
  const std::string strmid = HelpLink(FunctionContext(BUILTIN_STRMID - FIRST_NAMED_BUILTIN));
  const std::string valid = HelpLink(FunctionContext(BUILTIN_VALID - FIRST_NAMED_BUILTIN));
  const std::string type = HelpLink(StateContext(STATE_INVALID_TYPE));
  // Function names link only as whole words in capitals, and messages only when the entire quoted
  // text is one. The quotes stay outside the link, and a quote that is never closed is just
  // escaped.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"see STRMID.", "see <a href=\"" + strmid + "\">STRMID</a>."},
      {"VALID(x)", "<a href=\"" + valid + "\">VALID</a>(x)"},
      // The empty value, words that only hold a name, and the page's own name.
      {"NOT VALID", "NOT VALID"},
      {"STRMIDX XSTRMID Strmid", "STRMIDX XSTRMID Strmid"},
      {"SIN of x", "SIN of x"},
      {"stops with \"Invalid type\".",
       "stops with &quot;<a href=\"" + type + "\">Invalid type</a>&quot;."},
      {"\"Invalid\" & \"type\"", "&quot;Invalid&quot; &amp; &quot;type&quot;"},
      {"an open \"quote", "an open &quot;quote"},
  };
  // "SIN" is passed as the name of the page that holds the text, which is why the case "SIN of x"
  // expects no link although SIN has a page.
  for (const auto& [text, html] : cases) EXPECT_EQ(LinkedText(text, "SIN"), html) << text;
}

TEST(HelpPageLinks, LinksCarryTheirContext) {
  for (const std::uint32_t context : {HELP_INDEX, HELP_SEND_MESSAGE, HELP_FUNCTION_BASE,
                                      HELP_NO_FUNCTION, StateContext(26), 0xFFFFFFFFu}) {
    // The parsed result is an optional, so a link that fails to parse compares unequal to the
    // context and fails the test.
    EXPECT_EQ(ParseHelpLink(HelpLink(context)), context) << HelpLink(context);
  }
  EXPECT_EQ(HelpLink(0x32000), "help:0x32000");
  // Neither the case of the scheme nor that of the hex digits matters when reading, though
  // HelpLink writes the scheme in lower case.
  EXPECT_EQ(ParseHelpLink("HELP:0x32abc"), 0x32ABCu);
  // Refused are links without digits, with a sign, a trailing space or a letter beyond F, with
  // another scheme or without 0x. 0x123456789 is refused because it needs 33 bits and a context
  // has 32.
  for (const char* other : {"", "help:", "help:0x", "help:0x-1", "help:0x12 ", "help:0xG",
                            "help:0x123456789", "http://0x1", "help:32000"}) {
    EXPECT_FALSE(ParseHelpLink(other).has_value()) << other;
  }
}

TEST(HelpFiles, MissingFilesSayWhereTheyWereLookedFor) {
  std::string problem;
  EXPECT_EQ(LoadHelpBook("/no/such/folder/", problem), nullptr);
  EXPECT_NE(problem.find("/no/such/folder/functions.txt"), std::string::npos) << problem;
  // The folder name goes into the page as text, so its angle brackets must come out escaped.
  const HelpPage page = MissingHelpFilesPage("/no/<such>/", problem);
  EXPECT_EQ(page.title, "Help files not found");
  EXPECT_NE(page.html.find("/no/&lt;such&gt;/"), std::string::npos) << page.html;
}

TEST(HelpFiles, AFileWithoutEntriesIsRefused) {
  const testing::ScratchFolder folder;
  const std::string directory = folder.MakeFolder("help");
  folder.WriteFile("help/functions.txt", "# cut short by a failed copy\n");
  // The states file is well formed, so the refusal can only be due to functions.txt, which holds
  // nothing but a comment.
  folder.WriteFile("help/states.txt", "== 0 No error\ncause: c\nremedy: r\n");
  std::string problem;
  EXPECT_EQ(LoadHelpBook(directory, problem), nullptr);
  EXPECT_NE(problem.find("functions.txt holds no entries"), std::string::npos) << problem;
  // A folder in place of a file opens, but reads as nothing.
  folder.MakeFolder("odd/states.txt");
  // One entry is enough here to get past the check for entries, which leaves states.txt as the
  // reason for the refusal. problem still holds the first message when this load begins and has to
  // be replaced.
  folder.WriteFile("odd/functions.txt", "== SIN\n");
  EXPECT_EQ(LoadHelpBook(folder.Path("odd/"), problem), nullptr);
  EXPECT_NE(problem.find("states.txt"), std::string::npos) << problem;
}

// A reference that lost entries still gives an index whose links all lead
// to pages, and pages only for what it holds.
TEST(HelpFiles, PartialReferenceGivesPagesForWhatItHolds) {
  // Each text pairs an entry the program knows with one that no page is expected for: NOSUCH is no
  // builtin name, and state 99 goes with it in the other text.
  std::istringstream functions("== COS\ngroup: math\ncall: COS(x)\n== NOSUCH\ngroup: math\n");
  std::istringstream states("== 10 Invalid type\ncause: c\nremedy: r\n== 99 Beyond\n");
  const HelpBook book(ParseReference(functions), ParseReference(states));
  EXPECT_TRUE(book.PageFor(FunctionContext(BUILTIN_COS - FIRST_NAMED_BUILTIN)).found);
  // SIN is a row of the builtin table, but this reference has no entry for it, so its context must
  // report no page instead of an empty one.
  EXPECT_FALSE(book.PageFor(FunctionContext(BUILTIN_SIN - FIRST_NAMED_BUILTIN)).found);
  EXPECT_TRUE(book.PageFor(StateContext(STATE_INVALID_TYPE)).found);
  EXPECT_FALSE(book.PageFor(StateContext(STATE_MATH_ERROR)).found);
  for (const std::string& link : Links(book.IndexPage().html)) {
    // A link that does not parse is looked up as context 0, so the loop goes on to the remaining
    // links.
    EXPECT_TRUE(book.PageFor(ParseHelpLink(link).value_or(0)).found) << link;
  }
}

}  // namespace
}  // namespace varnel
