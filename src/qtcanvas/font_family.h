// Which installed font family a face a program names stands for: the same
// rule for the workbench's screen and for the headless pictures, so that a
// drawing finds the same fonts in both.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnel {

// The installed family of that name, spelled as installed, or nothing;
// "Fixedsys" (and the empty face) always, drawn in the system's fixed-width
// font. Without a Gui application the fonts are not known and the face is
// taken as given.
std::optional<std::string> FindInstalledFontFamily(std::string_view face);

}  // namespace varnel
