// Message boxes and dialogs over plain streams, for varnel-run and the tests.
#include "headless/headless_platform.h"

#include <signal.h>

#include <atomic>
#include <istream>
#include <ostream>
#include <utility>

#include "headless/picture_toolkit.h"

namespace varnel {
namespace {

// Set from the SIGINT handler, so it must be lock-free.
std::atomic<bool> interruptRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

bool IsYes(const std::string& line) { return !line.empty() && (line[0] == 'y' || line[0] == 'Y'); }

}  // namespace

HeadlessPlatform::HeadlessPlatform(std::istream& input, std::ostream& errors,
                                   std::string executableDirectory, std::string commandLine)
    : input_(input),
      errors_(errors),
      executableDirectory_(std::move(executableDirectory)),
      commandLine_(std::move(commandLine)) {}

MessageAnswer HeadlessPlatform::ShowMessage(std::string_view text, MessageButtons buttons,
                                            MessageIcon /*icon*/, std::uint32_t /*helpContext*/) {
  errors_ << text << '\n';
  errors_.flush();
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  std::string line;
  bool yes = ReadAnswerLine(line) && IsYes(line);
  if (buttons == MessageButtons::YesNo) return yes ? MessageAnswer::Yes : MessageAnswer::No;
  return yes ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

bool HeadlessPlatform::AskUserInput(std::string_view prompt, std::string& input) {
  errors_ << prompt << '\n';
  errors_.flush();
  std::string line;
  if (!ReadAnswerLine(line)) return false;
  input = std::move(line);
  return true;
}

std::unique_ptr<BitmapCanvas> HeadlessPlatform::MakeBitmap(int width, int height,
                                                           Rendering rendering) {
  std::string problem;
  PictureToolkit* toolkit = LoadPictureToolkit(problem);
  if (toolkit != nullptr) return toolkit->MakeBitmap(width, height, rendering);
  errors_ << "varnel-run: no pictures: " << problem << '\n';
  errors_.flush();
  return nullptr;
}

std::optional<std::string> HeadlessPlatform::FindFontFamily(std::string_view face) const {
  if (const PictureToolkit* toolkit = LoadedPictureToolkit()) return toolkit->FindFontFamily(face);
  return Platform::FindFontFamily(face);
}

void HeadlessPlatform::PumpMessages() { RunPendingStop(); }

bool HeadlessPlatform::StopRequested() const { return interruptRequested.load(); }

bool HeadlessPlatform::RunPendingStop() {
  if (!interruptRequested.exchange(false)) return false;
  if (stop_) stop_();
  return true;
}

void HeadlessPlatform::RequestInterrupt() { interruptRequested.store(true); }

void HeadlessPlatform::InstallInterruptHandler() {
  struct sigaction action {};
  action.sa_handler = [](int) { RequestInterrupt(); };
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART
  sigaction(SIGINT, &action, nullptr);
}

// One line as typed, without its line end (LF or CR LF); false at the end of
// the input. Ctrl+C before or while the line is awaited (the read then
// returns broken off) answers Cancel and runs the stop command, so the
// run ends as it would at its next pump.
bool HeadlessPlatform::ReadAnswerLine(std::string& line) {
  if (RunPendingStop()) return false;
  if (!std::getline(input_, line)) {
    if (RunPendingStop()) input_.clear();
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace varnel
