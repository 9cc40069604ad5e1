// The document's life and its windows: loading the document file, clearing,
// attaching windows and opening new ones on template views.
#include "documents/document.h"

#include <algorithm>

#include "documents/document_observer.h"
#include "documents/window_factory.h"
#include "documents/window_files.h"
#include "documents/workspace.h"
#include "platform/file_search.h"
#include "platform/frame_window.h"
#include "platform/platform.h"

namespace varnel {

Document::Document(Workspace& workspace)
    : ScriptDocument(workspace.GetPlatform()), workspace_(workspace) {}

Document::~Document() {
  // Views hold contexts whose parent is the main context: they go first.
  windows_.clear();
  // Reset in the destructor's body, while the document that the context was created with is still
  // whole.
  mainContext.reset();
}

std::string Document::Title() const {
  // Either separator counts, so "docs/a.vnl" gives "a.vnl"; a path without one is the title as it
  // stands.
  const std::size_t separator = pathName_.find_last_of("\\/");
  return separator == std::string::npos ? pathName_ : pathName_.substr(separator + 1);
}

void Document::SetPathName(const std::string& path) {
  const bool renamed = path != pathName_;
  pathName_ = path;
  const std::size_t separator = path.find_last_of("\\/");
  // The folder keeps its trailing separator ("docs/a.vnl" gives "docs/") and is empty for a bare
  // file name. It is set before the notice, so an observer finds path and folder in step.
  documentFolder = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
  if (renamed) Observer().TitleChanged(*this);
}

DocumentObserver& Document::Observer() const { return workspace_.Observer(); }

void Document::SetModified(bool modified) {
  if (modified == modified_) return;
  modified_ = modified;
  Observer().ModifiedChanged(*this);
}

void Document::SetExecuting(bool executing) {
  // A run nested in another sets true over true and later puts true back, so observers hear
  // nothing of it.
  if (executing == executing_) return;
  executing_ = executing;
  Observer().ExecutingChanged(*this);
}

bool Document::LoadDocumentFile(const std::string& path) {
  // Clearing comes before the read: when the read fails, the document stays empty but keeps its
  // former path.
  DeleteContents();
  std::optional<std::string> text =
      TryReadTextFile(path, READ_QUIETLY, GetPlatform(), TEXT_FILE_LIMIT);
  if (!text) return false;
  mainInput = std::move(*text);
  SetPathName(path);
  SetModified(false);
  return true;
}

void Document::DeleteContents() {
  mainProgramFile.clear();
  templateFile = "DEFAULT.TML";
  templateFolder.clear();
  viewDescriptors.clear();
  DropMainContext();
  mainInput.clear();
  // With no views counted, OpenViewWindow refuses every index. Windows already attached stay open.
  viewCount = 0;
  SetExecuting(false);
  SetModified(false);
}

// Destroying the main context leaves every view context without its parent,
// so the views forget theirs first.
void Document::DropMainContext() {
  for (const auto& window : windows_) window->DropViewContext();
  mainContext.reset();
}

void Document::ReplaceMainContext() {
  DropMainContext();
  // mainContext is null until CreateContext returns, and Execute also allows for null afterwards.
  mainContext = CreateContext(nullptr, *this, *this);
}

DocumentWindow* Document::MainInputWindow() const {
  for (const auto& window : windows_) {
    if (window->IsMainInput()) return window.get();
  }
  return nullptr;
}

DocumentWindow* Document::AttachWindow(std::unique_ptr<DocumentWindow> window) {
  // A refused window is destroyed on return, since this function owns it.
  if (window == nullptr || windows_.size() >= static_cast<std::size_t>(MAX_WINDOWS)) {
    return nullptr;
  }
  windows_.push_back(std::move(window));
  Observer().WindowsChanged(*this);
  return windows_.back().get();
}

DocumentWindow* Document::OpenTextWindow(int index) {
  DocumentWindow* window = AttachWindow(workspace_.Factory().MakeTextWindow(*this));
  if (window == nullptr) return nullptr;
  // The index comes before the title, which is taken from the view. WindowsChanged has already
  // gone out by now.
  window->SetViewIndex(index);
  window->UpdateViewTitle();
  window->SetDefaultFont();
  return window;
}

DocumentWindow* Document::OpenGraphicsWindow(int index) {
  DocumentWindow* window = AttachWindow(workspace_.Factory().MakeGraphicsWindow(*this));
  if (window == nullptr) return nullptr;
  window->SetViewIndex(index);
  window->UpdateViewTitle();
  return window;
}

DocumentWindow* Document::OpenViewWindow(int n) {
  // The count and the descriptors may disagree: with viewCount 3 and two descriptors, n = 2 is
  // refused.
  if (n < 0 || n >= viewCount || static_cast<std::size_t>(n) >= viewDescriptors.size()) {
    return nullptr;
  }
  return viewDescriptors[n].IsGraphics() ? OpenGraphicsWindow(n) : OpenTextWindow(n);
}

void Document::OpenMissingViews() {
  // A negative viewCount is raised to 0 before the cast, which would otherwise turn it into a huge
  // size.
  const std::size_t views =
      std::min(viewDescriptors.size(), static_cast<std::size_t>(std::max<int>(viewCount, 0)));
  std::vector<bool> shown(views, false);
  for (const auto& window : windows_) {
    const int index = window->ViewIndex();
    // The main input window (9999) and unnumbered windows (-1) fall outside the range and mark no
    // view.
    if (index >= 0 && static_cast<std::size_t>(index) < views) shown[index] = true;
  }
  // Opening waits until the scan is over, because attaching a window grows windows_ and would
  // invalidate the loop above.
  for (std::size_t view = 0; view < views; ++view) {
    if (!shown[view]) OpenViewWindow(static_cast<int>(view));
  }
}

DocumentWindow* Document::ShowMainInputWindow() {
  // An open window keeps its text, which may be newer than mainInput; Execute copies it back.
  if (DocumentWindow* window = MainInputWindow()) {
    window->Frame().Activate();
    return window;
  }
  DocumentWindow* window = OpenTextWindow(MAIN_INPUT_VIEW);
  if (window != nullptr) window->SetWindowText(mainInput);
  return window;
}

void Document::DetachWindow(DocumentWindow& window) {
  for (auto at = windows_.begin(); at != windows_.end(); ++at) {
    if (at->get() == &window) {
      // Erasing destroys the window, so the caller's reference is dead from here on, and the loop
      // must not go on with its iterator.
      windows_.erase(at);
      Observer().WindowsChanged(*this);
      return;
    }
  }
}

}  // namespace varnel
