// The application's icon, drawn from the SVG embedded in the program's Qt
// resources, so the window icon needs no file beside the executable and no
// image plugin.
#pragma once

#include <QIcon>

namespace varnel {

// The Qt resource path of the icon's SVG.
inline constexpr const char* APPLICATION_ICON_RESOURCE = ":/icons/varnel.svg";

// The icon at any size; empty if the resource is missing from the build.
QIcon ApplicationIcon();

}  // namespace varnel
