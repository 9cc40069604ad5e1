/*
 * Keeps the error trace's references balanced: a push adds one on the program, a pop hands it to
 * the caller, and clearing or destruction releases the rest.
 */
#include "script/script_document.h"

#include "script/cell_pool.h"

namespace varnel {

ScriptDocument::~ScriptDocument() { ClearErrorTrace(); }

void ScriptDocument::PushErrorTrace(Handle program, std::int32_t position) {
  AddRef(program);
  errorTrace_.Push(TraceEntry{program, position});
}

bool ScriptDocument::PopErrorTrace(TraceEntry& out) { return errorTrace_.Pop(out); }

void ScriptDocument::ClearErrorTrace() {
  TraceEntry entry;
  while (errorTrace_.Pop(entry)) Release(entry.program);
}

}  // namespace varnel
