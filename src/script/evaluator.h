// Running a compiled program: one pass over its postfix list with an
// evaluation stack of handles.
#pragma once

#include "script/value_cell.h"

namespace varnel {

class ProgramContext;

// The program's value with one reference for the caller (NOT VALID when the
// program leaves nothing), or NO_CELL after a failure: the document's state
// is set and an entry for this level is on its error trace.
Handle Evaluate(Handle program, ProgramContext& context);

// A condition block that is one comparison of a variable with a literal or a
// variable, on numbers, is decided as a combined step without running the
// block: true with the outcome in holds. It counts as an evaluator entry all the same. False when
// the block must run.
bool DecideByCombinedStep(Handle condition, ProgramContext& context, bool& holds);

// Tests a loop's condition block: false when it failed or gave no long, with
// the document's state set; else true with the outcome in holds.
bool TestLoopCondition(Handle condition, ProgramContext& context, bool& holds);

// Runs body for as long as condition holds, each pass as the evaluation of
// body it stands for but without entering the evaluator anew: NOT VALID at
// the end, or NO_CELL after a failure, as Evaluate reports it.
Handle EvaluateWhile(Handle condition, Handle body, ProgramContext& context);

}  // namespace varnel
