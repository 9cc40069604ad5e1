// What text views and graphics views share: a window of a document on one
// template view, with its setup text, its own program context under the
// document's main context, and the block ONUPDATE left for UPDATEVIEWS.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "documents/document_window.h"
#include "platform/frame_window.h"
#include "script/error_report.h"
#include "script/program_context.h"
#include "script/script_document.h"
#include "script/value_cell.h"

namespace varnel {

class Document;

class View : public DocumentWindow, public ContextOwner {
 public:
  View(Document& document, std::unique_ptr<FrameWindow> frame);
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  Document& GetDocument() const { return document_; }
  int ViewIndex() const override { return viewIndex_; }
  void SetViewIndex(int viewIndex) override { viewIndex_ = viewIndex; }
  FrameWindow& Frame() override { return *frame_; }

  // The context the view's programs run in; null until its program ran.
  ProgramContext* ViewContext() const { return viewContext_.get(); }
  // The template's title of the view, "" when the template has no such view.
  std::string TitleText() const;

  bool RunOnUpdate() override;
  bool CallViewFunction(std::string_view name) override;
  void DropViewContext() override;
  // ONUPDATE: the view keeps a reference of its own to the block.
  void SetOnUpdate(Handle block);
  Handle OnUpdateProgram() const { return onUpdateProgram_; }

  // The view's commands.
  void Configure();
  void ComputeExpression();
  // Printing and preview are refused while the document's program runs.
  bool CanPrint() const;

  std::string configText;

 protected:
  // The view's program file, found by the program-file search, and its text;
  // "" (after a message) when it cannot be read.
  struct ViewProgram {
    std::string path;
    std::string text;
  };
  ViewProgram ReadViewProgram() const;
  // configText from the window's setup file (.vw<k>), "" when it cannot be
  // read; a missing one is told too, as every output window has one.
  void RestoreConfigText(const WindowFiles& files, RestoreReport& report);
  // A new context under the main context, which has run the view's default
  // program; false when the document has no main context.
  bool ReplaceViewContext();
  // Runs the program's text, or the setup text when it is empty.
  bool RunSourceOrSetupText(const ViewProgram& program);
  void ReleaseOnUpdate();

 private:
  bool RunText(std::string_view text, const ProgramOrigin& origin);
  // What a report of this view's programs names after "In ".
  std::string OfThisView() const;

  Document& document_;
  std::unique_ptr<FrameWindow> frame_;
  int viewIndex_ = -1;
  std::unique_ptr<ProgramContext> viewContext_;
  Handle onUpdateProgram_ = NO_CELL;
};

}  // namespace varnel
