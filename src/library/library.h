// The function library: binds the handlers of the builtin rows it owns.
#pragma once

namespace varnel {

// Binds every handler of the script and library layers; idempotent.
void RegisterLibrary();

}  // namespace varnel
