// The layout file: saving records every window of the document with its
// placement and view, beside the per-window files; opening loads the
// template it names and makes the windows again, highest number first.
#include <algorithm>
#include <string>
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

// The layout must give back the template's path as it stands. A path the
// reader would cut at PATH_BUFFER, trim or end at a line end names another
// file: the document would reopen with DEFAULT.TML, and the next save would
// drop the windows of its own template's views.
bool CanStoreTemplatePath(const std::string& path) {
  return path.size() < PATH_BUFFER && ProfileFile::CanStore(path);
}

// Why a save's files could not be replaced.
std::string SaveFailure(const FileSaveSet& save) {
  if (save.Stopped()) return "The save was stopped; no file of the document was changed.";
  if (save.Refused()) {
    return "The document was not saved: the file " + save.FailedPath() +
           " could not be read when the document was opened, and a save does not replace or "
           "remove a file it could not read.";
  }
  return "Could not save the file " + save.FailedPath() + ".";
}

}  // namespace

// A save that fails leaves the document under its old name: the next Save
// goes where the document's files still are.
bool Document::Save(const std::string& path) {
  const std::string oldPath = pathName_;
  const std::string oldLayout = layoutFile;
  SetPathName(path);
  FileSaveSet save;
  for (const std::string& unreadable : unreadableFiles_) save.Protect(unreadable);
  save.SetStopCheck([this] { return GetPlatform().StopRequested(); });
  std::string failure;
  if (!SaveLayout(save)) {
    failure = "Could not save the file " + pathName_ +
              ": the path of its template cannot be stored in a layout file, which holds no "
              "line breaks, no blanks at either end and at most " +
              std::to_string(PATH_BUFFER - 1) + " characters.";
  } else {
    save.Stage(pathName_, mainInput);
    if (!save.Commit()) failure = SaveFailure(save);
  }
  if (!failure.empty()) {
    SetPathName(oldPath);
    layoutFile = oldLayout;
    GetPlatform().ShowMessage(failure, MessageButtons::Ok, MessageIcon::Stop, HELP_NONE);
    return false;
  }
  SetModified(false);
  for (const auto& window : windows_) window->UpdateViewTitle();
  return true;
}

// Keys go in the order the layout file has always had them: per window its
// placement, then its view; then the count and the template. Sections of an
// earlier save with higher numbers stay; the count says what is valid.
// Nothing is staged when the template's path cannot be stored.
bool Document::SaveLayout(FileSaveSet& save) {
  layoutFile = LayoutPath(pathName_);
  if (!CanStoreTemplatePath(templateFile)) return false;
  ProfileFile layout = ProfileFile::Load(layoutFile);
  // Its sections of windows no longer open would be lost with it.
  if (layout.Unreadable()) save.Protect(layoutFile);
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
  return true;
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

  unreadableFiles_.clear();
  const ProfileFile layout = ProfileFile::Load(layoutFile);
  if (layout.Unreadable()) {
    // Opened as if it were missing, the document keeps its main input; the
    // layout it could not read stays as it is.
    unreadableFiles_.push_back(layoutFile);
    TellUnreadable({layoutFile});
  }
  if (layout.Exists()) {
    // A document has at most MAX_WINDOWS windows: a larger count is a
    // damaged file, not a reason to make millions of windows.
    const int count = std::clamp(ReadInteger(layout, DESCRIPTION, "NoOfWindows"), 0, MAX_WINDOWS);
    templateFile = layout.GetString(DESCRIPTION, "TemplateFile", "DEFAULT.TML", PATH_BUFFER);
    const TemplateFound found = LoadTemplate(*this, GetPlatform());
    if (found == TemplateFound::Default) TellDefaultTemplate();
    if (found == TemplateFound::Unreadable) TellUnreadable({templateFile});
    RestoreReport report;
    for (int k = count - 1; k >= 0; --k) {
      const int type = ReadInteger(layout, FilesOfWindow(layoutFile, k).section, "WindowType");
      DocumentWindow* window = nullptr;
      if (type >= 0 && type < viewCount) {
        window = OpenViewWindow(type);
      } else if (type == MAIN_INPUT_VIEW) {
        window = first;
      }
      if (window != nullptr) RestoreWindow(*window, layout, k, report);
    }
    unreadableFiles_ = std::move(report.unreadable);
    TellUnreadable(report.notOpened);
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

// A save that would replace or remove a file the document could not read
// says so, rather than that the file could not be written.
void Document::RestoreWindow(DocumentWindow& window, const ProfileFile& layout, int k,
                             RestoreReport& report) {
  const WindowFiles files = FilesOfWindow(layoutFile, k);
  const std::string placement = layout.GetString(files.section, "WindowPlacement", "", 200);
  if (!placement.empty()) {
    if (const std::optional<WindowPlacement> parsed = ParsePlacement(placement)) {
      window.Frame().SetPlacement(*parsed);
    }
  }
  window.UpdateViewTitle();
  window.RestoreFiles(files, report);
  window.RestoreLayoutKeys(layout, files.section);
}

}  // namespace varnel
