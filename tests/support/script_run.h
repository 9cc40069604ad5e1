// Running program texts in tests: the run as every caller makes it, the
// outcome as one line of text, and a document of its own to run them in.
#pragma once

#include <string>
#include <string_view>

#include "script/program_context.h"
#include "script/script_document.h"
#include "script/value_cell.h"
#include "support/recording_platform.h"

namespace varnel::testing {

// Runs text in context as every caller does (compile, evaluate, and a
// failure's report in a message box) and gives the value as Describe
// writes it, or "error N" when compiling or running ended with state N.
std::string RunText(ProgramContext& context, std::string_view text);

// A document with a main context of its own over a recording platform, the
// library bound, without default program.
class ScriptRun {
 public:
  ScriptRun();

  // RunText in the main context.
  std::string Run(std::string_view text) { return RunText(context, text); }

  RecordingPlatform platform;
  ScriptDocument document{platform};
  ProgramContext context{nullptr, document, document};
};

// "long 5", "double 2.5" (the shortest digits that read back exactly),
// "string abc" (the raw text), "NOT VALID", "file", "program {...}".
std::string Describe(Handle value, ProgramContext& context);

// The text as a string literal of a program; it must hold no double quote.
std::string Quoted(std::string_view text);

}  // namespace varnel::testing
