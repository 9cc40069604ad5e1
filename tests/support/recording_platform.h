// A platform for tests: records every message box, answers from a script of
// replies, and lets a test act inside the message pump.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace varnel::testing {

class RecordingPlatform : public Platform {
 public:
  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon,
                            std::uint32_t helpContext) override {
    messages.emplace_back(text);
    helpContexts.push_back(helpContext);
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    if (buttons == MessageButtons::YesNo) return yes ? MessageAnswer::Yes : MessageAnswer::No;
    return yes ? MessageAnswer::Ok : MessageAnswer::Cancel;
  }

  bool AskUserInput(std::string_view prompt, std::string& input) override {
    messages.emplace_back(prompt);
    if (inputs.empty()) return false;
    input = inputs.front();
    inputs.pop_front();
    return true;
  }

  void PumpMessages() override {
    ++pumpCount;
    if (onPump) onPump();
  }

  std::string ExecutableDirectory() const override { return executableDirectory; }
  std::string CommandLine() const override { return commandLine; }

  std::vector<std::string> messages;
  std::vector<std::uint32_t> helpContexts;
  std::deque<bool> answers;  // true = OK / Yes
  std::deque<std::string> inputs;
  std::function<void()> onPump;
  int pumpCount = 0;
  std::string executableDirectory = "/nonexistent/";
  std::string commandLine;
};

}  // namespace varnel::testing
