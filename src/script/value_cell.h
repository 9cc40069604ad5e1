// Value cells: every value a program handles, and every element of a compiled
// program, is one 16-byte cell of the process-wide pool, named by a Handle.
#pragma once

#include <cstdint>

namespace varnel {

// block number << 11 | cell number; handle 0 is the shared NOT VALID cell.
using Handle = std::uint32_t;

inline constexpr Handle NOT_VALID_HANDLE = 0;

// Returned by builtin handlers and the evaluator in place of a cell when a
// step failed; the document's state then says why.
inline constexpr Handle NO_CELL = 0xFFFFFFFFu;

// Value types double as the bits tested by the argument masks.
enum : std::int16_t {
  TYPE_LONG = 1,
  TYPE_DOUBLE = 2,
  TYPE_STRING = 4,
  TYPE_FILE = 8,
  TYPE_PROGRAM = 16,
  TYPE_NOTVALID = 32,
  REF_VARIABLE = 64,
  REF_ARRAY = 128,
  REF_FUNCTION = 256,
  REF_PARENT_VARIABLE = 512,
  REF_PARENT_ARRAY = 1024,
};

// Token codes share the type field; they occur only in compiled programs and
// while compiling.
enum : std::int16_t {
  TOKEN_VARIABLE = 32000,
  TOKEN_ARRAY = 32001,
  TOKEN_BUILTIN = 32002,
  TOKEN_FUNCTION = 32003,
  TOKEN_PARENT_VARIABLE = 32004,
  TOKEN_PARENT_ARRAY = 32005,
  TOKEN_PARENT_FUNCTION = 32006,
  TOKEN_OPERATOR = 32008,
  TOKEN_LPAREN = 32009,
  TOKEN_RPAREN = 32010,
  TOKEN_RBRACKET = 32011,
  TOKEN_LBRACE = 32013,
};

struct FileStream;

// A PROGRAM's list: words[0] is the count N, words[1..N] the element
// handles, then per element its code and operand (a table index or a row),
// then the size of the evaluation frame the list runs in, then the number of
// the compile that made it and per element where it starts in the prepared
// source (error reports name the line; the evaluator never reads them).
struct ProgramList {
  std::uint32_t* words;
  std::uint32_t Count() const { return words[0]; }
  const Handle* begin() const { return words + 1; }
  const Handle* end() const { return words + 1 + words[0]; }
  // Two words per element, following the handles.
  const std::uint32_t* Decoded() const { return words + 1 + words[0]; }
  // Handles for the list's values and for the blocks it hands on to run in
  // its place, so that they run in its frame.
  std::uint32_t FrameSize() const { return words[1 + 3 * words[0]]; }
  // 0 for a list no compile made.
  std::uint32_t CompileSerial() const { return words[2 + 3 * words[0]]; }
  std::uint32_t SourcePosition(std::uint32_t element) const {
    return words[3 + 3 * words[0] + element];
  }
};

struct ValueCell {
  std::int16_t type;
  std::uint16_t spare;
  // Full width: one value may be held in millions of places (array slots).
  std::uint32_t refCount;
  union {
    std::int32_t longValue;
    double doubleValue;
    char* text;           // TYPE_STRING: owned, NUL-terminated
    FileStream* file;     // TYPE_FILE
    std::uint32_t* list;  // TYPE_PROGRAM: owned, see ProgramList
    std::int32_t index;   // references and name tokens: table index
    Handle nextFree;      // a free cell: the next free cell, or NO_CELL
  };

  ProgramList Program() const { return ProgramList{list}; }
};

static_assert(sizeof(ValueCell) == 16, "cells are 16 bytes");

// A type code or mask bit of a plain value (not a reference or token).
inline constexpr std::int16_t ANY_VALUE_MASK = 63;

}  // namespace varnel
