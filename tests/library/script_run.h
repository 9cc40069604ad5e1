// What the library tests share: a platform that answers from queues, a
// context in which program texts compile and run, and a temporary directory
// for the data files programs read and write.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "script/program_context.h"
#include "script/script_document.h"
#include "script/value_cell.h"

namespace varnel::testing {

class ScriptedPlatform : public Platform {
 public:
  struct Box {
    std::string text;
    MessageButtons buttons;
    MessageIcon icon;
    std::uint32_t helpContext;
  };

  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                            std::uint32_t helpContext) override;
  bool AskUserInput(std::string_view prompt, std::string& input) override;
  void PumpMessages() override {}
  std::string ExecutableDirectory() const override { return {}; }
  std::string CommandLine() const override { return {}; }

  std::deque<MessageAnswer> boxAnswers;                 // Ok once empty
  std::deque<std::optional<std::string>> inputAnswers;  // nothing = Cancel
  std::vector<Box> boxes;
  std::vector<std::string> prompts;
};

// A document with a main context of its own, without default program.
class ScriptRun {
 public:
  ScriptRun();

  // The value of the program text, described by Describe, or "error N" when
  // compiling or running ended with state N.
  std::string Run(std::string_view text);

  ScriptedPlatform platform;
  ScriptDocument document{platform};
  ProgramContext context{nullptr, document, document};
};

// "long 5", "double 2.5" (the shortest digits that read back exactly),
// "string abc" (the raw text), "NOT VALID", "file", "program {...}".
std::string Describe(Handle value, ProgramContext& context);

// The text as a string literal of a program; it must hold no double quote.
std::string Quoted(std::string_view text);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Path(std::string_view name) const;
  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace varnel::testing
