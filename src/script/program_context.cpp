#include "script/program_context.h"

#include "script/cell_pool.h"
#include "script/run_program.h"

namespace varnel {

namespace {

template <typename Table>
int FindByName(const Table& names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

ProgramContext::ProgramContext(ProgramContext* parent, ContextOwner& owner,
                               ScriptDocument& document)
    : parent_(parent), owner_(owner), document_(document) {}

ProgramContext::~ProgramContext() {
  for (UserFunction& function : functions) Release(function.body);
  for (Handle value : variableValues) Release(value);
  for (ScriptArray& array : arrays) {
    for (Handle slot : array.slots) Release(slot);
  }
  Handle stacked;
  while (valueStack.Pop(stacked)) Release(stacked);
}

int ProgramContext::FindVariable(std::string_view name) const {
  return FindByName(variableNames, name);
}

int ProgramContext::FindArray(std::string_view name) const {
  for (std::size_t i = 0; i < arrays.size(); ++i) {
    if (arrays[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int ProgramContext::FindFunction(std::string_view name) const {
  for (std::size_t i = 0; i < functions.size(); ++i) {
    if (functions[i].name == name) return static_cast<int>(i);
  }
  return -1;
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

void ProgramContext::SetVariable(int index, Handle value) {
  Handle& slot = variableValues[index];
  const Handle old = slot;
  slot = value;
  Release(old);
}

void ProgramContext::ClearVariable(int index) { SetVariable(index, NOT_VALID_HANDLE); }

void ProgramContext::ClearArray(int index) {
  std::vector<Handle> slots;
  slots.swap(arrays[index].slots);
  for (Handle slot : slots) Release(slot);
}

void ProgramContext::ClearFunction(int index) {
  const Handle body = functions[index].body;
  functions[index].body = NOT_VALID_HANDLE;
  Release(body);
}

std::unique_ptr<ProgramContext> CreateContext(ProgramContext* parent, ContextOwner& owner,
                                              ScriptDocument& document) {
  auto context = std::make_unique<ProgramContext>(parent, owner, document);
  RunDefaultProgram(*context);
  return context;
}

}  // namespace varnel
