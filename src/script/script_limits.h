// Bounds that keep a runaway program from taking the process down with it.
// Programs that reach one stop with "Not enough memory".
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnel {

struct ScriptLimits {
  // An array index that needs more slots than this cannot be assigned.
  std::uint32_t maxArraySlots = 16000000;
  // The longest text a string value may hold.
  std::size_t maxTextLength = std::size_t{1} << 30;
  // Bytes of machine stack kept free below the deepest nested evaluation,
  // parse or listing; beneath it a program stops instead of overflowing.
  std::size_t stackReserve = 256 * 1024;
  // Evaluator entries between two runs of the message pump, minus one.
  std::uint32_t pumpMask = 0xFFF;
};

// Process-wide; the fuzzer and tests tighten them.
extern ScriptLimits g_scriptLimits;
inline ScriptLimits& Limits() { return g_scriptLimits; }

// The lowest address of the calling thread's machine stack.
std::uintptr_t FindStackLimit();

// The lowest address of the calling thread's machine stack, found once.
inline std::uintptr_t StackLimit() {
  thread_local std::uintptr_t limit = 0;
  if (limit == 0) limit = FindStackLimit();
  return limit;
}

// True while at least Limits().stackReserve bytes of machine stack are left.
// The frame address is the real machine stack even where sanitizers move
// locals elsewhere.
inline bool StackHasRoom() {
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  return here > StackLimit() + Limits().stackReserve;
}

// True while alsoTaken more bytes could be taken and StackHasRoom still hold.
inline bool StackHasRoom(std::size_t alsoTaken) {
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  return here > StackLimit() + Limits().stackReserve + alsoTaken;
}

}  // namespace varnel
