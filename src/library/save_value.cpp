// SAVEVALUE writes program text: run again (EXECUTE, or as a program file)
// it gives the saved variables, array elements and functions back with the
// same values. Every line ends in ";" so that lines of any kind follow one
// another in one program, and every value is written as a literal that the
// tokenizer reads back exactly.
#include "library/save_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/handler_arguments.h"
#include "script/parser.h"
#include "script/program_context.h"
#include "script/value_text.h"

namespace varnel {

namespace {

// The shortest digits that read back as the same double, always with a point
// or an exponent so that they stay a double (2.0 is not the long 2). The
// infinities and NaN have no literal, only expressions that yield them.
std::string DoubleLiteral(double value) {
  if (std::isnan(value)) return "(1e999-1e999)";
  if (std::isinf(value)) return value > 0 ? "1e999" : "-1e999";
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  std::string text(digits, result.ptr);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// Terms joined by "+", grouped in a balanced tree so that reading back
// copies each character a logarithmic number of times, not once per term.
std::string JoinTerms(const std::vector<std::string>& terms, std::size_t from, std::size_t to) {
  std::string joined;
  if (to - from <= 16) {
    for (std::size_t i = from; i < to; ++i) {
      if (i != from) joined += '+';
      joined += terms[i];
    }
    return joined;
  }
  const std::size_t middle = from + (to - from) / 2;
  joined += '(';
  joined += JoinTerms(terms, from, middle);
  joined += ")+(";
  joined += JoinTerms(terms, middle, to);
  joined += ')';
  return joined;
}

std::string Quoted(std::string_view piece) {
  std::string quoted;
  quoted.reserve(piece.size() + 2);
  quoted += '"';
  quoted += piece;
  quoted += '"';
  return quoted;
}

// A string literal cannot hold a double quote, so a text with quotes is
// written as quoted pieces joined with chr(34).
std::string StringLiteral(std::string_view text) {
  if (text.find('"') == std::string_view::npos) return Quoted(text);
  std::vector<std::string> terms;
  for (std::size_t start = 0;;) {
    const std::size_t quote = text.find('"', start);
    const std::string_view piece = text.substr(start, quote - start);
    if (!piece.empty()) terms.push_back(Quoted(piece));
    if (quote == std::string_view::npos) break;
    terms.emplace_back("chr(34)");
    start = quote + 1;
  }
  return JoinTerms(terms, 0, terms.size());
}

// NOT VALID means never assigned; a file's stream does not outlive the run.
bool IsSaved(Handle value) {
  const std::int16_t type = CellOf(value).type;
  return type != TYPE_NOTVALID && type != TYPE_FILE;
}

std::optional<std::string> LiteralText(Handle value, ProgramContext& context) {
  const ValueCell& cell = CellOf(value);
  if (cell.type == TYPE_DOUBLE) return DoubleLiteral(cell.doubleValue);
  if (cell.type == TYPE_STRING) return StringLiteral(cell.text);
  return FormatValue(value, nullptr, context);
}

class ValueSaver {
 public:
  ValueSaver(std::FILE* stream, ProgramContext& context) : stream_(stream), context_(context) {}

  // Each gives false once a value's text could not be made (the state says
  // why); what was written before stays written.
  bool Variable(std::size_t index) {
    return Assignment(context_.variableNames[index], context_.variableValues[index]);
  }

  bool Array(std::size_t index) {
    const ScriptArray& array = context_.arrays[index];
    for (std::size_t slot = 0; slot < array.slots.size(); ++slot) {
      const std::string target = array.name + "[" + std::to_string(slot) + "]";
      if (!Assignment(target, array.slots[slot])) return false;
    }
    return true;
  }

  // Parameters in the order of the definition; the record keeps them last
  // parameter first.
  bool Function(std::size_t index) {
    const UserFunction& function = context_.functions[index];
    if (function.body == NOT_VALID_HANDLE) return true;
    const auto body = FormatValue(function.body, nullptr, context_);
    if (!body) return false;
    std::string line = function.name + "(";
    for (auto parameter = function.params.rbegin(); parameter != function.params.rend();
         ++parameter) {
      if (parameter != function.params.rbegin()) line += ',';
      line += context_.variableNames[*parameter];
    }
    Write(line + "):=" + *body + ";\n");
    return true;
  }

  bool Everything() {
    for (std::size_t i = 0; i < context_.variableNames.size(); ++i) {
      if (!Variable(i)) return false;
    }
    for (std::size_t i = 0; i < context_.arrays.size(); ++i) {
      if (!Array(i)) return false;
    }
    for (std::size_t i = 0; i < context_.functions.size(); ++i) {
      if (!Function(i)) return false;
    }
    return true;
  }

 private:
  bool Assignment(const std::string& target, Handle value) {
    if (!IsSaved(value)) return true;
    const auto text = LiteralText(value, context_);
    if (!text) return false;
    Write(target + ":=" + *text + ";\n");
    return true;
  }

  void Write(const std::string& line) { std::fwrite(line.data(), 1, line.size(), stream_); }

  std::FILE* stream_;
  ProgramContext& context_;
};

// An empty names text saves everything; otherwise only its last element
// counts, when it is an own variable, array or function of the context.
bool SaveSelected(Handle names, ValueSaver& saver) {
  const ProgramList list = CellOf(names).Program();
  if (list.Count() == 0) return saver.Everything();
  const ValueCell& last = CellOf(*(list.end() - 1));
  switch (last.type) {
    case TOKEN_VARIABLE:
      return saver.Variable(static_cast<std::size_t>(last.index));
    case TOKEN_ARRAY:
      return saver.Array(static_cast<std::size_t>(last.index));
    case TOKEN_FUNCTION:
      return saver.Function(static_cast<std::size_t>(last.index));
    default:
      return true;
  }
}

}  // namespace

Handle SaveValue(Handle* stack, int& top, ProgramContext& context) {
  Argument names(stack, top);
  Argument file(stack, top);
  ScriptDocument& document = context.Document();
  const int runningMode = document.reportMode;
  const Handle compiled = CompileProgram(context, names.Text());
  if (compiled == NO_CELL) return NO_CELL;
  // The names compiled; a failure from here on belongs to the running program.
  document.reportMode = runningMode;
  bool saved = true;
  if (std::FILE* stream = file.Stream()) {
    ValueSaver saver(stream, context);
    saved = SaveSelected(compiled, saver);
  }
  Release(compiled);
  return saved ? NOT_VALID_HANDLE : NO_CELL;
}

}  // namespace varnel
