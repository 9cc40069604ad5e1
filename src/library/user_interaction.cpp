// GETUSERINPUT and ASKUSERYESNO: a running program asks the user and waits
// inside the function until the modal window closes.
#include "library/user_interaction.h"

#include <string>

#include "library/handler_arguments.h"
#include "platform/platform.h"
#include "script/builtin_table.h"
#include "script/program_context.h"

namespace varnel {

namespace {

// Cancel gives the empty text, the same as confirming an empty edit box.
Handle GetUserInput(Handle* stack, int& top, ProgramContext& context) {
  Argument prompt(stack, top);
  std::string input;
  if (!context.Document().GetPlatform().AskUserInput(prompt.Text(), input)) input.clear();
  return NewString(input);
}

Handle AskUserYesNo(Handle* stack, int& top, ProgramContext& context) {
  Argument question(stack, top);
  const MessageAnswer answer = context.Document().GetPlatform().ShowMessage(
      question.Text(), MessageButtons::YesNo, MessageIcon::Question, HELP_NONE);
  return NewLong(answer == MessageAnswer::Yes ? -1 : 0);
}

}  // namespace

void RegisterUserInteraction() {
  BindBuiltin(BUILTIN_GETUSERINPUT, &GetUserInput);
  BindBuiltin(BUILTIN_ASKUSERYESNO, &AskUserYesNo);
}

}  // namespace varnel
