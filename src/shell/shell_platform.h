// The workbench's platform: message boxes and dialogs over Qt Widgets, the
// message pump over the Qt event loop, the help browser, screen fonts and
// bitmaps.
#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <string>

#include "platform/platform.h"

namespace varnel {

class ShellPlatform : public Platform {
 public:
  ShellPlatform(std::string executableDirectory, std::string commandLine);

  // The window dialogs and boxes belong to: the main window.
  void SetDialogParent(QWidget* parent) { parent_ = parent; }
  // Where ShowHelp goes: the help browser, made when first asked for; and
  // what brings it to the front again when a box whose Help opened it closes.
  void SetHelpViewer(std::function<void(std::uint32_t)> show, std::function<void()> bringToFront) {
    showHelp_ = std::move(show);
    bringHelpToFront_ = std::move(bringToFront);
  }

  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                            std::uint32_t helpContext) override;
  bool AskUserInput(std::string_view prompt, std::string& input) override;
  bool EditViewSetup(std::string& text) override;
  void ShowHelp(std::uint32_t helpContext) override;
  // In the status bar of the dialog parent, when that is a main window.
  void ShowStatusText(std::string_view text) override;
  std::optional<std::string> FindFontFamily(std::string_view face) const override;
  std::unique_ptr<BitmapCanvas> MakeBitmap(int width, int height, Rendering rendering) override;
  void PumpMessages() override;
  std::string ExecutableDirectory() const override { return executableDirectory_; }
  std::string CommandLine() const override { return commandLine_; }

 private:
  QPointer<QWidget> parent_;
  std::function<void(std::uint32_t)> showHelp_;
  std::function<void()> bringHelpToFront_;
  std::string executableDirectory_;
  std::string commandLine_;
  std::chrono::steady_clock::time_point lastPump_;
};

}  // namespace varnel
