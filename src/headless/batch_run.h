// varnel-run's evaluation of one program text: a document without file or
// template is made, its main context created (running default.prg), the text
// compiled and evaluated there; the value's text goes to out, every message
// box to err.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace varnel {

struct BatchSettings {
  std::string executableDirectory;  // where default.prg and friends live
  std::string commandLine;          // the program file's path, or empty
};

// Exit status: 0 when the run ended with state 0, 1 otherwise.
int RunProgramBatch(std::string_view text, std::istream& in, std::ostream& out, std::ostream& err,
                    const BatchSettings& settings);

}  // namespace varnel
