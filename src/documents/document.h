// A document: the main input text (the whole content of its .vnl file), the
// template it names in its layout file with what was read from it, its
// windows in the order they were attached, and the state of its program
// runs with the main program context.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "documents/document_window.h"
#include "documents/template_file.h"
#include "script/program_context.h"
#include "script/script_document.h"

namespace varnel {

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
  // Execute: runs the main program against the main input; chosen while a
  // program of this document runs, offers to stop it.
  void Execute();
  // Asks for a program, runs it in context and shows its value.
  void ComputeExpression(ProgramContext& context);
  void ComputeExpressionInMainContext();
  void BeginRun();
  void EndRun();

  // ---- the document's commands and guards
  void ClearAll();
  bool CanClose() const;
  bool CanChangeTemplate() const;

  // ---- driving the views from the main program
  bool ExecuteViewPrograms();
  bool RunOnUpdatePrograms();
  bool CallInAllViews(std::string_view name);
  void SetMainInput(std::string_view text);
  void FlushAllViews() override;
  void FlushAllViewsAndTell(std::string_view text);

  std::string mainInput;
  std::unique_ptr<ProgramContext> mainContext;
  bool executing = false;
  std::string layoutFile;
  bool modified = false;

 private:
  // The path, and the folder the template and programs are also found in.
  void SetPathName(const std::string& path);
  void SaveLayout(FileSaveSet& save);
  // Restores window k; a setup file it could not read joins unreadable.
  void RestoreWindow(DocumentWindow& window, const ProfileFile& layout, int k,
                     std::vector<std::string>& unreadable);
  void TellDefaultTemplate();
  void TellUnreadable(const std::vector<std::string>& unreadable);
  void FlushWindows();
  void ReplaceMainContext();
  void DropMainContext();
  bool ConfirmStop();

  Workspace& workspace_;
  std::string pathName_;
  std::vector<std::unique_ptr<DocumentWindow>> windows_;
};

}  // namespace varnel
