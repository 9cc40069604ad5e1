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

// True while at least Limits().stackReserve bytes of machine stack are left.
bool StackHasRoom();

}  // namespace varnel
