/*
 * Reads one settings value as whole MiB and sets the process-wide budget from it, or 0 when it is
 * unusable.
 */
#include "shell/memory_limit_setting.h"

#include <cstddef>

#include "script/memory_budget.h"

namespace varnel {

namespace {

constexpr qulonglong MOST_MIB = MemoryBudget::MOST_LIMIT / MemoryBudget::MIB;

}  // namespace

bool ApplyMemoryLimitSetting(const QSettings& settings) {
  const QVariant value = settings.value(MEMORY_LIMIT_KEY);
  bool isNumber = false;
  const qulonglong mib = value.toString().trimmed().toULongLong(&isNumber);
  // Checked in MiB before the multiplication, so the bytes cannot exceed MOST_LIMIT.
  if (!isNumber || mib < 1 || mib > MOST_MIB) {
    Budget().SetLimit(0);
    // A missing key counts as success; a present but unusable value gives false.
    return !value.isValid();
  }
  Budget().SetLimit(static_cast<std::size_t>(mib) * MemoryBudget::MIB);
  return true;
}

}  // namespace varnel
