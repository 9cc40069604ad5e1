// Where the running program's executable lives, and where its data files
// are: the default programs, DEFAULT.TML and the help folder lie beside the
// executable in the build tree, and in ../share/varnel/ beside the
// executable's folder once installed (/usr/bin/varnel reads
// /usr/share/varnel/).
#pragma once

#include <string>

namespace varnel {

// The folder of this process's executable, ending with a separator; "" when
// the system does not tell it.
std::string RunningExecutableDirectory();

// The data folder of a program whose executable lies in executableDirectory
// (ending with a separator): ../share/varnel/ beside that folder when it
// exists, else executableDirectory itself. Ends with a separator.
std::string DataDirectory(const std::string& executableDirectory);

}  // namespace varnel
