/*
 * Grows and searches a context's name tables and gives back the references they hold. Adding does
 * not look for the name first, and a lookup returns the first match, so a duplicate entry would
 * never be found by name. Clearing empties an entry but keeps its name and index.
 */
#include "script/program_context.h"

#include "script/cell_pool.h"
#include "script/memory_budget.h"
#include "script/run_program.h"

namespace varnel {

namespace {

// An array's storage is counted from its growth on; its capacity is what
// was counted.
void ReleaseSlots(std::vector<Handle>& slots) {
  for (Handle slot : slots) Release(slot);
  // Capacity is counted, not size. The vector still holds the released handles afterwards, so it
  // must be dropped at once.
  Budget().Release(slots.capacity() * sizeof(Handle));
}

}  // namespace

ProgramContext::ProgramContext(ProgramContext* parent, ContextOwner& owner,
                               ScriptDocument& document)
    : parent_(parent), owner_(owner), document_(document) {}

ProgramContext::~ProgramContext() {
  for (UserFunction& function : functions) Release(function.body);
  for (Handle value : variableValues) Release(value);
  for (ScriptArray& array : arrays) ReleaseSlots(array.slots);
  // Only the handles are released here; the stack's own destructor gives back its counted storage.
  Handle stacked;
  while (valueStack.Pop(stacked)) Release(stacked);
}

int ProgramContext::FindVariable(std::string_view name) const {
  return variableIndex_.Find(
      variableNames, [](const std::string& n) { return n; }, name);
}

int ProgramContext::FindArray(std::string_view name) const {
  return arrayIndex_.Find(
      arrays, [](const ScriptArray& a) { return a.name; }, name);
}

int ProgramContext::FindFunction(std::string_view name) const {
  return functionIndex_.Find(
      functions, [](const UserFunction& f) { return f.name; }, name);
}

int ProgramContext::AddVariable(std::string name) {
  variableNames.push_back(std::move(name));
  variableValues.push_back(NOT_VALID_HANDLE);
  return static_cast<int>(variableNames.size() - 1);
}

int ProgramContext::AddArray(std::string name) {
  arrays.push_back(ScriptArray{std::move(name), {}});
  return static_cast<int>(arrays.size() - 1);
}

int ProgramContext::AddFunction(std::string name) {
  UserFunction function;
  function.name = std::move(name);
  functions.push_back(std::move(function));
  return static_cast<int>(functions.size() - 1);
}

void ProgramContext::ClearVariable(int index) { SetVariable(index, NOT_VALID_HANDLE); }

void ProgramContext::ClearArray(int index) {
  // The swap empties the array before any handle is released, and its storage goes with the local
  // vector, where clear() would keep it.
  std::vector<Handle> slots;
  slots.swap(arrays[index].slots);
  ReleaseSlots(slots);
}

void ProgramContext::ClearFunction(int index) {
  const Handle body = functions[index].body;
  // The entry is reset before the release so that it never holds a body already given up.
  functions[index].body = NOT_VALID_HANDLE;
  Release(body);
}

std::unique_ptr<ProgramContext> CreateContext(ProgramContext* parent, ContextOwner& owner,
                                              ScriptDocument& document) {
  auto context = std::make_unique<ProgramContext>(parent, owner, document);
  // The outcome is not checked: the context is returned even when its default program fails.
  RunDefaultProgram(*context);
  return context;
}

}  // namespace varnel
