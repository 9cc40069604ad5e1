/*
 * Turns a context number, with an optional place in its page, into link text and reads such text
 * back. Both directions share one prefix and base 16, so a link written here parses to the same
 * number.
 */
#include "help/help_contexts.h"

#include <charconv>
#include <cstdio>

namespace varnel {

namespace {
constexpr std::string_view LINK_PREFIX = "help:0x";
}  // namespace

std::string HelpLink(std::uint32_t context, std::string_view fragment) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(context));
  std::string link = std::string(LINK_PREFIX) + digits;
  if (!fragment.empty()) link += "#" + std::string(fragment);
  return link;
}

std::optional<std::uint32_t> ParseHelpLink(std::string_view link, std::string* fragment) {
  const std::size_t hash = link.find('#');
  if (fragment != nullptr) {
    *fragment = hash == std::string_view::npos ? "" : std::string(link.substr(hash + 1));
  }
  link = link.substr(0, hash);
  // One to eight digits must follow the prefix, eight being what 32 bits need, so "help:0x" alone
  // is refused.
  if (link.size() <= LINK_PREFIX.size() || link.size() > LINK_PREFIX.size() + 8) return {};
  for (std::size_t at = 0; at < LINK_PREFIX.size(); ++at) {
    if (static_cast<char>(link[at] | 0x20) != (LINK_PREFIX[at] | 0x20)) return {};
  }
  const char* first = link.data() + LINK_PREFIX.size();
  const char* last = link.data() + link.size();
  std::uint32_t context = 0;
  const auto [stop, error] = std::from_chars(first, last, context, 16);
  // The number must reach the end: "help:0x10z" stops at the z and is refused.
  if (error != std::errc() || stop != last) return {};
  return context;
}

}  // namespace varnel
