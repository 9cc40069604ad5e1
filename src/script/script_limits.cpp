#include "script/script_limits.h"

#include <pthread.h>

#include <cstdint>

namespace varnel {

ScriptLimits g_scriptLimits;

std::uintptr_t FindStackLimit() {
  pthread_attr_t attributes;
  void* base = nullptr;
  std::size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
    pthread_attr_getstack(&attributes, &base, &size);
    pthread_attr_destroy(&attributes);
  }
  // Without an answer, assume nothing is left to spare below this frame
  // minus a generous default stack.
  if (base == nullptr) {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) - 8 * 1024 * 1024;
  }
  return reinterpret_cast<std::uintptr_t>(base);
}

}  // namespace varnel
