/*
 * Flattens a chapter's Markdown into a list of blocks, walks it once from top to bottom and
 * collects failures instead of stopping at the first. The info string of a code block decides
 * whether its text is run as a program, written to a file, replayed as console commands or
 * compared with a file. The blocks share one scratch folder, so their order counts: a command or
 * comparison finds what earlier blocks left there. A program also looks one block ahead, and takes
 * that block with it when it holds the expected value or error.
 */
#include "manual_example_runner.h"

#include <sstream>

#include "help/markdown.h"
#include "support/process_run.h"
#include "support/scratch_folder.h"

namespace varnel::testing {

namespace {

// Runs of blanks give no empty words, and an empty info string gives an empty vector, so callers
// test for that before they read words[0].
std::vector<std::string> Words(std::string_view info) {
  std::istringstream in{std::string(info)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The value of "key=..." among an info string's words, or "".
std::string Option(const std::vector<std::string>& words, std::string_view key) {
  // The "=" belongs to the prefix, so "files=x" does not answer to "file". The first match wins,
  // and "file=" gives "" just as a missing option does.
  const std::string prefix = std::string(key) + "=";
  for (const std::string& word : words) {
    if (word.rfind(prefix, 0) == 0) return word.substr(prefix.size());
  }
  return "";
}

// A block cannot show where its text ends: line ends at the end are not
// compared.
std::string WithoutLastLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// Drops a CR only right before an LF and keeps a lone one: "a\r\nb\rc" becomes "a\nb\rc", so a
// stray CR still shows up as a difference.
std::string AsLf(std::string_view text) {
  std::string lf;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
    lf += text[at];
  }
  return lf;
}

// Expects bare LF line ends; a CR LF already in the text would come out as CR CR LF.
std::string AsCrLf(std::string_view text) {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// The workbench writes documents, programs and windows with CR LF.
bool TakesCrLf(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  // A slash after the last dot means the dot is in a folder's name: "a.d/notes" has no extension.
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  const std::string extension = path.substr(dot + 1);
  if (extension == "vnl" || extension == "prg") return true;
  // At least one digit must follow: "vw1" and "vw12" pass, "vw" and "vwx" do not.
  return extension.size() > 2 && extension.compare(0, 2, "vw") == 0 &&
         extension.find_first_not_of("0123456789", 2) == std::string::npos;
}

// A path that stays inside the scratch folder.
bool IsInside(const std::string& path) {
  // Judges the text alone. Any ".." part is refused, even in "a/../b", while a name such as "a..b"
  // passes because whole parts are compared.
  if (path.empty() || path[0] == '/') return false;
  std::istringstream parts(path);
  for (std::string part; std::getline(parts, part, '/');) {
    if (part == "..") return false;
  }
  return true;
}

// The bar in front of each line makes blank lines and leading blanks visible in a message. A last
// line end leaves no trace here, which fits the comparisons, as they ignore it too.
std::string Shown(const std::string& text) {
  std::string shown;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) shown += "    | " + line + "\n";
  return shown.empty() ? "    (nothing)\n" : shown;
}

std::string Difference(const char* what, const std::string& expected, const std::string& got) {
  return std::string(what) + " differs.\n  the manual shows:\n" + Shown(expected) +
         "  the run gives:\n" + Shown(got);
}

// Serves one chapter and one call of Run, which hands the collected failures away. The scratch
// folder is a member so that it lasts through all the blocks.
class ChapterRun {
 public:
  ChapterRun(const std::string& chapter, const std::string& varnelRun)
      : chapter_(chapter), varnelRun_(varnelRun) {}

  std::vector<ExampleFailure> Run(std::string_view markdown) {
    const std::vector<MarkdownBlock> blocks = ParseMarkdown(markdown);
    // The flat list holds pointers, so blocks stays in a variable of its own until the loop is
    // done.
    const std::vector<const MarkdownBlock*> flat = FlattenBlocks(blocks);
    for (std::size_t at = 0; at < flat.size(); ++at) {
      if (flat[at]->kind != MarkdownKind::CODE) continue;
      const MarkdownBlock* next = at + 1 < flat.size() ? flat[at + 1] : nullptr;
      // Without the skip, the next turn would report the answer block as one that follows no
      // program.
      if (CheckBlock(*flat[at], next)) ++at;  // the next block was its value or error
    }
    // A member is not moved by a plain return, hence the explicit move.
    return std::move(failures_);
  }

 private:
  void Fail(int line, const std::string& difference) {
    failures_.push_back({chapter_, line, difference});
  }

  // Takes a null block, as the last block of a chapter has no next one. Further words disqualify
  // it: "value x" is no answer.
  static bool IsAnswer(const MarkdownBlock* block, const char* kind) {
    return block != nullptr && block->kind == MarkdownKind::CODE &&
           Words(block->info).size() == 1 && Words(block->info)[0] == kind;
  }

  // True when next was taken as the block's value or error.
  bool CheckBlock(const MarkdownBlock& block, const MarkdownBlock* next) {
    const std::vector<std::string> words = Words(block.info);
    if (words.empty()) return false;
    if (IsAnswer(&block, "value") || IsAnswer(&block, "error")) {
      // Its program is not right before it: a paragraph came between.
      Fail(block.line, "a " + words[0] + " block that follows no varnel block.");
      return false;
    }
    // The file option is tested before the language, so "varnel file=a.prg" is written and not
    // run. "varnel norun" has two words, matches no branch and is passed over.
    if (!Option(words, "file").empty()) {
      WriteFile(block, Option(words, "file"));
    } else if (words[0] == "varnel" && words.size() == 1) {
      return CheckProgram(block, next);
    } else if (words[0] == "console") {
      CheckConsole(block);
    } else if (words[0] == "text" && !Option(words, "output").empty()) {
      CheckOutput(block, Option(words, "output"));
    }
    return false;
  }

  // The program runs first; the next block only decides how the outcome is judged. Status and text
  // are checked separately, so one example can give two failures, one at the program's line and
  // one at the answer's.
  bool CheckProgram(const MarkdownBlock& block, const MarkdownBlock* next) {
    const ProcessOutcome run = RunProcess({varnelRun_, "-e", WithoutLastLineEnd(block.text)});
    const std::string status = "exit status " + std::to_string(run.status);
    if (IsAnswer(next, "value")) {
      if (run.status != 0) Fail(block.line, "the program ends with " + status + ":\n" + run.err);
      if (WithoutLastLineEnd(run.out) != WithoutLastLineEnd(next->text)) {
        Fail(next->line, Difference("The value", next->text, run.out));
      }
      return true;
    }
    if (IsAnswer(next, "error")) {
      // Only status 1 counts as a reported error; any other status fails even if the text agrees.
      // Standard output is not looked at here.
      if (run.status != 1) Fail(block.line, "the program ends with " + status + ", not 1.");
      if (WithoutLastLineEnd(run.err) != WithoutLastLineEnd(next->text)) {
        Fail(next->line, Difference("The error report", next->text, run.err));
      }
      return true;
    }
    if (run.status != 0) Fail(block.line, "the program ends with " + status + ":\n" + run.err);
    return false;
  }

  void WriteFile(const MarkdownBlock& block, const std::string& path) {
    if (!IsInside(path)) {
      Fail(block.line, "file=" + path + " leaves the chapter's scratch folder.");
      return;
    }
    scratch_.WriteFile(path, TakesCrLf(path) ? AsCrLf(block.text) : block.text);
  }

  // Reads one line ahead: at the top of the outer loop, line holds the first line not yet dealt
  // with and number is its line in the chapter. Every getline therefore goes with a ++number.
  void CheckConsole(const MarkdownBlock& block) {
    std::istringstream lines(block.text);
    std::string line;
    int number = block.line;
    bool more = static_cast<bool>(std::getline(lines, line));
    ++number;
    while (more) {
      // Only lines before the first command get here, since the inner loop takes everything up to
      // the next "$ ".
      if (line.rfind("$ ", 0) != 0) {
        Fail(number, "a console block's line that belongs to no command: " + line);
        more = static_cast<bool>(std::getline(lines, line));
        ++number;
        continue;
      }
      // Kept because number has moved past the output by the time the command is run.
      const int commandLine = number;
      const std::string command = line.substr(2);
      std::string expected;
      int status = 0;
      for (more = static_cast<bool>(std::getline(lines, line)), ++number;
           more && line.rfind("$ ", 0) != 0;
           more = static_cast<bool>(std::getline(lines, line)), ++number) {
        if (line.rfind("[exit ", 0) == 0 && line.back() == ']') {
          // Skips the six characters of "[exit ", and atoi stops at the bracket: "[exit 3]" gives
          // 3. The line is left out of the expected output.
          status = std::atoi(line.c_str() + 6);
        } else {
          expected += line + "\n";
        }
      }
      RunCommand(commandLine, command, expected, status);
    }
  }

  void RunCommand(int line, const std::string& command, const std::string& expected, int status) {
    std::vector<std::string> words;
    // The order of the tests matters: words[0] may be read only once the list is known not to be
    // empty.
    if (!SplitCommandLine(command, words) || words.empty() || words[0] != "varnel-run") {
      Fail(line, "not a varnel-run command line: " + command);
      return;
    }
    // The built program takes the place of the name; messages keep the command as the chapter
    // shows it.
    words[0] = varnelRun_;
    const ProcessOutcome run = RunProcess(words);
    if (run.status != status) {
      Fail(line, command + " ends with exit status " + std::to_string(run.status) + ", not " +
                     std::to_string(status) + ".");
    }
    // The streams are captured apart and joined in this order, so how they alternated during the
    // run cannot be compared.
    const std::string got = run.out + run.err;
    if (WithoutLastLineEnd(got) != WithoutLastLineEnd(expected)) {
      Fail(line, Difference(("What " + command + " writes").c_str(), expected, got));
    }
  }

  void CheckOutput(const MarkdownBlock& block, const std::string& path) {
    if (!IsInside(path)) {
      Fail(block.line, "output=" + path + " leaves the chapter's scratch folder.");
      return;
    }
    const std::string entry = scratch_.Entry(path);
    // The entry's description must begin with "file"; anything else goes into the message to say
    // what was found at the path.
    if (entry.rfind("file", 0) != 0) {
      Fail(block.line, path + " was not written (" + entry + ").");
      return;
    }
    const std::string got = AsLf(scratch_.ReadFile(path));
    if (WithoutLastLineEnd(got) != WithoutLastLineEnd(block.text)) {
      Fail(block.line, Difference(("The text of " + path).c_str(), block.text, got));
    }
  }

  std::string chapter_;
  std::string varnelRun_;
  ScratchFolder scratch_;
  std::vector<ExampleFailure> failures_;
};

}  // namespace

std::string Describe(const ExampleFailure& failure) {
  return failure.chapter + ", line " + std::to_string(failure.line) + ": " + failure.difference;
}

std::vector<ExampleFailure> CheckChapterExamples(const std::string& chapter,
                                                 std::string_view markdown,
                                                 const std::string& varnelRun) {
  return ChapterRun(chapter, varnelRun).Run(markdown);
}

// Walks the line once, with quote holding the open quote character or 0. Adjacent pieces join into
// one word. The words found so far are stored even when the result is false.
bool SplitCommandLine(std::string_view line, std::vector<std::string>& words) {
  words.clear();
  std::string word;
  // Kept apart from word.empty(), so that '' counts as a word with no characters.
  bool inWord = false;
  char quote = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (quote == '\'') {
      if (c == '\'') {
        quote = 0;
      } else {
        word += c;
      }
    } else if (quote == '"') {
      if (c == '"') {
        quote = 0;
      } else if (c == '\\' && at + 1 < line.size() &&
                 (line[at + 1] == '"' || line[at + 1] == '\\')) {
        word += line[++at];
      } else {
        word += c;
      }
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      inWord = true;
      if (c == '\'' || c == '"') {
        quote = c;
      } else {
        word += c;
      }
    }
  }
  if (inWord) words.push_back(word);
  return quote == 0;
}

}  // namespace varnel::testing
