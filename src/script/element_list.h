// ORDER ElementCode: the one list of element codes. Columns: id, the
// evaluator's label for it. Several codes may share a label; the evaluator
// dispatches through a table made from this list, in this order.

VARNEL_ELEMENT(PUSH, push)  // literals, blocks, assignment targets
VARNEL_ELEMENT(VARIABLE, variable)
VARNEL_ELEMENT(PARENT_VARIABLE, parentVariable)
VARNEL_ELEMENT(ELEMENT, element)
VARNEL_ELEMENT(PARENT_ELEMENT, parentElement)
VARNEL_ELEMENT(ARITHMETIC, numeric)            // builtin rows 0 to 3
VARNEL_ELEMENT(COMPARISON, numeric)            // builtin rows 4 to 9
VARNEL_ELEMENT(ASSIGN, assign)                 // builtin row 13
VARNEL_ELEMENT(ASSIGN_ELEMENT, assignElement)  // builtin row 15
VARNEL_ELEMENT(SEQUENCE, sequence)             // builtin row 14
VARNEL_ELEMENT(CHOICE, builtin)                // IF
VARNEL_ELEMENT(BUILTIN, builtin)
VARNEL_ELEMENT(CALL, call)
VARNEL_ELEMENT(PARENT_CALL, parentCall)
VARNEL_ELEMENT(UNKNOWN, unknown)
// A variable read starting "variable literal operator" or "variable
// variable operator", which numbers take as one combined step.
VARNEL_ELEMENT(VARIABLE_OPERATION, variableOperation)
// An assignment to an own variable whose value the next ";" drops.
VARNEL_ELEMENT(ASSIGN_DISCARD, assignDiscard)
// An own variable's target starting "x := y op z", y op z a variable
// operation: assignment and operation as one combined step.
VARNEL_ELEMENT(SET_VARIABLE_OPERATION, setVariableOperation)
// A variable comparison starting "IF(y cmp z, {...}, {...})" with two
// written blocks: the choice without pushing the condition or the blocks.
VARNEL_ELEMENT(CHOICE_ON_COMPARISON, choiceOnComparison)
// A variable read starting "x op (y op z)", y op z a variable operation.
VARNEL_ELEMENT(VARIABLE_AND_OPERATION, variableAndOperation)
// An own variable's target starting "w := x op (y op z)".
VARNEL_ELEMENT(SET_VARIABLE_AND_OPERATION, setVariableAndOperation)
// An own variable's target starting "x := y op a[k]", y and k variables,
// a an own array: the element read, operation and assignment as one step.
VARNEL_ELEMENT(SET_VARIABLE_ELEMENT_OPERATION, setVariableElementOperation)
// An arithmetic operator whose result goes straight to an assignment: the
// variable's own cell takes it when nothing else holds that cell, numbers
// written over, "s := s + t" on texts appended in place.
VARNEL_ELEMENT(OPERATION_THEN_ASSIGN, operationThenAssign)
// An element's index starting "a[k] := y op z", a an own array and y op z a
// variable operation: the operation and the element assignment as one step.
VARNEL_ELEMENT(SET_ELEMENT_OPERATION, setElementOperation)
