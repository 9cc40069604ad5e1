// The texts every edit control must give back as the core put them in: the
// workbench's over a Qt widget and the headless one in memory keep the
// same contract, so that a run leaves the same window texts on both. Every
// byte is a character of its own; only the line breaks change, each of CR
// LF, a lone CR and a lone LF becoming CR LF.
#pragma once

#include <string>
#include <vector>

namespace varnel::testing {

struct TextEdgeCase {
  const char* name;
  std::string set;       // what the core hands over
  std::string expected;  // what it reads back
};

inline std::vector<TextEdgeCase> TextEdgeCases() {
  std::string high;
  for (int byte = 0x80; byte <= 0xFF; ++byte) high += static_cast<char>(byte);
  using namespace std::string_literals;
  return {
      {"no-break space", "a\xA0z", "a\xA0z"},
      {"Latin-1 letters", "caf\xE9 \xC4\xD6\xDC", "caf\xE9 \xC4\xD6\xDC"},
      {"the byte 255", "\xFF\xFF", "\xFF\xFF"},
      {"every byte above 127", high, high},
      {"control bytes and tab", "a\x01\x07\x1B\x7F\tz", "a\x01\x07\x1B\x7F\tz"},
      {"NUL", "a\0z"s, "a\0z"s},
      {"CR LF", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"lone LF", "a\nb", "a\r\nb"},
      {"lone CR", "a\rb", "a\r\nb"},
      {"LF CR is two breaks", "a\n\rb", "a\r\n\r\nb"},
      {"no-break space at a line's ends", "\xA0\r\n\xA0", "\xA0\r\n\xA0"},
  };
}

}  // namespace varnel::testing
