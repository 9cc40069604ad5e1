// The open documents of the process, the window factory they open windows
// through, and the count of program runs in progress over all of them,
// which the toolbar's signal and the quit guard follow.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "documents/document.h"
#include "documents/document_observer.h"

namespace varnel {

class Platform;
class WindowFactory;

class Workspace {
 public:
  Workspace(Platform& platform, WindowFactory& factory);
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  Platform& GetPlatform() const { return platform_; }
  WindowFactory& Factory() const { return factory_; }
  const std::vector<std::unique_ptr<Document>>& Documents() const { return documents_; }

  // The open document of that path, or the document opened from its files
  // with its main input window and the windows its layout file records;
  // null (after a message) when the document file cannot be read. A
  // template opens no document: it is offered to active, the document the
  // user works in, as its new template, or explained when there is none;
  // null then.
  Document* OpenDocumentFile(const std::string& path, Document* active = nullptr);
  // Open and New with a chosen name: a name of no file makes an empty
  // document file and layout file first.
  Document* OpenOrCreateDocument(const std::string& path, Document* active = nullptr);
  // A document of no file and no template, for running one program.
  Document& NewDocumentWithoutFile();
  void CloseDocument(Document& document);
  // Change Template: saves the document with the new template, closes it
  // and opens it again; the document that results (the same one when the
  // change was refused or cancelled, or the save did not succeed).
  Document* ChangeTemplate(Document& document, const std::string& templatePath);
  // Exit and closing the main window: refused while any program runs.
  bool CanQuit() const;

  int RunningCount() const { return runningCount_; }
  void RunStarted();
  void RunEnded();
  void ShowIdleIfNothingRuns();

  // Who is told of the documents' changes; null for no one. The observer
  // outlives the workspace or is taken away first.
  void SetObserver(DocumentObserver* observer) { observer_ = observer ? observer : &quiet_; }
  DocumentObserver& Observer() const { return *observer_; }

 private:
  void OfferTemplate(const std::string& path, Document* active);

  Platform& platform_;
  WindowFactory& factory_;
  std::vector<std::unique_ptr<Document>> documents_;
  int runningCount_ = 0;
  DocumentObserver quiet_;
  DocumentObserver* observer_ = &quiet_;
};

}  // namespace varnel
