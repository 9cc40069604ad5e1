// The function library: binds the handlers of the builtin rows it owns.
#pragma once

namespace varnel {

// Binds every handler of the script and library layers; idempotent.
void RegisterLibrary();

void RegisterControlFunctions();  // IF WHILE EXECUTE PUSH POP CLEAR GETFUNCDEF
void RegisterMathFunctions();     // SIN ... TRUNC
void RegisterStringFunctions();   // STRMID ... VALID
void RegisterFileFunctions();     // OPENFILE ... SAVEVALUE
void RegisterUserInteraction();   // GETUSERINPUT ASKUSERYESNO

// When off, OPENFILE opens nothing (it yields NOT VALID): the fuzzer keeps
// programs away from the real file system this way.
void SetFileSystemEnabled(bool enabled);

}  // namespace varnel
