// The document's commands that a running program must not pull the
// document away from under: each guard refuses with a message while one of
// the document's programs runs.
#include <string_view>

#include "documents/document.h"
#include "documents/workspace.h"
#include "platform/platform.h"

namespace varnel {

namespace {

bool RefuseWhileExecuting(const Document& document, std::string_view message) {
  if (!document.Executing()) return false;
  document.GetWorkspace().GetPlatform().ShowMessage(message, MessageButtons::Ok, MessageIcon::Stop,
                                                    HELP_NONE);
  return true;
}

}  // namespace

void Document::ClearAll() {
  if (RefuseWhileExecuting(*this,
                           "Do not clear the views while the main template is still executing.")) {
    return;
  }
  for (std::size_t i = 0; i < windows_.size(); ++i) windows_[i]->ClearContents();
}

bool Document::CanClose() const {
  return !RefuseWhileExecuting(
      *this, "Do not close the document while the main template is still executing.");
}

bool Document::CanCloseFrame() const {
  return !RefuseWhileExecuting(
      *this, "Do not close any windows while the main template is still executing.");
}

bool Document::CanChangeTemplate() const {
  return !RefuseWhileExecuting(
      *this, "Do not change the template while the main template is still executing.");
}

bool Document::CanExportHandout() const {
  return !RefuseWhileExecuting(
      *this, "Do not export the document while the main template is still executing.");
}

}  // namespace varnel
