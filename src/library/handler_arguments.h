// The arguments of a builtin handler, taken off the evaluation stack one by
// one. The last argument is on top, so a handler takes its arguments last
// first. Each taken argument owns the stack's reference and releases it when
// the handler is done, unless the handler passes it on as its result.
#pragma once

#include <cstdint>

#include "script/cell_pool.h"
#include "script/file_stream.h"
#include "script/value_cell.h"

namespace varnel {

class Argument {
 public:
  Argument(Handle* stack, int& top) : handle_(stack[top]) { --top; }
  ~Argument() { Release(handle_); }
  Argument(const Argument&) = delete;
  Argument& operator=(const Argument&) = delete;

  Handle Cell() const { return handle_; }
  std::int16_t Type() const { return CellOf(handle_).type; }
  std::int32_t Long() const { return CellOf(handle_).longValue; }
  double Double() const { return CellOf(handle_).doubleValue; }
  const char* Text() const { return CellOf(handle_).text; }

  // The stream behind a file argument, or null once CLOSEFILE has closed it
  // through this or any other reference to the same value.
  std::FILE* Stream() const {
    const FileStream* file = CellOf(handle_).file;
    return file != nullptr ? file->stream : nullptr;
  }
  FileStream* File() const { return CellOf(handle_).file; }

  // Hands the stack's reference on as the handler's result.
  Handle PassOn() {
    const Handle passed = handle_;
    handle_ = NOT_VALID_HANDLE;
    return passed;
  }

 private:
  Handle handle_;
};

}  // namespace varnel
