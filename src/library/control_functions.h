// The control and stack functions: IF, WHILE, EXECUTE, PUSH, POP, CLEAR and
// GETFUNCDEF.
#pragma once

namespace varnel {

// Binds the handlers of these builtin rows.
void RegisterControlFunctions();

}  // namespace varnel
