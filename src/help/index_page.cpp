// The index: every page, by section, each with the first sentence of its
// text so that a function can be found by what it does.
#include "help/help_contexts.h"
#include "help/html_text.h"
#include "help/page_makers.h"

namespace varnel {

HelpPage MakeIndexPage(const std::vector<IndexEntry>& index) {
  std::string html = "<h1>Index</h1>\n";
  const std::string* section = nullptr;
  for (const IndexEntry& entry : index) {
    if (section == nullptr || *section != entry.section) {
      if (section != nullptr) html += "</table>\n";
      section = &entry.section;
      html += "<h2>" + EscapeHtml(entry.section) + "</h2>\n<table cellpadding=\"2\">\n";
    }
    html += "<tr><td valign=\"top\"><a href=\"" +
            EscapeHtml(HelpLink(entry.context, entry.fragment)) + "\">" + EscapeHtml(entry.label) +
            "</a></td><td>" + EscapeHtml(entry.summary) + "</td></tr>\n";
  }
  if (section != nullptr) html += "</table>\n";
  html += "<hr>\n<p><a href=\"" + HelpLink(HELP_USING_HELP) + "\">Using Help</a></p>\n";
  return HelpPage{true, "Index", html};
}

}  // namespace varnel
