#include "documents/workspace.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "documents/window_factory.h"
#include "documents/window_files.h"
#include "platform/frame_window.h"
#include "platform/platform.h"

namespace varnel {

namespace {

// Two names of one file are one document.
std::string Canonical(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

// A new empty file; one that cannot be made shows when it is opened.
void CreateEmptyFile(const std::string& path) { const std::ofstream file(path, std::ios::binary); }

void Tell(Platform& platform, const std::string& text, MessageIcon icon) {
  platform.ShowMessage(text, MessageButtons::Ok, icon, HELP_NONE);
}

}  // namespace

Workspace::Workspace(Platform& platform, WindowFactory& factory)
    : platform_(platform), factory_(factory) {}

Workspace::~Workspace() = default;

Document* Workspace::OpenDocumentFile(const std::string& path, Document* active) {
  if (IsTemplatePath(path)) {
    OfferTemplate(path, active);
    return nullptr;
  }
  const std::string canonical = Canonical(path);
  for (const auto& open : documents_) {
    if (!open->PathName().empty() && Canonical(open->PathName()) == canonical) {
      if (!open->Windows().empty()) open->Windows().front()->Frame().Activate();
      return open.get();
    }
  }
  auto document = std::make_unique<Document>(*this);
  if (!document->LoadDocumentFile(path)) {
    Tell(platform_, "Could not open the file " + path + ".", MessageIcon::Stop);
    return nullptr;
  }
  // The first window of a document is its main input window.
  if (document->AttachWindow(factory_.MakeTextWindow(*document)) == nullptr) return nullptr;
  documents_.push_back(std::move(document));
  Document& opened = *documents_.back();
  opened.SetUpWindows();
  return &opened;
}

Document* Workspace::OpenOrCreateDocument(const std::string& path, Document* active) {
  std::error_code error;
  if (!IsTemplatePath(path) && !std::filesystem::exists(path, error)) {
    CreateEmptyFile(path);
    CreateEmptyFile(LayoutPath(path));
    Tell(platform_,
         "You should now use File/Change Template to set up the template to be used with this "
         "document.",
         MessageIcon::None);
  }
  return OpenDocumentFile(path, active);
}

// Opened as a document, a template got Execute and the windows of the
// document of its name, and a save rewrote it with the main input's line
// ends and that document's layout. What the user can do with one is give
// it to a document.
void Workspace::OfferTemplate(const std::string& path, Document* active) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    Tell(platform_, "Could not open the file " + path + ".", MessageIcon::Stop);
    return;
  }
  const std::string name = std::filesystem::path(path).filename().string();
  if (active == nullptr) {
    Tell(platform_,
         name +
             " is a template: it says which views a document has and which programs run in "
             "them. Open a document and choose File/Change Template to use it.",
         MessageIcon::None);
    return;
  }
  if (!active->CanChangeTemplate()) return;
  const std::string question = name + " is a template, not a document.\nDo you want " +
                               active->Title() +
                               " to use it as its template (File/Change Template)?";
  if (platform_.ShowMessage(question, MessageButtons::YesNo, MessageIcon::Question, HELP_NONE) ==
      MessageAnswer::Yes) {
    ChangeTemplate(*active, path);
  }
}

Document& Workspace::NewDocumentWithoutFile() {
  documents_.push_back(std::make_unique<Document>(*this));
  return *documents_.back();
}

void Workspace::CloseDocument(Document& document) {
  for (auto at = documents_.begin(); at != documents_.end(); ++at) {
    if (at->get() == &document) {
      documents_.erase(at);
      return;
    }
  }
}

Document* Workspace::ChangeTemplate(Document& document, const std::string& templatePath) {
  if (!document.CanChangeTemplate()) return &document;
  const std::string question =
      "You are about to change the template used with this document.\n" +
      ReadTemplateDescription(templatePath) +
      "\nIn order to the changes to take effect we now save, close and reopen the document.\n"
      "Note, that if the new template has different input values and/or different views then "
      "you might get error messages when trying to execute.";
  if (platform_.ShowMessage(question, MessageButtons::OkCancel, MessageIcon::None, HELP_NONE) !=
      MessageAnswer::Ok) {
    Tell(platform_, "Template has not been changed.", MessageIcon::None);
    return &document;
  }
  const TemplateFields before = document;
  document.templateFile = templatePath;
  LoadTemplate(document, platform_);
  const std::string path = document.PathName();
  // Reopening after a save that did not succeed would read the old files
  // and lose what the user changed since: the document stays as it was.
  if (!document.Save(path)) {
    static_cast<TemplateFields&>(document) = before;
    Tell(platform_, "Template has not been changed.", MessageIcon::None);
    return &document;
  }
  CloseDocument(document);
  return OpenDocumentFile(path);
}

bool Workspace::CanQuit() const {
  if (runningCount_ == 0) return true;
  Tell(platform_,
       "Do not quit the program while the main template of one of the documents is still "
       "executing.",
       MessageIcon::Stop);
  return false;
}

void Workspace::RunStarted() {
  if (++runningCount_ != 1) return;
  observer_->RunningChanged(true);
  platform_.PumpMessages();
}

void Workspace::RunEnded() { --runningCount_; }

void Workspace::ShowIdleIfNothingRuns() {
  if (runningCount_ != 0) return;
  observer_->RunningChanged(false);
  platform_.PumpMessages();
}

}  // namespace varnel
