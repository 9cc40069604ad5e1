// Text from the reference files put into the HTML of the pages.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

// text with &, <, >, " and ' written as entities, so that it shows as typed
// inside elements and attribute values alike.
std::string EscapeHtml(std::string_view text);

// text escaped, with the names of builtin functions (other than self) linked
// to their pages and quoted messages of error states ("Invalid type") linked
// to the page of the state.
std::string LinkedText(std::string_view text, std::string_view self = {});

}  // namespace varnel
