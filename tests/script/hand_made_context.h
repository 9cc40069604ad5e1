// Helpers for tests that build documents and contexts by hand instead of
// going through the batch runner: a platform that records its message boxes,
// an owner that passes for a view, and running a text to its value text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "script/cell_pool.h"
#include "script/program_context.h"
#include "script/run_program.h"
#include "script/value_text.h"

namespace varnel::testing {

// Keeps every message box's text; the pump runs a hook the test installs.
class RecordingPlatform : public Platform {
 public:
  explicit RecordingPlatform(std::string executableDirectory = VARNEL_RUNTIME_DIR)
      : executableDirectory_(std::move(executableDirectory)) {}

  MessageAnswer ShowMessage(std::string_view text, MessageButtons, MessageIcon,
                            std::uint32_t) override {
    messages.emplace_back(text);
    return MessageAnswer::Ok;
  }
  bool AskUserInput(std::string_view, std::string&) override { return false; }
  void PumpMessages() override {
    ++pumpCount;
    if (onPump) onPump();
  }
  std::string ExecutableDirectory() const override { return executableDirectory_; }
  std::string CommandLine() const override { return ""; }

  std::vector<std::string> messages;
  std::function<void()> onPump;
  int pumpCount = 0;

 private:
  std::string executableDirectory_;
};

// Stands in for a text or graphics view as the owner of a view's context.
class ViewOwnerStub : public ContextOwner {
 public:
  explicit ViewOwnerStub(OwnerKind kind = OwnerKind::TextView) : kind_(kind) {}
  OwnerKind Kind() const override { return kind_; }

 private:
  OwnerKind kind_;
};

// Runs text in context as every caller does (a failure shows its report on
// the platform) and gives the value text, or nothing after a failure.
inline std::optional<std::string> RunToText(ProgramContext& context, std::string_view text) {
  Handle result = RunProgramText(context, text);
  if (result == NO_CELL) return std::nullopt;
  std::optional<std::string> value = FormatValue(result, nullptr, context);
  Release(result);
  return value;
}

}  // namespace varnel::testing
