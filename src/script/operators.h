// The handlers of the operator rows: arithmetic, comparison, the bit
// connectives, unary minus and the three forms of assignment.
#pragma once

namespace varnel {

void RegisterOperators();

}  // namespace varnel
