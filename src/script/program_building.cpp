#include "script/program_building.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/element_codes.h"
#include "script/number_assignments.h"

namespace varnel {

bool g_combineSteps = true;

namespace {

ElementCode BuiltinCode(std::int32_t row) {
  if (row <= BUILTIN_DIVIDE) return ElementCode::ARITHMETIC;
  if (row <= BUILTIN_EQUAL) return ElementCode::COMPARISON;
  if (row == BUILTIN_ASSIGN_VARIABLE) return ElementCode::ASSIGN;
  if (row == BUILTIN_ASSIGN_ELEMENT) return ElementCode::ASSIGN_ELEMENT;
  if (row == BUILTIN_SEQUENCE) return ElementCode::SEQUENCE;
  if (row == BUILTIN_IF) return ElementCode::CHOICE;
  return ElementCode::BUILTIN;
}

ElementCode DecodeElement(const ValueCell& cell) {
  switch (cell.type) {
    case TOKEN_VARIABLE:
      return ElementCode::VARIABLE;
    case TOKEN_PARENT_VARIABLE:
      return ElementCode::PARENT_VARIABLE;
    case TOKEN_ARRAY:
      return ElementCode::ELEMENT;
    case TOKEN_PARENT_ARRAY:
      return ElementCode::PARENT_ELEMENT;
    case TOKEN_BUILTIN:
      return BuiltinCode(cell.index);
    case TOKEN_FUNCTION:
      return ElementCode::CALL;
    case TOKEN_PARENT_FUNCTION:
      return ElementCode::PARENT_CALL;
    default:
      return cell.type < TOKEN_VARIABLE ? ElementCode::PUSH : ElementCode::UNKNOWN;
  }
}

bool IsNumberLiteral(Handle h) {
  return CellOf(h).type == TYPE_LONG || CellOf(h).type == TYPE_DOUBLE;
}

// Gives the assignments of arithmetic on numbers the codes of their rows and
// last operand's kind: "x := y op z" and "w := x op (y op z)", found by
// their combined steps' codes, once every run is marked. A comparison keeps
// the combined step's code.
void MarkNumberAssignments(std::uint32_t count, std::uint32_t* decoded) {
  const auto code = [decoded](std::uint32_t i) { return ElementCode(decoded[2 * i]); };
  const auto arithmeticRow = [decoded](std::uint32_t i, int& row) {
    row = static_cast<int>(decoded[2 * i + 1]);
    return row >= BUILTIN_ADD && row <= BUILTIN_DIVIDE;
  };
  for (std::uint32_t i = 0; i < count; ++i) {
    int outer = 0;
    int inner = 0;
    if (code(i) == ElementCode::SET_VARIABLE_OPERATION && arithmeticRow(i + 3, outer)) {
      const bool lastIsVariable = code(i + 2) == ElementCode::VARIABLE;
      decoded[2 * i] = static_cast<std::uint32_t>(OneOperationAssignment(outer, lastIsVariable));
    } else if (code(i) == ElementCode::SET_VARIABLE_AND_OPERATION && arithmeticRow(i + 4, inner) &&
               arithmeticRow(i + 5, outer)) {
      const bool lastIsVariable = code(i + 3) == ElementCode::VARIABLE;
      decoded[2 * i] =
          static_cast<std::uint32_t>(TwoOperationAssignment(outer, inner, lastIsVariable));
    }
  }
}

// Marks the runs of elements the evaluator takes as combined steps: a numeric
// operation on a variable and a literal or a second variable, a variable
// operating on the result of such an operation, an assignment
// whose value is dropped at once, an assignment of such an operation or of
// a variable's operation with an element of an own array, a
// choice between two written blocks on such a comparison, an arithmetic
// operator whose result is assigned next, and an own array's element given
// a variable's arithmetic.
void MarkCombinedSteps(const Handle* elements, std::uint32_t count, std::uint32_t* decoded) {
  const auto code = [decoded](std::uint32_t i) { return ElementCode(decoded[2 * i]); };
  const auto mark = [decoded](std::uint32_t i, ElementCode c) {
    decoded[2 * i] = static_cast<std::uint32_t>(c);
  };
  for (std::uint32_t i = 0; i + 2 < count; ++i) {
    const bool operandFits = code(i + 1) == ElementCode::VARIABLE ||
                             (code(i + 1) == ElementCode::PUSH && IsNumberLiteral(elements[i + 1]));
    const bool numericOperator =
        code(i + 2) == ElementCode::ARITHMETIC || code(i + 2) == ElementCode::COMPARISON;
    if (code(i) == ElementCode::VARIABLE && operandFits && numericOperator) {
      mark(i, ElementCode::VARIABLE_OPERATION);
    }
  }
  for (std::uint32_t i = 0; i + 4 < count; ++i) {
    const bool numericOperator =
        code(i + 4) == ElementCode::ARITHMETIC || code(i + 4) == ElementCode::COMPARISON;
    if (code(i) == ElementCode::VARIABLE && code(i + 1) == ElementCode::VARIABLE_OPERATION &&
        numericOperator) {
      mark(i, ElementCode::VARIABLE_AND_OPERATION);
    }
  }
  for (std::uint32_t i = 0; i + 1 < count; ++i) {
    if (code(i) == ElementCode::ASSIGN && code(i + 1) == ElementCode::SEQUENCE) {
      mark(i, ElementCode::ASSIGN_DISCARD);
    }
  }
  for (std::uint32_t i = 0; i + 5 < count; ++i) {
    const bool blocks = code(i + 3) == ElementCode::PUSH && code(i + 4) == ElementCode::PUSH &&
                        CellOf(elements[i + 3]).type == TYPE_PROGRAM &&
                        CellOf(elements[i + 4]).type == TYPE_PROGRAM;
    if (code(i) == ElementCode::VARIABLE_OPERATION && code(i + 2) == ElementCode::COMPARISON &&
        blocks && code(i + 5) == ElementCode::CHOICE) {
      mark(i, ElementCode::CHOICE_ON_COMPARISON);
    }
  }
  for (std::uint32_t i = 0; i + 6 < count; ++i) {
    const bool assigns =
        code(i + 6) == ElementCode::ASSIGN || code(i + 6) == ElementCode::ASSIGN_DISCARD;
    if (code(i) == ElementCode::PUSH && CellOf(elements[i]).type == REF_VARIABLE &&
        code(i + 1) == ElementCode::VARIABLE_AND_OPERATION && assigns) {
      mark(i, ElementCode::SET_VARIABLE_AND_OPERATION);
    }
  }
  for (std::uint32_t i = 0; i + 4 < count; ++i) {
    const bool assigns =
        code(i + 4) == ElementCode::ASSIGN || code(i + 4) == ElementCode::ASSIGN_DISCARD;
    if (code(i) == ElementCode::PUSH && CellOf(elements[i]).type == REF_VARIABLE &&
        code(i + 1) == ElementCode::VARIABLE_OPERATION && assigns) {
      mark(i, ElementCode::SET_VARIABLE_OPERATION);
    }
  }
  for (std::uint32_t i = 0; i + 5 < count; ++i) {
    const bool assigns =
        code(i + 5) == ElementCode::ASSIGN || code(i + 5) == ElementCode::ASSIGN_DISCARD;
    if (code(i) == ElementCode::PUSH && CellOf(elements[i]).type == REF_VARIABLE &&
        code(i + 1) == ElementCode::VARIABLE && code(i + 2) == ElementCode::VARIABLE &&
        code(i + 3) == ElementCode::ELEMENT && code(i + 4) == ElementCode::ARITHMETIC && assigns) {
      mark(i, ElementCode::SET_VARIABLE_ELEMENT_OPERATION);
    }
  }
  // Last, as the runs above look for the plain arithmetic code.
  for (std::uint32_t i = 0; i + 1 < count; ++i) {
    const bool assigns =
        code(i + 1) == ElementCode::ASSIGN || code(i + 1) == ElementCode::ASSIGN_DISCARD;
    if (code(i) == ElementCode::ARITHMETIC && assigns) {
      mark(i, ElementCode::OPERATION_THEN_ASSIGN);
    }
  }
  for (std::uint32_t i = 0; i + 5 < count; ++i) {
    if (code(i) == ElementCode::VARIABLE && code(i + 1) == ElementCode::PUSH &&
        CellOf(elements[i + 1]).type == REF_ARRAY &&
        code(i + 2) == ElementCode::VARIABLE_OPERATION && code(i + 4) == ElementCode::ARITHMETIC &&
        code(i + 5) == ElementCode::ASSIGN_ELEMENT) {
      mark(i, ElementCode::SET_ELEMENT_OPERATION);
    }
  }
}

// Writes two words per element: its code and its operand (a table index or
// a builtin row).
void DecodeElements(const Handle* elements, std::uint32_t count, std::uint32_t* decoded) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const ValueCell& element = CellOf(elements[i]);
    decoded[2 * i] = static_cast<std::uint32_t>(DecodeElement(element));
    decoded[2 * i + 1] = static_cast<std::uint32_t>(element.index);
  }
  if (g_combineSteps) {
    MarkCombinedSteps(elements, count, decoded);
    MarkNumberAssignments(count, decoded);
  }
}

// A list whose last element is a choice between two written blocks runs the
// chosen block in its own frame: the frame holds the largest of them.
std::uint32_t FrameSizeOf(const Handle* elements, std::uint32_t count,
                          const std::uint32_t* decoded) {
  std::uint32_t size = count + 1;
  if (count < CHOICE_RUN_LENGTH) return size;
  const std::uint32_t choice = count - CHOICE_RUN_LENGTH;
  if (ElementCode(decoded[2 * choice]) == ElementCode::CHOICE_ON_COMPARISON) {
    for (const std::uint32_t block : {choice + 3, choice + 4}) {
      size = std::max(size, CellOf(elements[block]).Program().FrameSize());
    }
  }
  return size;
}

}  // namespace

Handle NewProgram(const Handle* elements, std::uint32_t count, const std::uint32_t* sourcePositions,
                  std::uint32_t compileSerial) {
  // The count, the handles, two words per element, the frame size, the
  // compile's number and a source position per element.
  auto* words = new std::uint32_t[std::size_t{count} * 4 + 3];
  words[0] = count;
  if (count != 0) std::memcpy(words + 1, elements, sizeof(Handle) * count);
  std::uint32_t* const decoded = words + 1 + count;
  DecodeElements(elements, count, decoded);
  decoded[2 * count] = FrameSizeOf(elements, count, decoded);
  decoded[2 * count + 1] = compileSerial;
  std::uint32_t* const positions = decoded + 2 * count + 2;
  if (sourcePositions != nullptr && count != 0) {
    std::memcpy(positions, sourcePositions, sizeof(std::uint32_t) * count);
  } else {
    std::fill(positions, positions + count, 0U);
  }
  const Handle h = Pool().Alloc();
  ValueCell& cell = CellOf(h);
  cell.type = TYPE_PROGRAM;
  cell.list = words;
  return h;
}

}  // namespace varnel
