// Where the headless pictures are painted. Qt's raster painter splits a
// large fill among the threads of Qt's global thread pool and waits for
// them, and waits forever for a thread that could not be started (a
// container's process limit, a small address space). Work that runs on the
// pool's one thread instead makes every fill itself, so a picture needs one
// thread at most, and a thread that cannot be had is told.
#pragma once

#include <functional>
#include <string>

namespace varnel {

// Runs work on the painting thread and waits for it; an exception work
// throws is thrown again here, so none crosses Qt's frames. False, with
// Qt's reason in problem, when the thread cannot be started; work then has
// not run. Needs the Gui application.
bool RunOnPaintingThread(const std::function<void()>& work, std::string& problem);

}  // namespace varnel
