// The builtin functions that connect programs to their document and views.
#pragma once

namespace varnel {

// Binds every builtin handler: the library's and the view functions';
// idempotent.
void RegisterViewFunctions();

}  // namespace varnel
