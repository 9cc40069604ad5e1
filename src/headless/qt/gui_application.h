// The Qt Gui application the headless pictures need for fonts and painting,
// made on the offscreen platform the first time a picture is made.
#pragma once

#include <string>

namespace varnel {

// Makes the application unless one exists (the workbench's, a test's);
// false when the one that exists is not a Gui application. A fatal problem
// of Qt's, at start-up or later, ends the process with one line on standard
// error and exit status 2, the status of a document that cannot be exported.
bool EnsureGuiApplication();

// Whether an application exists, so that the installed fonts are known.
bool HasGuiApplication();

// Loads the installed fonts once, on this thread, unless the memory left
// is too small for that: the font configuration's reader crashes when an
// allocation fails. False, with the reason in problem, then.
bool LoadFonts(std::string& problem);

// The last warning Qt gave since the previous call, or "": Qt tells some
// failures (a thread it could not start) only as a warning.
std::string TakeQtWarning();

}  // namespace varnel
