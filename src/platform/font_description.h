// A font as the views describe it to the platform: what the edit control of
// a text view, the canvas of a picture and the printer all take.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

// The face text windows start with and drawings may name. No system has a
// font of this name: the platform draws it in its own fixed-width font.
inline constexpr std::string_view SYSTEM_FIXED_FACE = "Fixedsys";

// The face as installed, the cell height in pixels of the device, and the
// style flags.
struct FontDescription {
  std::string face;
  int height = 0;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;

  bool operator==(const FontDescription&) const = default;
};

}  // namespace varnel
