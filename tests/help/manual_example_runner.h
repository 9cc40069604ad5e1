// The checked examples of the manual: every program and command a chapter
// shows is run with the built varnel-run, and what a block says it gives
// must be exactly what the run gives.
//
// - ```varnel: run by varnel-run -e; followed (nothing but blank lines
//   between) by ```value, its standard output without the last line end;
//   by ```error, its standard error, with exit status 1; by neither, it
//   must end with status 0. ```varnel norun is shown only. A value or
//   error block after anything else is a fault of the chapter.
// - ```LANGUAGE file=PATH: writes PATH in the chapter's scratch folder,
//   .vnl, .prg and .vw<k> files with CR LF line ends, others with LF.
// - ```console: lines "$ varnel-run ARGS" run in the scratch folder (ARGS
//   split at blanks, single and double quotes), each followed by what it
//   writes on standard output and then standard error, and "[exit N]" for
//   a status other than 0.
// - ```text output=PATH: the text of PATH after the commands before it,
//   line ends compared as LF.
// The line ends at the end of a text are not compared, as a block cannot
// show them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnel::testing {

struct ExampleFailure {
  std::string chapter;
  int line = 0;  // of the block whose text differs
  std::string difference;
};

// "language.md, line 12: ..." for a test's message.
std::string Describe(const ExampleFailure& failure);

// Runs the examples of one chapter (file names it in the failures) in a
// scratch folder of its own, with the varnel-run at varnelRun.
std::vector<ExampleFailure> CheckChapterExamples(const std::string& chapter,
                                                 std::string_view markdown,
                                                 const std::string& varnelRun);

// ARGS as the manual's console blocks write them; false for an unclosed
// quote.
bool SplitCommandLine(std::string_view line, std::vector<std::string>& words);

}  // namespace varnel::testing
