// The lock keys of the platform the workbench runs on.
#pragma once

#include <memory>

#include "shell/lock_key_indicators.h"

namespace varnel {

// Under X11 the keyboard lamps of the X server's keyboard extension, read
// on the connection Qt uses; only the lamps a lock can light are told.
// Null elsewhere (offscreen, Wayland), where no program may ask.
std::unique_ptr<LockKeySource> PlatformLockKeys();

}  // namespace varnel
