// The numeric functions, SIN ... TRUNC.
#pragma once

namespace varnel {

// Binds the handlers of these builtin rows.
void RegisterMathFunctions();

}  // namespace varnel
