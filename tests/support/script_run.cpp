/*
 * Runs a program text and turns its outcome into one line that a test can compare. RunText
 * registers the library, runs the text, describes the resulting cell and releases it; without a
 * cell it reports the document's state instead.
 */
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <charconv>

#include "library/library.h"
#include "script/cell_pool.h"
#include "script/program_listing.h"
#include "script/run_program.h"

namespace varnel::testing {

std::string RunText(ProgramContext& context, std::string_view text) {
  RegisterLibrary();
  const Handle result = RunProgramText(context, text);
  if (result == NO_CELL) return "error " + std::to_string(context.Document().state);
  // Describe reads the cell, so it has to come before Release.
  std::string described = Describe(result, context);
  Release(result);
  return described;
}

// Binds the library for tests that use context without RunText; each RunText registers it again,
// so registering must bear repetition.
ScriptRun::ScriptRun() { RegisterLibrary(); }

std::string Describe(Handle value, ProgramContext& context) {
  const ValueCell& cell = CellOf(value);
  switch (cell.type) {
    case TYPE_LONG:
      return "long " + std::to_string(cell.longValue);
    case TYPE_DOUBLE: {
      char digits[64];
      // to_chars adds no closing zero, so result.ptr marks where the digits end.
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
  // A quote inside would end the literal early. EXPECT marks the test as failed but lets it go on.
  EXPECT_EQ(text.find('"'), std::string_view::npos) << text;
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

}  // namespace varnel::testing
