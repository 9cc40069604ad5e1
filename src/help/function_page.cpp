// The page of one builtin function: how it is called, the types it takes and
// gives, what it does, and its example with the value it prints.
#include "help/html_text.h"
#include "help/page_makers.h"

namespace varnel {

namespace {

std::string TypeRow(const char* heading, const std::string& text, const std::string& self) {
  return std::string("<tr><td valign=\"top\"><b>") + heading + "</b></td><td>" +
         LinkedText(text, self) + "</td></tr>\n";
}

// What running the example shows, as varnel-run -e and Compute Expression
// both print the value's text.
std::string ExampleSection(const ReferenceEntry& entry) {
  std::string html = "<h2>Example</h2>\n";
  if (entry.Has("example")) {
    html += "<pre class=\"example\">" + EscapeHtml(entry.Field("example")) + "</pre>\n";
  }
  if (entry.Has("example-runs")) {
    return html + "<p>" + LinkedText(entry.Field("example-runs"), entry.name) + "</p>\n";
  }
  const bool stops = entry.Has("status") && entry.Field("status") != "0";
  if (!entry.Field("value").empty()) {
    html +=
        "<p>Its value:</p>\n<pre class=\"value\">" + EscapeHtml(entry.Field("value")) + "</pre>\n";
  } else if (stops) {
    html += "<p>The program stops there and gives no value.</p>\n";
  } else {
    html += "<p>It prints nothing.</p>\n";
  }
  if (stops) {
    html += "<p>varnel-run ends such a run with exit status " + EscapeHtml(entry.Field("status")) +
            ".</p>\n";
  }
  return html;
}

}  // namespace

HelpPage MakeFunctionPage(const ReferenceEntry& entry, const Manual& manual) {
  const std::string& self = entry.name;
  std::string html = "<h1>" + EscapeHtml(self) + "</h1>\n";
  html += "<p><code>" + EscapeHtml(entry.Field("call")) + "</code></p>\n";
  html += "<table cellpadding=\"3\">\n" + TypeRow("Arguments", entry.Field("arguments"), self) +
          TypeRow("Returns", entry.Field("returns"), self) + "</table>\n";
  html += "<p>" + LinkedText(entry.Field("does"), self) + "</p>\n";
  html += GuideHtml(manual, entry.Field("guide"));
  html += ExampleSection(entry);
  html += "<p>Listed in the index under " + EscapeHtml(FunctionGroupTitle(entry.Field("group"))) +
          ".</p>\n";
  html += IndexFooter();
  return HelpPage{true, self, html};
}

}  // namespace varnel
