#include "script/script_limits.h"

#include <pthread.h>

#include <cstdint>

namespace varnel {

ScriptLimits g_scriptLimits;

namespace {

// The lowest address of this thread's stack, found once per thread.
std::uintptr_t StackLimit() {
  thread_local std::uintptr_t limit = [] {
    pthread_attr_t attributes;
    void* base = nullptr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
      pthread_attr_getstack(&attributes, &base, &size);
      pthread_attr_destroy(&attributes);
    }
    return reinterpret_cast<std::uintptr_t>(base);
  }();
  return limit;
}

}  // namespace

bool StackHasRoom() {
  // The frame address is the real machine stack even where sanitizers move
  // locals elsewhere.
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  const std::uintptr_t limit = StackLimit();
  return limit == 0 || here > limit + Limits().stackReserve;
}

}  // namespace varnel
