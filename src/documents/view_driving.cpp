// The main program drives the views: it runs every view's program, every
// on-update program, or one PROGRAM variable in every view, and brings the
// views up to date. The first view whose program fails ends the walk; its
// state then stops the main program too.
#include <string>

#include "documents/document.h"
#include "platform/platform.h"

namespace varnel {

namespace {

// By index: a command chosen inside a program's pump may open windows.
template <typename Step>
bool EveryWindow(const std::vector<std::unique_ptr<DocumentWindow>>& windows, Step step) {
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (!step(*windows[i])) return false;
  }
  return true;
}

}  // namespace

bool Document::ExecuteViewPrograms() {
  return EveryWindow(windows_, [](DocumentWindow& window) { return window.RunViewProgram(); });
}

bool Document::RunOnUpdatePrograms() {
  return EveryWindow(windows_, [](DocumentWindow& window) { return window.RunOnUpdate(); });
}

bool Document::CallInAllViews(std::string_view name) {
  return EveryWindow(windows_,
                     [name](DocumentWindow& window) { return window.CallViewFunction(name); });
}

void Document::SetMainInput(std::string_view text) {
  mainInput = std::string(text);
  if (DocumentWindow* window = MainInputWindow()) window->SetWindowText(mainInput);
  SetModified(true);
}

void Document::FlushAllViews() {
  FlushWindows();
  GetPlatform().PumpMessages();
}

void Document::FlushAllViewsAndTell(std::string_view text) {
  FlushAllViews();
  GetPlatform().ShowMessage(text, MessageButtons::Ok, MessageIcon::None, HELP_SEND_MESSAGE);
}

}  // namespace varnel
