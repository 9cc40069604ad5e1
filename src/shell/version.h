// The version the About box, --version and the application object give.
// The project's CMakeLists.txt holds the number; the build passes it in.
#pragma once

#ifndef VARNEL_VERSION
#error "VARNEL_VERSION is defined by the build (src/shell/CMakeLists.txt)"
#endif

namespace varnel {

inline constexpr const char* VERSION_NUMBER = VARNEL_VERSION;
inline constexpr const char* VERSION_TEXT = "Varnel V. " VARNEL_VERSION;

}  // namespace varnel
