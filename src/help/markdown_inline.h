// The inline part of the Markdown reader, for the HTML writer.
#pragma once

#include <string>
#include <string_view>

#include "help/markdown.h"

namespace varnel {

// Inline Markdown as HTML, links and images as links says.
std::string InlineHtml(std::string_view text, const MarkdownLinks& links);

}  // namespace varnel
