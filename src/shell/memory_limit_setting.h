// The workbench's memory budget comes from its settings: the key
// Memory/LimitMiB, a whole number of MiB, read once at start-up. A missing
// or unusable value leaves the default, a quarter of the machine's memory.
#pragma once

#include <QSettings>

namespace varnel {

inline constexpr const char* MEMORY_LIMIT_KEY = "Memory/LimitMiB";

// Sets the process's memory budget from settings; false when the key holds
// no number of MiB the budget can take.
bool ApplyMemoryLimitSetting(const QSettings& settings);

}  // namespace varnel
