// The platform of varnel-run and of the tests: every message box writes its
// text and a line end to the error stream; a box or dialog that asks reads
// one line from the input stream.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "platform/platform.h"

namespace varnel {

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform(std::istream& input, std::ostream& errors, std::string executableDirectory,
                   std::string commandLine);

  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                            std::uint32_t helpContext) override;
  bool AskUserInput(std::string_view prompt, std::string& input) override;
  // Bitmaps painted by Qt Gui, loaded on the first one; null, after a
  // line on the error stream, when the picture module cannot be loaded.
  std::unique_ptr<BitmapCanvas> MakeBitmap(int width, int height, Rendering rendering) override;
  // The installed fonts once a bitmap was made; before, the face as given.
  std::optional<std::string> FindFontFamily(std::string_view face) const override;
  void PumpMessages() override;
  bool StopRequested() const override;
  std::string ExecutableDirectory() const override { return executableDirectory_; }
  std::string CommandLine() const override { return commandLine_; }

  // Called from the pump after RequestInterrupt (Ctrl+C): the stop command.
  void SetStopCommand(std::function<void()> stop) { stop_ = std::move(stop); }
  // Safe to call from a signal handler.
  static void RequestInterrupt();
  // Makes SIGINT request an interrupt. The handler does not restart calls
  // it breaks into, so a read waiting for an answer line returns at once.
  static void InstallInterruptHandler();
  // Runs the stop command if an interrupt was requested since the last
  // pump; true if it ran. A run's last builtin call may take an interrupt
  // after the last pump: the end of the run asks once more.
  bool RunPendingStop();

 private:
  bool ReadAnswerLine(std::string& line);

  std::istream& input_;
  std::ostream& errors_;
  std::string executableDirectory_;
  std::string commandLine_;
  std::function<void()> stop_;
};

}  // namespace varnel
