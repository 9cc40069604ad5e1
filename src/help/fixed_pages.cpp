// The pages that are not made from the files: they describe the program's
// own help and the boxes that have no page of their own.
#include "help/help_contexts.h"
#include "help/html_text.h"
#include "help/page_makers.h"

namespace varnel {

namespace {

// Each title serves both as the heading of its page and as the name in FixedPageEntries, so the
// index and the page cannot disagree.
constexpr const char* MESSAGE_BOX_TITLE = "Messages from a program";
constexpr const char* NO_FUNCTION_TITLE = "No function at the caret";
constexpr const char* USING_HELP_TITLE = "Using Help";

// Turns each text into a paragraph of its own, in the order given, with LinkedText making the HTML
// inside it. An empty list gives an empty string.
std::string Paragraphs(std::initializer_list<const char*> texts) {
  std::string html;
  for (const char* text : texts) html += "<p>" + LinkedText(text) + "</p>\n";
  return html;
}

// A page of ours: its title as heading, then body, then the way back to the
// index.
HelpPage FixedPage(const char* title, const std::string& body) {
  // The leading true marks a page that was found, where NoSuchPage passes false. Title and body go
  // in unescaped: a title must therefore hold no HTML special characters, and body must already be
  // HTML.
  return HelpPage{true, title, std::string("<h1>") + title + "</h1>\n" + body + IndexFooter()};
}

}  // namespace

// PageFor gives this page for HELP_SEND_MESSAGE, the one context that stands for the boxes of both
// SENDMSG and ABORT.
HelpPage MessageBoxPage() {
  return FixedPage(
      MESSAGE_BOX_TITLE,
      Paragraphs({
          "The box was shown by the program that runs in the document. Its text is the program's "
          "own: what it means is told by the program or by the documentation of its template.",
          "SENDMSG brings every view up to date and shows its text; the program goes on once the "
          "box is closed.",
          "ABORT brings every view up to date, shows its text and then stops the program with "
          "\"Program abort\". No further report follows.",
      }));
}

// PageFor gives this page for HELP_NO_FUNCTION. Its three paragraphs say in turn what F1 does, why
// it found nothing here and what to do next.
HelpPage NoFunctionPage() {
  return FixedPage(
      NO_FUNCTION_TITLE,
      Paragraphs({
          "F1 in a text window opens the page of the builtin function whose name the caret is on, "
          "or just after, such as STRMID in STRMID(text, 0, 4).",
          "Here the caret was on a word that names no builtin function, on no word at all, or at "
          "column 480 or further to the right. Variables and functions of your own have no page.",
          "Place the caret on the name of a function and press F1 again, or look the function up "
          "in the index.",
      }));
}

// Builds the body section by section, each an h2 heading followed by its paragraphs; FixedPage
// then puts the h1 title above and the index footer below. The headings are written as markup
// directly, since Paragraphs would wrap them in p elements.
HelpPage UsingHelpPage() {
  std::string html = "<h2>Opening help</h2>\n";
  html += Paragraphs({
      "F1 in a text window opens the page of the builtin function under the caret.",
      "Help (the box's Help button, or F1) on an error message opens the page of that error: "
      "what usually causes it and what to do.",
      "Help on a box shown by SENDMSG or ABORT opens the page on messages from a program.",
      "Index in the Help menu lists every function by what it works on, every error message "
      "and the pages on help itself.",
  });
  html += "<h2>Moving around</h2>\n";
  html += Paragraphs({
      "Names of functions and quoted error messages in a page are links to their pages. Back "
      "and Forward go through the pages seen before, Index goes to the index.",
      "Typing into the field beside the list of pages keeps only the pages whose name or "
      "summary holds the text typed; Enter opens the first of them.",
  });
  html += "<h2>Examples</h2>\n";
  html += Paragraphs({
      "Every function's page ends with an example and the value it gives. Try an example with "
      "Compute Expression (Ctrl+M) in a document, or with varnel-run -e followed by the "
      "example in quotes.",
  });
  return FixedPage(USING_HELP_TITLE, html);
}

// Answers any context that has no page, including a function or state whose entry is absent from
// the help files. It does not go through FixedPage, because that would mark the page as found.
HelpPage NoSuchPage(std::uint32_t context) {
  // The link's first five characters are cut off so that only what follows them is shown. Should
  // HelpLink's prefix change in length, the 5 has to change with it; a link shorter than that
  // would make substr throw.
  std::string html = "<h1>No such page</h1>\n<p>There is no help page for context " +
                     EscapeHtml(HelpLink(context).substr(5)) + ".</p>\n";
  html += IndexFooter();
  return HelpPage{false, "No such page", html};
}

// The order here is the order in the index, where BuildIndex appends these entries after all
// others. A new fixed page needs an entry here and a case in HelpBook::PageFor; without the case,
// its index entry would lead to NoSuchPage.
std::vector<IndexEntry> FixedPageEntries() {
  return {
      {OTHER_PAGES_TITLE, USING_HELP_TITLE, "How to open help and move between its pages.",
       HELP_USING_HELP, ""},
      {OTHER_PAGES_TITLE, MESSAGE_BOX_TITLE, "The boxes that SENDMSG and ABORT show.",
       HELP_SEND_MESSAGE, ""},
      {OTHER_PAGES_TITLE, NO_FUNCTION_TITLE, "F1 on a word that is no builtin function.",
       HELP_NO_FUNCTION, ""},
  };
}

}  // namespace varnel
