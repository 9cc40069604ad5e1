/*
 * Runs a view's programs in a context of its own under the document's main context. A run first
 * makes that context with ReplaceViewContext and then executes the source or the setup text;
 * RunOnUpdate and CallViewFunction later evaluate blocks in the same context and do nothing while
 * there is none. Cell references are counted by hand: results are released here, and NO_CELL as a
 * result means failure.
 */
#include "views/view.h"

#include "documents/document.h"
#include "platform/file_search.h"
#include "platform/platform.h"
#include "script/cell_pool.h"
#include "script/evaluator.h"
#include "script/run_program.h"
#include "script/state_codes.h"

namespace varnel {

View::View(Document& document, std::unique_ptr<FrameWindow> frame)
    : document_(document), frame_(std::move(frame)) {}

// The context would go with its smart pointer, but the reference to the on-update block has to be
// given back explicitly.
View::~View() { DropViewContext(); }

std::string View::TitleText() const {
  // Catches -1, the index before one is set, as well as indexes past the template's views.
  if (viewIndex_ < 0 || static_cast<std::size_t>(viewIndex_) >= document_.viewDescriptors.size()) {
    return {};
  }
  return document_.viewDescriptors[viewIndex_].title;
}

void View::ReleaseOnUpdate() {
  // The field is cleared first, so that nothing reached through Release finds a handle being given
  // up.
  const Handle old = onUpdateProgram_;
  onUpdateProgram_ = NO_CELL;
  if (old != NO_CELL) Release(old);
}

void View::DropViewContext() {
  ReleaseOnUpdate();
  viewContext_.reset();
}

void View::SetOnUpdate(Handle block) {
  if (IsMainInput()) return;
  // Taken before the old reference is dropped: if the same block is set again, the view's
  // reference may be the last one keeping it alive.
  AddRef(block);
  ReleaseOnUpdate();
  onUpdateProgram_ = block;
}

std::string View::ReadViewProgram() const {
  Platform& platform = document_.GetPlatform();
  return ReadTextFile(ViewProgramPath(document_, viewIndex_, platform), 0, platform);
}

void View::RestoreConfigText(const WindowFiles& files, RestoreReport& report) {
  const FileRead setup = ReadRegularFile(files.configFile, TEXT_FILE_LIMIT);
  report.Note(files.configFile, setup.outcome, true);
  configText = PieceText(setup.bytes);
}

bool View::ReplaceViewContext() {
  // The old context goes even when no new one can be made, so after false viewContext_ is null.
  viewContext_.reset();
  if (document_.mainContext == nullptr) return false;
  viewContext_ = CreateContext(document_.mainContext.get(), *this, document_);
  return true;
}

bool View::RunText(std::string_view text) {
  // Needs a context: call this only after ReplaceViewContext has returned true.
  const Handle result = RunProgramText(*viewContext_, text);
  if (result == NO_CELL) return false;
  Release(result);
  return true;
}

bool View::RunSourceOrSetupText(const std::string& source) {
  // Stopped while the new context ran its default program.
  if (document_.state == STATE_USER_STOPPED) return false;
  if (source.empty()) {
    // The outcome of the setup text is not passed on; with an empty source the run counts as
    // successful.
    RunText(configText);
    return true;
  }
  return RunText(source);
}

// Blocks are run under a reference of their own: the block may replace
// itself through ONUPDATE while it runs.
bool View::RunOnUpdate() {
  if (onUpdateProgram_ == NO_CELL || viewContext_ == nullptr) return true;
  const Handle block = onUpdateProgram_;
  AddRef(block);
  const Handle result = Evaluate(block, *viewContext_);
  Release(block);
  if (result != NO_CELL) {
    Release(result);
    return true;
  }
  ReportFailure(*viewContext_);
  // A failing on-update program is dropped.
  ReleaseOnUpdate();
  return false;
}

bool View::CallViewFunction(std::string_view name) {
  if (IsMainInput() || viewContext_ == nullptr) return true;
  const int variable = viewContext_->FindVariable(name);
  // A view need not define the function: a missing variable, or below a value that is no program,
  // counts as success.
  if (variable < 0) return true;
  const Handle block = viewContext_->variableValues[variable];
  if (CellOf(block).type != TYPE_PROGRAM) return true;
  // The running program may assign to this very variable; the extra reference keeps the block
  // alive until it ends.
  AddRef(block);
  const Handle result = Evaluate(block, *viewContext_);
  Release(block);
  if (result == NO_CELL) {
    ReportFailure(*viewContext_);
    return false;
  }
  Release(result);
  return true;
}

void View::Configure() {
  Platform& platform = document_.GetPlatform();
  if (IsMainInput()) {
    platform.ShowMessage("The main input view does not need setting up.", MessageButtons::Ok,
                         MessageIcon::None, HELP_NONE);
    return;
  }
  // Edited as a copy, so that cancelling leaves the setup text and the modified mark alone.
  std::string text = configText;
  if (!platform.EditViewSetup(text)) return;
  configText = std::move(text);
  document_.SetModified(true);
}

void View::ComputeExpression() {
  if (IsMainInput()) {
    document_.ComputeExpressionInMainContext();
    return;
  }
  document_.ComputeExpression(
      viewContext_.get(),
      "This view's program has not run yet: the main program runs it with EXECVIEWTEMPLATES.");
}

bool View::CanPrint() const {
  if (!document_.Executing()) return true;
  document_.GetPlatform().ShowMessage("Do not use printing while a program is still executing.",
                                      MessageButtons::Ok, MessageIcon::Stop, HELP_NONE);
  return false;
}

}  // namespace varnel
