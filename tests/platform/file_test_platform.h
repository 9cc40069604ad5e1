// A platform for the file search and reading tests: fixed executable directory and command
// line, message boxes recorded instead of shown.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace varnel::testing {

struct RecordedMessage {
  std::string text;
  MessageButtons buttons;
  MessageIcon icon;
  std::uint32_t helpContext;
};

class FileTestPlatform : public Platform {
 public:
  FileTestPlatform(std::string executableDirectory, std::string commandLine)
      : executableDirectory_(std::move(executableDirectory)),
        commandLine_(std::move(commandLine)) {}

  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                            std::uint32_t helpContext) override {
    messages.push_back({std::string(text), buttons, icon, helpContext});
    return MessageAnswer::Ok;
  }
  bool AskUserInput(std::string_view, std::string&) override { return false; }
  void PumpMessages() override {}
  std::string ExecutableDirectory() const override {
    ++executableDirectoryCalls;
    return executableDirectory_;
  }
  std::string CommandLine() const override { return commandLine_; }

  std::vector<RecordedMessage> messages;
  // One call per search pass: shows whether the default name was searched.
  mutable int executableDirectoryCalls = 0;

 private:
  std::string executableDirectory_;
  std::string commandLine_;
};

}  // namespace varnel::testing
