// A platform for tests: records every message box and User Input prompt,
// answers from queues of replies, and lets a test act inside the message
// pump.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace varnel::testing {

class RecordingPlatform : public Platform {
 public:
  struct Box {
    std::string text;
    MessageButtons buttons;
    MessageIcon icon;
    std::uint32_t helpContext;
  };

  // An OK box asks nothing and takes no answer; a box that asks takes the
  // next answer, or is cancelled (Cancel, or No for a Yes/No box) once the
  // answers run out.
  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                            std::uint32_t helpContext) override;
  // Takes the next answer; cancelled once the answers run out.
  bool AskUserInput(std::string_view prompt, std::string& input) override;
  // Takes the next setup answer; cancelled once they run out.
  bool EditViewSetup(std::string& text) override;
  void ShowHelp(std::uint32_t helpContext) override { helpShown.push_back(helpContext); }
  void ShowStatusText(std::string_view text) override { statusTexts.emplace_back(text); }
  void PumpMessages() override;
  // A recording canvas when makeBitmaps is set, else none.
  std::unique_ptr<BitmapCanvas> MakeBitmap(int width, int height, Rendering rendering) override;
  std::string ExecutableDirectory() const override { return executableDirectory; }
  std::string CommandLine() const override { return commandLine; }

  std::vector<std::string> Texts() const;  // the boxes' texts

  std::vector<Box> boxes;            // every message box, in order
  std::vector<std::string> prompts;  // every User Input prompt
  // Answers to the boxes that ask; Cancel (No for a Yes/No box) once empty.
  std::deque<MessageAnswer> boxAnswers;
  // User Input answers, nullopt for Cancel; Cancel once empty.
  std::deque<std::optional<std::string>> inputAnswers;
  // View Setup answers, nullopt for Cancel; Cancel once empty.
  std::deque<std::optional<std::string>> setupAnswers;
  std::vector<std::string> setupTexts;   // the text every View Setup showed
  std::vector<std::uint32_t> helpShown;  // every help context opened
  std::vector<std::string> statusTexts;  // every status-bar line
  std::function<void()> onPump;          // runs inside PumpMessages
  int pumpCount = 0;
  bool makeBitmaps = false;
  std::string executableDirectory = "/nonexistent/";
  std::string commandLine;
};

}  // namespace varnel::testing
