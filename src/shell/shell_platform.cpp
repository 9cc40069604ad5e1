#include "shell/shell_platform.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include "shell/program_text.h"
#include "shell/screen_devices.h"
#include "shell/user_input_dialog.h"
#include "shell/view_setup_dialog.h"

namespace varnel {

namespace {

// A running program pumps every few thousand steps; the window is kept
// alive at this rate at most, so that a tight loop does not spend its time
// in the event loop.
constexpr auto PUMP_INTERVAL = std::chrono::milliseconds(10);
// Long enough to be read; a command's prompt covers it earlier when the
// pointer moves over the menus.
constexpr int STATUS_TEXT_MS = 10000;

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::Ok:
      break;
  }
  return QMessageBox::Ok;
}

MessageAnswer AnswerOf(QMessageBox::StandardButton button, MessageButtons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      // A box closed without a choice answers as its negative button.
      return buttons == MessageButtons::YesNo ? MessageAnswer::No
             : buttons == MessageButtons::Ok  ? MessageAnswer::Ok
                                              : MessageAnswer::Cancel;
  }
}

}  // namespace

ShellPlatform::ShellPlatform(std::string executableDirectory, std::string commandLine)
    : executableDirectory_(std::move(executableDirectory)),
      commandLine_(std::move(commandLine)),
      lastPump_(std::chrono::steady_clock::now()) {}

MessageAnswer ShellPlatform::ShowMessage(std::string_view text, MessageButtons buttons,
                                         MessageIcon icon, std::uint32_t helpContext) {
  QMessageBox box(IconOf(icon), QApplication::applicationDisplayName(), ProgramTextToWidget(text),
                  ButtonsOf(buttons), parent_);
  // A program's message is its own text, never markup.
  box.setTextFormat(Qt::PlainText);
  // A box with a help context offers its page; reading it leaves the box
  // open. The box is modal to the main window only, so that the help
  // window, a window of its own, can be used beside it. The button takes no
  // focus, so that Enter back in the box is OK.
  bool helpShown = false;
  if (helpContext != HELP_NONE && showHelp_) {
    if (parent_ != nullptr) box.setWindowModality(Qt::WindowModal);
    QPushButton* help = box.addButton(QMessageBox::Help);
    help->setText(QStringLiteral("&Help"));
    help->setFocusPolicy(Qt::NoFocus);
    help->disconnect();
    QObject::connect(help, &QPushButton::clicked, [this, helpContext, &helpShown] {
      helpShown = true;
      ShowHelp(helpContext);
    });
  }
  box.exec();
  // The window manager gives the focus back to the main window as the box
  // goes; the page the user asked for stays in front of it.
  if (helpShown && bringHelpToFront_) bringHelpToFront_();
  auto* clicked = box.clickedButton();
  const auto button = clicked == nullptr ? QMessageBox::NoButton : box.standardButton(clicked);
  return AnswerOf(button, buttons);
}

bool ShellPlatform::AskUserInput(std::string_view prompt, std::string& input) {
  return UserInputDialog::Ask(parent_, prompt, input);
}

bool ShellPlatform::EditViewSetup(std::string& text) {
  return ViewSetupDialog::Edit(parent_, text);
}

void ShellPlatform::ShowHelp(std::uint32_t helpContext) {
  if (showHelp_) showHelp_(helpContext);
}

void ShellPlatform::ShowStatusText(std::string_view text) {
  if (auto* window = qobject_cast<QMainWindow*>(parent_.data())) {
    window->statusBar()->showMessage(Latin1ToWidget(text), STATUS_TEXT_MS);
  }
}

std::optional<std::string> ShellPlatform::FindFontFamily(std::string_view face) const {
  return FindInstalledFontFamily(face);
}

std::unique_ptr<BitmapCanvas> ShellPlatform::MakeBitmap(int width, int height,
                                                        Rendering rendering) {
  return MakeScreenBitmap(width, height, rendering);
}

void ShellPlatform::PumpMessages() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastPump_ < PUMP_INTERVAL) return;
  lastPump_ = now;
  QApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace varnel
