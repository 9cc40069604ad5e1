// Names of a document's companion files: the layout file beside the
// document file, and the two per-window files of each output window.
#pragma once

#include <string>
#include <string_view>

#include "documents/document_window.h"

namespace varnel {

// Window k's files end in the character '0' + k; past 207 that character
// would wrap to NUL, so a document keeps at most this many windows.
inline constexpr int MAX_WINDOWS = 208;

// The document path up to and including its last '.', then "ini"; a path
// without '.' gets ".ini".
std::string LayoutPath(std::string_view documentPath);

// The files of window k (0 <= k < MAX_WINDOWS) of a layout file.
WindowFiles FilesOfWindow(const std::string& layoutFile, int k);

}  // namespace varnel
