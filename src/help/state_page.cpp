// The page of an error state, opened from the Help button of its report.
#include <string>

#include "help/html_text.h"
#include "help/page_makers.h"
#include "script/state_codes.h"

namespace varnel {

HelpPage MakeStatePage(const ReferenceEntry& entry, int state) {
  const std::string title = StateText(state);
  std::string html = "<h1>" + EscapeHtml(title) + "</h1>\n";
  html += "<p>Error " + std::to_string(state) + "</p>\n";
  html += "<h2>What usually causes it</h2>\n<p>" + LinkedText(entry.Field("cause")) + "</p>\n";
  html += "<h2>What to do</h2>\n<p>" + LinkedText(entry.Field("remedy")) + "</p>\n";
  if (state != 0) {
    html +=
        "<p>The report shows the program below the message, with a # where the error was "
        "found.</p>\n";
  }
  html += IndexFooter();
  return HelpPage{true, title, html};
}

}  // namespace varnel
