// varnel-run's evaluation of one program text: a document without file or
// template is made, its main context created (running default.prg), the text
// compiled and evaluated there; the value's text goes to out, every message
// box to err.
#pragma once

#include <iosfwd>
#include <string_view>

#include "headless/batch_session.h"

namespace varnel {

// Exit status: 0 when the run ended with state 0, 1 otherwise.
int RunProgramBatch(std::string_view text, std::istream& in, std::ostream& out, std::ostream& err,
                    const BatchSettings& settings);

}  // namespace varnel
