/*
 * Runs program texts for the tests and turns each outcome into a text to compare. Run compiles
 * into the context, evaluates, describes the result and then gives up its handles; context and
 * document live as long as the ScriptRun, so a later Run sees the variables of an earlier one.
 * Boxes and prompts end up in the platform, which records them and answers from queues that a test
 * fills beforehand. The temporary directory stands apart and exists from construction to
 * destruction.
 */
#include "script_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "library/library.h"
#include "script/cell_pool.h"
#include "script/evaluator.h"
#include "script/parser.h"
#include "script/program_listing.h"
#include "script/value_text.h"

namespace varnel::testing {

MessageAnswer ScriptedPlatform::ShowMessage(std::string_view text, MessageButtons buttons,
                                            MessageIcon icon, std::uint32_t helpContext) {
  // Recorded before the answer is chosen, so a box shows up in the list even when no answer was
  // queued.
  boxes.push_back(Box{std::string(text), buttons, icon, helpContext});
  if (boxAnswers.empty()) return MessageAnswer::Ok;
  const MessageAnswer answer = boxAnswers.front();
  boxAnswers.pop_front();
  return answer;
}

// An empty queue and a queued nullopt both act as Cancel, and input then keeps its old content.
bool ScriptedPlatform::AskUserInput(std::string_view prompt, std::string& input) {
  prompts.emplace_back(prompt);
  if (inputAnswers.empty()) return false;
  const std::optional<std::string> answer = inputAnswers.front();
  inputAnswers.pop_front();
  if (!answer) return false;
  input = *answer;
  return true;
}

ScriptRun::ScriptRun() { RegisterLibrary(); }

std::string ScriptRun::Run(std::string_view text) {
  const Handle program = CompileProgram(context, text);
  if (program == NO_CELL) return "error " + std::to_string(document.state);
  const Handle result = Evaluate(program, context);
  // Describe reads the cell behind the handle, so it has to come before Release.
  std::string described =
      result == NO_CELL ? "error " + std::to_string(document.state) : Describe(result, context);
  if (result != NO_CELL) Release(result);
  Release(program);
  document.ClearErrorTrace();
  return described;
}

std::string Describe(Handle value, ProgramContext& context) {
  const ValueCell& cell = CellOf(value);
  switch (cell.type) {
    case TYPE_LONG:
      return "long " + std::to_string(cell.longValue);
    case TYPE_DOUBLE: {
      char digits[64];
      const auto result = std::to_chars(digits, digits + sizeof digits, cell.doubleValue);
      return "double " + std::string(digits, result.ptr);
    }
    case TYPE_STRING:
      return "string " + std::string(cell.text);
    case TYPE_NOTVALID:
      return "NOT VALID";
    case TYPE_FILE:
      return "file";
    case TYPE_PROGRAM:
      return "program " + ListProgram(value, 0, context).value_or("?");
    default:
      return "type " + std::to_string(cell.type);
  }
}

std::string Quoted(std::string_view text) {
  EXPECT_EQ(text.find('"'), std::string_view::npos) << text;
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

TempDir::TempDir() {
  // mkdtemp replaces the X characters in place, so the pattern must be a writable string;
  // afterwards it holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "varnel-library-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  root_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure instead of throwing, which would end the process
  // in a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string TempDir::Path(std::string_view name) const { return (root_ / name).string(); }

void TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(Path(name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(std::string_view name) const {
  // A file that cannot be opened reads as an empty text.
  std::ifstream in(Path(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace varnel::testing
