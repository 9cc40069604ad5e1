// Where the running program's executable lives: the default programs,
// DEFAULT.TML, the help pages and the picture module are installed beside
// it, in the build tree and the install tree alike.
#pragma once

#include <string>

namespace varnel {

// The folder of this process's executable, ending with a separator; "" when
// the system does not tell it.
std::string RunningExecutableDirectory();

}  // namespace varnel
