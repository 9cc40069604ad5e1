// Runs the script cases of tests/script/cases through the batch runner that
// varnel-run -e uses, one test per case, named after its file and its name.
//
// A case file holds many cases, each a program and what varnel-run -e prints
// for it:
//
//   === name of the case
//   program text, any number of lines
//   --- stdin
//   lines the run reads as standard input
//   --- stdout
//   expected standard output
//   --- stderr
//   expected standard error
//   --- exit
//   1
//
// Lines before the first "===" are notes and are skipped.
//
// The program is every line between "=== name" and the first "---" line,
// joined with line ends and without a line end after its last line; no lines
// at all make the empty program. It may instead be given as an explicit
// "--- program" section right after the name.
//
// Every other section's text is each of its lines followed by one line end,
// up to the next "---" or "===" line or the end of the file. Blank lines
// count: an error report ("State.\n\n" + excerpt + "\n"), which its message
// box ends with one more line end, is written as the state line, a blank
// line, the excerpt and a blank line.
//
// Words after a section's name change how it is read:
//   escaped  \\ \n \r \t and \xHH stand for those bytes (for bytes a case
//            file cannot show, or a line that starts with "---")
//   prefix   the output must begin with the text (stdout, stderr)
//   suffix   the output must end with the text (stdout, stderr); a case may
//            give both a prefix and a suffix section for one output
//   any      the output, or the exit status, is not looked at
//
// Omitted sections: no input, empty stdout, empty stderr, and exit 0 when a
// stdout section is given, else 1. "--- exit" holds 0, 1 or any.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "headless/batch_run.h"
#include "headless/headless_platform.h"
#include "library/library.h"
#include "script/cell_pool.h"
#include "script/error_report.h"
#include "script/evaluator.h"
#include "script/parser.h"
#include "script/program_building.h"
#include "script/program_context.h"
#include "script/script_document.h"
#include "script/state_codes.h"
#include "support/recording_platform.h"
#include "support/script_run.h"

namespace varnel {
namespace {

struct OutputExpectation {
  bool given = false;
  bool any = false;
  std::optional<std::string> exact;
  std::optional<std::string> prefix;
  std::optional<std::string> suffix;
};

struct ScriptCase {
  std::string file;  // the case file's name without ".case"
  std::string name;
  int line = 0;  // of the "===" line
  std::string program;
  std::string input;
  OutputExpectation out;
  OutputExpectation err;
  bool exitGiven = false;
  std::optional<int> exitStatus;  // empty: not looked at
  std::string formatError;        // why the case could not be read
  std::string testName;
};

// gtest names a failing case by this instead of dumping its bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.file << ".case:" << c.line; }

std::string Printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      text += "\\n";
    } else if (c == '\\') {
      text += "\\\\";
    } else if (c < 32 || c >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      text += hex;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Unescape(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        bytes += '\\';
        break;
      case 'n':
        bytes += '\n';
        break;
      case 'r':
        bytes += '\r';
        break;
      case 't':
        bytes += '\t';
        break;
      case 'x': {
        if (i + 2 >= text.size()) return std::nullopt;
        int high = HexDigit(text[i + 1]);
        int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return bytes;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// One "--- name words" section with its raw lines.
struct Section {
  std::string name;
  std::vector<std::string> words;
  std::vector<std::string> lines;
  int line = 0;
};

class CaseBuilder {
 public:
  explicit CaseBuilder(ScriptCase& c) : case_(c) {}

  void Add(const Section& section, bool first) {
    if (!case_.formatError.empty()) return;
    bool escaped = false, prefix = false, suffix = false, any = false;
    for (const std::string& word : section.words) {
      if (word == "escaped")
        escaped = true;
      else if (word == "prefix")
        prefix = true;
      else if (word == "suffix")
        suffix = true;
      else if (word == "any")
        any = true;
      else
        return Fail(section, "unknown word '" + word + "'");
    }
    std::string text;
    bool isProgram = section.name == "program";
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
      text += section.lines[i];
      if (!isProgram || i + 1 < section.lines.size()) text += '\n';
    }
    if (escaped) {
      std::optional<std::string> bytes = Unescape(text);
      if (!bytes) return Fail(section, "bad escape");
      text = *bytes;
    }
    if (isProgram) {
      if (!first) return Fail(section, "the program must come right after the name");
      if (prefix || suffix || any) return Fail(section, "the program is always exact");
      case_.program = text;
    } else if (section.name == "stdin") {
      case_.input = text;
    } else if (section.name == "stdout" || section.name == "stderr") {
      OutputExpectation& e = section.name == "stdout" ? case_.out : case_.err;
      e.given = true;
      if (any)
        e.any = true;
      else if (prefix && suffix)
        return Fail(section, "give prefix and suffix in two sections");
      else if (prefix)
        e.prefix = text;
      else if (suffix)
        e.suffix = text;
      else
        e.exact = text;
      if (e.exact && (e.prefix || e.suffix)) return Fail(section, "exact and partial expectation");
    } else if (section.name == "exit") {
      std::vector<std::string> words = Words(text);
      case_.exitGiven = true;
      if (words.size() == 1 && words[0] == "any")
        case_.exitStatus.reset();
      else if (words.size() == 1 && (words[0] == "0" || words[0] == "1"))
        case_.exitStatus = words[0][0] - '0';
      else
        return Fail(section, "exit must be 0, 1 or any");
    } else {
      return Fail(section, "unknown section '" + section.name + "'");
    }
  }

  void Finish() {
    if (!case_.formatError.empty()) return;
    if (!case_.out.given && !case_.err.given && !case_.exitGiven) {
      case_.formatError = "the case expects nothing";
      return;
    }
    if (!case_.out.given) case_.out.exact = "";
    if (!case_.err.given) case_.err.exact = "";
    if (!case_.exitGiven) case_.exitStatus = case_.out.given ? 0 : 1;
  }

 private:
  void Fail(const Section& section, const std::string& why) {
    case_.formatError = "line " + std::to_string(section.line) + ": " + why;
  }

  ScriptCase& case_;
};

std::vector<ScriptCase> ParseScriptCases(const std::string& text, const std::string& file) {
  std::vector<ScriptCase> cases;
  std::vector<std::string> lines = SplitLines(text);
  std::size_t i = 0;
  while (i < lines.size() && !StartsWith(lines[i], "===")) ++i;
  while (i < lines.size()) {
    ScriptCase c;
    c.file = file;
    c.line = static_cast<int>(i + 1);
    c.name = lines[i].substr(3);
    c.name.erase(0, c.name.find_first_not_of(' '));
    if (c.name.empty()) c.formatError = "a case without a name";
    ++i;
    CaseBuilder builder(c);
    Section section{"program", {}, {}, c.line};
    bool first = true;
    auto flush = [&] {
      builder.Add(section, first);
      first = false;
    };
    for (; i < lines.size() && !StartsWith(lines[i], "==="); ++i) {
      if (!StartsWith(lines[i], "---")) {
        section.lines.push_back(lines[i]);
        continue;
      }
      std::vector<std::string> words = Words(lines[i].substr(3));
      // An explicit program section replaces the implicit, empty one.
      bool explicitProgram =
          first && section.lines.empty() && !words.empty() && words[0] == "program";
      if (!explicitProgram) flush();
      if (words.empty()) {
        c.formatError = "line " + std::to_string(i + 1) + ": a section without a name";
        words.push_back("?");
      }
      section = Section{words[0], {words.begin() + 1, words.end()}, {}, static_cast<int>(i + 1)};
    }
    flush();
    builder.Finish();
    cases.push_back(std::move(c));
  }
  return cases;
}

std::string SanitizedName(const std::string& text) {
  std::string name;
  for (char c : text) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (keep)
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "case" : name;
}

std::vector<ScriptCase> LoadScriptCases() {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  fs::path folder = fs::path(VARNEL_TEST_DATA) / "cases";
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".case") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<ScriptCase> all;
  std::map<std::string, int> seen;
  for (const fs::path& path : files) {
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    for (ScriptCase& c : ParseScriptCases(text.str(), path.stem().string())) {
      std::string name = SanitizedName(c.file) + "__" + SanitizedName(c.name);
      if (int count = ++seen[name]; count > 1) {
        c.formatError = "a second case named '" + c.name + "' in " + c.file;
        name += "_" + std::to_string(count);
      }
      c.testName = name;
      all.push_back(std::move(c));
    }
  }
  return all;
}

const std::vector<ScriptCase>& AllCases() {
  static const std::vector<ScriptCase> cases = LoadScriptCases();
  return cases;
}

// Where two texts part, with a little of each around it.
std::string Difference(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  std::size_t from = at > 120 ? at - 120 : 0;
  auto around = [&](const std::string& text) {
    if (text.size() < 400) return Printable(text);
    return "..." + Printable(text.substr(from, 240)) + "...";
  };
  return "first difference at byte " + std::to_string(at) + " (expected " +
         std::to_string(expected.size()) + " bytes, got " + std::to_string(actual.size()) +
         ")\n  expected: " + around(expected) + "\n  actual:   " + around(actual);
}

void CheckOutput(const char* stream, const OutputExpectation& e, const std::string& actual) {
  if (e.any) return;
  if (e.exact && *e.exact != actual) {
    ADD_FAILURE() << stream << " differs: " << Difference(*e.exact, actual);
  }
  if (e.prefix && actual.compare(0, e.prefix->size(), *e.prefix) != 0) {
    ADD_FAILURE() << stream << " does not begin as expected: "
                  << Difference(*e.prefix, actual.substr(0, e.prefix->size()));
  }
  if (e.suffix) {
    std::size_t n = e.suffix->size();
    std::string tail = actual.size() >= n ? actual.substr(actual.size() - n) : actual;
    if (tail != *e.suffix) {
      ADD_FAILURE() << stream << " does not end as expected: " << Difference(*e.suffix, tail);
    }
  }
}

BatchSettings TestSettings() {
  return BatchSettings{.executableDirectory = VARNEL_RUNTIME_DIR, .commandLine = ""};
}

struct BatchResult {
  int status;
  std::string out;
  std::string err;
};

BatchResult RunBatch(const std::string& program, const std::string& input) {
  RegisterLibrary();
  std::istringstream in(input);
  std::ostringstream out, err;
  int status = RunProgramBatch(program, in, out, err, TestSettings());
  return {status, out.str(), err.str()};
}

class ScriptCaseTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptCaseTest, PrintsWhatTheCaseExpects) {
  const ScriptCase& c = GetParam();
  SCOPED_TRACE(c.file + ".case:" + std::to_string(c.line) + " (" + c.name + ")");
  ASSERT_TRUE(c.formatError.empty()) << c.formatError;
  BatchResult result = RunBatch(c.program, c.input);
  CheckOutput("stdout", c.out, result.out);
  CheckOutput("stderr", c.err, result.err);
  if (c.exitStatus) {
    EXPECT_EQ(*c.exitStatus, result.status) << "exit status";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptCaseTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                           return info.param.testName;
                         });

TEST(ScriptCaseFiles, AreFoundAndRead) {
  ASSERT_FALSE(AllCases().empty()) << "no cases in " << VARNEL_TEST_DATA << "/cases";
  for (const ScriptCase& c : AllCases()) {
    EXPECT_TRUE(c.formatError.empty()) << c.file << ".case:" << c.line << ": " << c.formatError;
  }
}

// The reader itself: blank lines, the empty program and the escapes are easy
// to get subtly wrong, and every case depends on them.
TEST(ScriptCaseFiles, ReadSectionsExactly) {
  std::vector<ScriptCase> cases = ParseScriptCases(
      "notes\n"
      "=== first\n"
      "x := (1 + 2\n"
      "--- stderr\n"
      "Too many.\n"
      "\n"
      "x:=(1+2#\n"
      "\n"
      "=== second\n"
      "--- stdout\n"
      "<NOT VALID>\n"
      "=== third\n"
      "--- program escaped\n"
      "\"a\\x01\"\n"
      "b\n"
      "--- stdin\n"
      "yes\n"
      "--- stdout prefix\n"
      "1\n"
      "--- stderr any\n"
      "--- exit\n"
      "any\n",
      "demo");
  ASSERT_EQ(3u, cases.size());
  EXPECT_EQ("x := (1 + 2", cases[0].program);
  EXPECT_EQ("Too many.\n\nx:=(1+2#\n\n", cases[0].err.exact.value_or("?"));
  EXPECT_EQ("", cases[0].out.exact.value_or("?"));
  EXPECT_EQ(1, cases[0].exitStatus.value_or(-1));
  EXPECT_EQ("", cases[1].program);
  EXPECT_EQ(0, cases[1].exitStatus.value_or(-1));
  EXPECT_EQ("\"a\x01\"\nb", cases[2].program);
  EXPECT_EQ("yes\n", cases[2].input);
  EXPECT_EQ("1\n", cases[2].out.prefix.value_or("?"));
  EXPECT_TRUE(cases[2].err.any);
  EXPECT_FALSE(cases[2].exitStatus.has_value());
  for (const ScriptCase& c : cases) EXPECT_EQ("", c.formatError) << c.name;

  EXPECT_NE("", ParseScriptCases("=== a\n1\n--- stdout\n1\n--- colour\n", "d")[0].formatError);
  EXPECT_NE("", ParseScriptCases("=== a\n1\n", "d")[0].formatError);
  EXPECT_NE("", ParseScriptCases("=== a\n--- stdout escaped\n\\q\n", "d")[0].formatError);
}

// Ctrl+C during a run is the stop command: the loop ends with state 19 and
// the short report. The interrupt is requested again and again from another
// thread, so it lands whenever the run starts listening; the loop is bounded,
// so a stop that never comes fails the test instead of hanging it.
TEST(UserStop, InterruptDuringRunStopsWithShortReport) {
  std::atomic<bool> running{true};
  std::thread interrupter([&] {
    while (running) {
      HeadlessPlatform::RequestInterrupt();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  BatchResult result = RunBatch("i := 0; WHILE({i < 3000000}, {i := i + 1}); i", "");
  running = false;
  interrupter.join();
  EXPECT_EQ("", result.out);
  // A request may also land while the default program runs, which is then
  // stopped with its own short report before the main program is.
  const std::string report = "User stopped execution.\n";
  ASSERT_FALSE(result.err.empty());
  for (std::size_t at = 0; at < result.err.size(); at += report.size()) {
    EXPECT_EQ(report, result.err.substr(at, report.size()));
  }
  EXPECT_EQ(1, result.status);
  // Let a request that came in after the stop be taken by a run of its own,
  // so that it cannot stop a later test in this process.
  RunBatch("i := 0; WHILE({i < 10000}, {i := i + 1})", "");
}

// What no program text can reach: a stop coming from the pump, an element
// of unknown kind, a value that is no program.
class HandMadeContextTest : public ::testing::Test {
 protected:
  HandMadeContextTest() { RegisterLibrary(); }

  testing::RecordingPlatform platform_;
  ScriptDocument document_{platform_};
  ProgramContext context_{nullptr, document_, document_};
};

// The pump runs at least once every 4096 evaluator entries and each pass of
// the loop takes two, so the stop lands well before the loop could end.
TEST_F(HandMadeContextTest, StopDuringThePumpEndsTheRunWithTheShortReport) {
  bool armed = true;
  platform_.onPump = [&] {
    if (armed) document_.state = STATE_USER_STOPPED;
    armed = false;
  };
  Handle program = CompileProgram(context_, "i := 0; WHILE({i < 100000}, {i := i + 1}); i");
  ASSERT_NE(NO_CELL, program);
  EXPECT_EQ(NO_CELL, Evaluate(program, context_));
  EXPECT_EQ(STATE_USER_STOPPED, document_.state);
  EXPECT_FALSE(armed);
  int i = context_.FindVariable("i");
  ASSERT_LE(0, i);
  // The very first evaluator entry of the process pumps too; then the loop
  // never started and i was never assigned.
  const ValueCell& counter = CellOf(context_.variableValues[i]);
  if (counter.type != TYPE_NOTVALID) {
    ASSERT_EQ(TYPE_LONG, counter.type);
    EXPECT_LT(counter.longValue, 4096);
  }
  EXPECT_EQ(std::optional<std::string>("User stopped execution."), BuildErrorReport(context_));
  EXPECT_EQ(REPORT_NONE, document_.reportMode);
  Release(program);
}

TEST_F(HandMadeContextTest, StopShowsOnlyTheShortReport) {
  bool armed = true;
  platform_.onPump = [&] {
    if (armed) document_.state = STATE_USER_STOPPED;
    armed = false;
  };
  EXPECT_EQ("error 19", testing::RunText(context_, "WHILE({1}, {1})"));
  EXPECT_EQ(std::vector<std::string>{"User stopped execution."}, platform_.Texts());
}

TEST_F(HandMadeContextTest, ElementOfUnknownKindIsNotImplemented) {
  Handle token = Pool().Alloc();
  CellOf(token).type = TOKEN_LPAREN;
  Handle program = NewProgram(&token, 1);
  EXPECT_EQ(NO_CELL, Evaluate(program, context_));
  EXPECT_EQ(STATE_NOT_IMPLEMENTED, document_.state);
  std::optional<std::string> report = BuildErrorReport(context_);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(0u, report->rfind("Not implemented.\n\n", 0)) << *report;
  Release(program);
}

TEST_F(HandMadeContextTest, ValueThatIsNoProgramCannotBeEvaluated) {
  Handle number = NewLong(1);
  EXPECT_EQ(NO_CELL, Evaluate(number, context_));
  EXPECT_EQ(STATE_INVALID_TYPE, document_.state);
  std::optional<std::string> report = BuildErrorReport(context_);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(0u, report->rfind("Invalid type.\n\n", 0)) << *report;
  Release(number);
}

// Compiling a text that meets forty thousand new names takes minutes with
// the linear name search, so the tables are filled directly here.
TEST_F(HandMadeContextTest, NamesBeyondSixteenBitIndicesKeepTheirOwnValues) {
  for (int i = 0; i < 40000; ++i) {
    std::string name = "n" + std::to_string(i);
    context_.AddVariable(name);
    context_.AddArray(name);
    context_.AddFunction(name);
  }
  EXPECT_EQ("long 78",
            testing::RunText(context_,
                             "n0 := 1; n32768 := 2; n39999 := 3; n39999[1] := 4; n0[1] := 5; "
                             "n39999(x) := {x * 10}; n0(x) := {x}; "
                             "n39999(n39999 + n39999[1]) + n32768 + n0 + n0[1] - n0(0)"));
  EXPECT_TRUE(platform_.boxes.empty());
}

TEST_F(HandMadeContextTest, EmptyProgramGivesTheNotValidCell) {
  Handle program = CompileProgram(context_, "");
  ASSERT_NE(NO_CELL, program);
  EXPECT_EQ(NOT_VALID_HANDLE, Evaluate(program, context_));
  EXPECT_EQ(STATE_OK, document_.state);
  Release(program);
}

}  // namespace
}  // namespace varnel
