// A document: the main input text (the whole content of its .vnl file), the
// template it names in its layout file with what was read from it, its
// windows in the order they were attached, and the state of its program
// runs with the main program context.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/document_window.h"
#include "documents/template_file.h"
#include "script/program_context.h"
#include "script/script_document.h"

namespace varnel {

class DocumentObserver;
class FileSaveSet;
class ProfileFile;
class Workspace;

class Document : public ScriptDocument, public TemplateFields {
 public:
  explicit Document(Workspace& workspace);
  ~Document() override;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  Workspace& GetWorkspace() const { return workspace_; }

  // The document file's path, and the title windows show: its file name.
  const std::string& PathName() const { return pathName_; }
  std::string Title() const;

  // Clears the document and loads mainInput from the file; false when the
  // file cannot be read.
  bool LoadDocumentFile(const std::string& path);
  // Saves under path: the layout file, the per-window files and the
  // document file, all or none of them; false (after a message) when any
  // could not be written.
  bool Save(const std::string& path);
  // Forgets the template, the main context and the main input.
  void DeleteContents();

  // Reads the layout file, loads the template and opens the saved windows.
  void SetUpWindows();

  // ---- windows, in attachment order
  const std::vector<std::unique_ptr<DocumentWindow>>& Windows() const { return windows_; }
  DocumentWindow* MainInputWindow() const;
  // Attaches a window made for this document; null for no window.
  DocumentWindow* AttachWindow(std::unique_ptr<DocumentWindow> window);
  // A new window on template view index, numbered, titled and given the
  // default font; null when it cannot be made.
  DocumentWindow* OpenTextWindow(int index);
  DocumentWindow* OpenGraphicsWindow(int index);
  // The View n command: a new window on view n, of the view's type.
  DocumentWindow* OpenViewWindow(int n);
  // A window on every view of the template that has none, in view order.
  void OpenMissingViews();
  // The Main Input command: brings the main input window to the front, or
  // makes a new one from mainInput.
  DocumentWindow* ShowMainInputWindow();
  // Closing one window: refused (with a message) while a program runs.
  bool CanCloseFrame() const;
  void DetachWindow(DocumentWindow& window);

  // ---- runs
  // Marks one run of the document's programs for its lifetime (counted
  // with every other run of the workspace); at its end the windows are
  // flushed and the executing flag is put back as the scope found it, so
  // that a run nested in another's pump never clears the outer one's.
  class RunScope {
   public:
    explicit RunScope(Document& document);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

   private:
    Document& document_;
    bool wasExecuting_;
  };

  // True while a program of this document runs.
  bool Executing() const { return executing_; }
  // Execute: runs the main program against the main input; chosen while a
  // program of this document runs, offers to stop it.
  void Execute();
  // Compute Expression in every window: refused while a program of the
  // document runs; asks for a program, runs it in context and shows its
  // value. A window without a context yet (null) says notRunYet in the
  // status bar and asks nothing.
  void ComputeExpression(ProgramContext* context, std::string_view notRunYet);
  void ComputeExpressionInMainContext();
  // The report of a run stopped before any of its programs could report
  // the stop itself.
  void TellStopped();
  // Compiles and evaluates text in context as one run, and gives the
  // value's text (no format); nothing, after the report, when the program
  // failed. Compute Expression and varnel-run's programs both come here.
  std::optional<std::string> EvaluateText(ProgramContext& context, std::string_view text);

  // ---- the document's commands and guards
  void ClearAll();
  bool CanClose() const;
  bool CanChangeTemplate() const;
  // Export PDF writes what the windows show once the run is over.
  bool CanExportHandout() const;

  // ---- driving the views from the main program
  bool ExecuteViewPrograms();
  bool RunOnUpdatePrograms();
  bool CallInAllViews(std::string_view name);
  void SetMainInput(std::string_view text);
  void FlushAllViews() override;
  void FlushAllViewsAndTell(std::string_view text);

  // ---- the modified flag: set by what the user changes (an edit, a setup
  // text, SETCONFIG), cleared after opening and by a successful save
  bool Modified() const { return modified_; }
  void SetModified(bool modified);

  std::string mainInput;
  std::unique_ptr<ProgramContext> mainContext;
  std::string layoutFile;

 private:
  void SetExecuting(bool executing);
  // Both flags are told to the workspace's observer as they change.
  DocumentObserver& Observer() const;
  // Returns what it found, for EndRun to put back.
  bool BeginRun();
  void EndRun(bool wasExecuting);
  // EvaluateText's work inside a run the caller has begun.
  std::optional<std::string> EvaluateInRun(ProgramContext& context, std::string_view text);
  // The path, and the folder the template and programs are also found in.
  void SetPathName(const std::string& path);
  bool SaveLayout(FileSaveSet& save);
  // Restores window k; the files it could not read go into the report.
  void RestoreWindow(DocumentWindow& window, const ProfileFile& layout, int k,
                     RestoreReport& report);
  void TellDefaultTemplate();
  void TellUnreadable(const std::vector<std::string>& unreadable);
  void FlushWindows();
  void ReplaceMainContext();
  void DropMainContext();
  bool ConfirmStop();

  Workspace& workspace_;
  std::string pathName_;
  // The files of this document that were there when it opened but could not
  // be read (its layout file, windows' files): no save replaces or removes
  // them.
  std::vector<std::string> unreadableFiles_;
  std::vector<std::unique_ptr<DocumentWindow>> windows_;
  bool executing_ = false;
  bool modified_ = false;
};

}  // namespace varnel
