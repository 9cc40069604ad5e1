// What the makers of pages share: the index's sections and a page's short
// summary and footer.
#include "help/help_contexts.h"
#include "help/page_makers.h"

namespace varnel {

const char* FunctionGroupTitle(std::string_view group) {
  for (const FunctionGroup& known : FUNCTION_GROUPS) {
    if (group == known.id) return known.title;
  }
  return OTHER_FUNCTIONS_TITLE;
}

std::string FirstSentence(std::string_view text) {
  // "e.g." does not occur in the files; a stop followed by a blank ends a
  // sentence, one inside a number ("2.5") does not.
  const std::size_t stop = text.find(". ");
  return std::string(stop == std::string_view::npos ? text : text.substr(0, stop + 1));
}

std::string IndexFooter() {
  return "<hr>\n<p><a href=\"" + HelpLink(HELP_INDEX) + "\">Index</a> &middot; <a href=\"" +
         HelpLink(HELP_USING_HELP) + "\">Using Help</a></p>\n";
}

}  // namespace varnel
