// The file functions, OPENFILE ... SAVEVALUE.
#pragma once

#include <string>

namespace varnel {

// Binds the handlers of these builtin rows.
void RegisterFileFunctions();

// When off, OPENFILE opens nothing (it yields NOT VALID): the fuzzer keeps
// programs away from the real file system this way.
void SetFileSystemEnabled(bool enabled);

// When folder is not "" (it ends with a separator), OPENFILE opens only
// files of that folder, named by a plain name without a folder of its own;
// the document fuzzer lets programs use its scratch folder this way.
void ConfineFilesTo(std::string folder);

}  // namespace varnel
