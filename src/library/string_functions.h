// The text functions, STRMID ... VALID.
#pragma once

namespace varnel {

// Binds the handlers of these builtin rows.
void RegisterStringFunctions();

}  // namespace varnel
