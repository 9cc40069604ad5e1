// The file functions, OPENFILE ... SAVEVALUE.
#pragma once

namespace varnel {

// Binds the handlers of these builtin rows.
void RegisterFileFunctions();

// When off, OPENFILE opens nothing (it yields NOT VALID): the fuzzer keeps
// programs away from the real file system this way.
void SetFileSystemEnabled(bool enabled);

}  // namespace varnel
