// The Qt Gui application the headless pictures need for fonts and painting,
// made on the offscreen platform the first time a picture is made.
#pragma once

namespace varnel {

// Makes the application unless one exists (the workbench's, a test's);
// false when the one that exists is not a Gui application.
bool EnsureGuiApplication();

// Whether an application exists, so that the installed fonts are known.
bool HasGuiApplication();

}  // namespace varnel
