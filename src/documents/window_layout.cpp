// The layout file: saving records every window of the document with its
// placement and view, beside the per-window files; opening loads the
// template it names and makes the windows again, highest number first.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "documents/document.h"
#include "documents/window_files.h"
#include "platform/file_save.h"
#include "platform/frame_window.h"
#include "platform/platform.h"
#include "platform/profile_file.h"

namespace varnel {

namespace {

constexpr const char* DESCRIPTION = "Description";
// Saving records the template's full path, which on this system may be far
// longer than the 127 characters templates were once read with.
constexpr std::size_t PATH_BUFFER = 4096;

int ReadInteger(const ProfileFile& layout, const std::string& section, const char* key) {
  return ProfileInteger(layout.GetString(section, key, "", 10));
}

}  // namespace

// A save that fails leaves the document under its old name: the next Save
// goes where the document's files still are.
bool Document::Save(const std::string& path) {
  const std::string oldPath = pathName_;
  const std::string oldLayout = layoutFile;
  SetPathName(path);
  FileSaveSet save;
  save.SetStopCheck([this] { return GetPlatform().StopRequested(); });
  SaveLayout(save);
  save.Stage(pathName_, mainInput);
  if (!save.Commit()) {
    SetPathName(oldPath);
    layoutFile = oldLayout;
    const std::string text = save.Stopped()
                                 ? "The save was stopped; no file of the document was changed."
                                 : "Could not save the file " + save.FailedPath() + ".";
    GetPlatform().ShowMessage(text, MessageButtons::Ok, MessageIcon::Stop, HELP_NONE);
    return false;
  }
  SetModified(false);
  for (const auto& window : windows_) window->UpdateViewTitle();
  return true;
}

// Keys go in the order the layout file has always had them: per window its
// placement, then its view; then the count and the template. Sections of an
// earlier save with higher numbers stay; the count says what is valid.
void Document::SaveLayout(FileSaveSet& save) {
  layoutFile = LayoutPath(pathName_);
  ProfileFile layout = ProfileFile::Load(layoutFile);
  int k = 0;
  for (const auto& window : windows_) {
    const WindowFiles files = FilesOfWindow(layoutFile, k);
    layout.SetString(files.section, "WindowPlacement",
                     FormatPlacement(window->Frame().Placement()));
    layout.SetString(files.section, "WindowType", std::to_string(window->ViewIndex()));
    window->SaveLayoutKeys(layout, files.section);
    window->SaveFiles(files, save);
    if (window->IsMainInput()) mainInput = window->WindowText();
    ++k;
  }
  layout.SetString(DESCRIPTION, "NoOfWindows", std::to_string(k));
  layout.SetString(DESCRIPTION, "TemplateFile", templateFile);
  save.Stage(layoutFile, layout.Bytes());
}

void Document::SetUpWindows() {
  layoutFile = LayoutPath(pathName_);
  DocumentWindow* first = windows_.empty() ? nullptr : windows_.front().get();
  if (first != nullptr) {
    first->SetViewIndex(MAIN_INPUT_VIEW);
    first->UpdateViewTitle();
    first->SetDefaultFont();
    first->SetWindowText(mainInput);
  }
  GetPlatform().PumpMessages();

  std::error_code error;
  if (std::filesystem::is_regular_file(layoutFile, error)) {
    const ProfileFile layout = ProfileFile::Load(layoutFile);
    // A document has at most MAX_WINDOWS windows: a larger count is a
    // damaged file, not a reason to make millions of windows.
    const int count = std::clamp(ReadInteger(layout, DESCRIPTION, "NoOfWindows"), 0, MAX_WINDOWS);
    templateFile = layout.GetString(DESCRIPTION, "TemplateFile", "DEFAULT.TML", PATH_BUFFER);
    if (LoadTemplate(*this, GetPlatform()) == TemplateFound::Default) TellDefaultTemplate();
    std::vector<std::string> unreadable;
    for (int k = count - 1; k >= 0; --k) {
      const int type = ReadInteger(layout, FilesOfWindow(layoutFile, k).section, "WindowType");
      DocumentWindow* window = nullptr;
      if (type >= 0 && type < viewCount) {
        window = OpenViewWindow(type);
      } else if (type == MAIN_INPUT_VIEW) {
        window = first;
      }
      if (window != nullptr) RestoreWindow(*window, layout, k, unreadable);
    }
    TellUnreadable(unreadable);
  }
  SetModified(false);
}

// The document's views now come from another template than the one it
// names; the user should know before wondering at them, or saving.
void Document::TellDefaultTemplate() {
  GetPlatform().ShowMessage("Could not find the template " + templateFile +
                                ".\nThe document opens with DEFAULT.TML in its place, and still "
                                "names its own template when it is saved.",
                            MessageButtons::Ok, MessageIcon::Stop, HELP_NONE);
}

// One box for them all: a damaged layout may claim hundreds of windows,
// and a box for each would keep the user from the program. Windows are
// restored from the highest number down, so the last one missing is the
// first in the layout.
void Document::TellUnreadable(const std::vector<std::string>& unreadable) {
  if (unreadable.empty()) return;
  std::string text = "Could not open the file " + unreadable.back() + ".";
  if (const std::size_t more = unreadable.size() - 1; more > 0) {
    text += "\n" + std::to_string(more) + (more == 1 ? " more file" : " more files") +
            " of this document could not be opened either.";
  }
  GetPlatform().ShowMessage(text, MessageButtons::Ok, MessageIcon::Stop, HELP_NONE);
}

void Document::RestoreWindow(DocumentWindow& window, const ProfileFile& layout, int k,
                             std::vector<std::string>& unreadable) {
  const WindowFiles files = FilesOfWindow(layoutFile, k);
  const std::string placement = layout.GetString(files.section, "WindowPlacement", "", 200);
  if (!placement.empty()) {
    if (const std::optional<WindowPlacement> parsed = ParsePlacement(placement)) {
      window.Frame().SetPlacement(*parsed);
    }
  }
  window.UpdateViewTitle();
  if (!window.RestoreFiles(files)) unreadable.push_back(files.configFile);
  window.RestoreLayoutKeys(layout, files.section);
}

}  // namespace varnel
