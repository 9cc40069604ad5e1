// The claims of the help files that tests run: lines "PROGRAM => RESULT"
// beside the entry they belong to, each run as a user runs it, through
// varnel-run, so that what a page says is what a user gets.
#pragma once

#include <string>

namespace varnel::testing {

// The kinds of claim line, as the header of functions.txt describes them.
inline constexpr const char* CLAIM_PROGRAM = "check";
inline constexpr const char* CLAIM_TEXT_VIEW = "check-text";
inline constexpr const char* CLAIM_PICTURE = "check-picture";

// The size graphics views are exported at for check-picture.
inline constexpr int CLAIM_PICTURE_WIDTH = 300;
inline constexpr int CLAIM_PICTURE_HEIGHT = 200;

// Runs the claim text of the kind in the current directory; "" when it
// holds, otherwise what the run gave instead.
std::string CheckClaim(const std::string& kind, const std::string& text);

}  // namespace varnel::testing
