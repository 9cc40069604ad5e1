// SAVEVALUE: variables, arrays and user-defined functions written to a file
// as program text that reads back into the same values.
#pragma once

#include "script/value_cell.h"

namespace varnel {

class ProgramContext;

Handle SaveValue(Handle* stack, int& top, ProgramContext& context);

}  // namespace varnel
