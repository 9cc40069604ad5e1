// Running one of our executables as a whole process, as a user runs it:
// standard input empty, both output streams kept.
#pragma once

#include <string>
#include <vector>

namespace varnel::testing {

struct ProcessOutcome {
  int status = -1;  // the exit status; 128 + the signal for a killed process
  std::string out;
  std::string err;
};

// Runs the program at arguments[0] with the arguments that follow, standard
// input read from /dev/null. A program that cannot be started gives status
// -1 and the reason in err.
ProcessOutcome RunProcess(const std::vector<std::string>& arguments);

}  // namespace varnel::testing
