/*
 * Turns plain text into HTML, with links to the help pages it mentions. LinkedText goes through
 * the text once from left to right, makes anchors of quoted state texts and builtin names, and
 * passes the rest through EscapeHtml. The anchors carry HelpLink's numbers.
 */
#include "help/html_text.h"

#include "help/help_contexts.h"
#include "script/state_codes.h"

namespace varnel {

namespace {

bool IsNameCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsWordCharacter(char c) { return IsNameCharacter(c) || (c >= 'a' && c <= 'z') || c == '_'; }

std::string Anchor(std::uint32_t context, std::string_view shown) {
  return "<a href=\"" + HelpLink(context) + "\">" + EscapeHtml(shown) + "</a>";
}

// The state whose text is exactly quoted, or -1. State 0 is no message.
int StateQuoted(std::string_view quoted) {
  for (int state = 1; state < HELP_STATE_COUNT; ++state) {
    if (quoted == StateText(state)) return state;
  }
  return -1;
}

// "NOT VALID" names the empty value, not the function VALID.
bool FollowsNot(std::string_view text, std::size_t at) {
  // The length test comes first because at - 4 would wrap near the start of the text.
  return at >= 4 && text.substr(at - 4, 4) == "NOT ";
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string html;
  html.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\'':
        html += "&#39;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

std::string LinkedText(std::string_view text, std::string_view self) {
  std::string html;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '"') {
      const std::size_t close = text.find('"', at + 1);
      if (close != std::string_view::npos) {
        const int state = StateQuoted(text.substr(at + 1, close - at - 1));
        if (state >= 0) {
          html += "&quot;" + Anchor(StateContext(state), text.substr(at + 1, close - at - 1)) +
                  "&quot;";
          // Skips the whole quotation, so that no function name inside it becomes a link within
          // the link. Quotations that match no state go on below, and their words are looked at
          // one by one.
          at = close + 1;
          continue;
        }
      }
    } else if (IsNameCharacter(c) && (at == 0 || !IsWordCharacter(text[at - 1]))) {
      std::size_t end = at;
      while (end < text.size() && IsWordCharacter(text[end])) ++end;
      // The word is taken whole, lower-case letters included, so a longer word that merely begins
      // with a function's name is not linked by that beginning.
      const std::string_view word = text.substr(at, end - at);
      const int row = FindBuiltin(word);
      // A page does not link to itself: its own name, given as self, stays plain text.
      if (row >= 0 && word != self && !FollowsNot(text, at)) {
        html += Anchor(FunctionContext(row - FIRST_NAMED_BUILTIN), word);
      } else {
        html += EscapeHtml(word);
      }
      at = end;
      continue;
    }
    html += EscapeHtml(text.substr(at, 1));
    ++at;
  }
  return html;
}

}  // namespace varnel
