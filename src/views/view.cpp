/*
 * Runs a view's programs in a context of its own and looks after the one on-update block the view
 * may hold. A run replaces the context, then evaluates the program file's text or, when that is
 * empty, the setup text. Later calls evaluate the on-update block or a named function in that same
 * context, and do nothing while there is none. Block handles are counted by hand, so each path
 * that takes a reference or gets a result also releases it.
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

// The block handle is a plain value that no member destructor releases, so its reference is given
// back here.
View::~View() { DropViewContext(); }

std::string View::TitleText() const {
  // With two descriptors, indexes 0 and 1 have titles; 2, the initial -1 and the main input's 9999
  // give "".
  if (viewIndex_ < 0 || static_cast<std::size_t>(viewIndex_) >= document_.viewDescriptors.size()) {
    return {};
  }
  return document_.viewDescriptors[viewIndex_].title;
}

void View::ReleaseOnUpdate() {
  const Handle old = onUpdateProgram_;
  // Cleared before the release, so the member never names a block whose reference is already given
  // up.
  onUpdateProgram_ = NO_CELL;
  if (old != NO_CELL) Release(old);
}

void View::DropViewContext() {
  ReleaseOnUpdate();
  viewContext_.reset();
}

void View::SetOnUpdate(Handle block) {
  if (IsMainInput()) return;
  // Taken before the old reference goes: when block is the one already held, releasing first could
  // free it.
  AddRef(block);
  ReleaseOnUpdate();
  onUpdateProgram_ = block;
}

View::ViewProgram View::ReadViewProgram() const {
  Platform& platform = document_.GetPlatform();
  ViewProgram program{ViewProgramPath(document_, viewIndex_, platform), ""};
  program.text = ReadTextFile(program.path, 0, platform);
  return program;
}

void View::RestoreConfigText(const WindowFiles& files, RestoreReport& report) {
  const FileRead setup = ReadRegularFile(files.configFile, TEXT_FILE_LIMIT);
  report.Note(files.configFile, setup.outcome, true);
  configText = PieceText(setup.bytes);
}

bool View::ReplaceViewContext() {
  // The old context goes first, so without a main context the view is left with none.
  viewContext_.reset();
  if (document_.mainContext == nullptr) return false;
  viewContext_ = CreateContext(document_.mainContext.get(), *this, document_);
  return true;
}

std::string View::OfThisView() const {
  const std::string title = TitleText();
  return title.empty() ? "of an untitled view" : "of " + title;
}

// Needs a context: viewContext_ is dereferenced unchecked, so ReplaceViewContext must have
// succeeded before.
bool View::RunText(std::string_view text, const ProgramOrigin& origin) {
  const Handle result = RunProgramText(*viewContext_, text, &origin);
  if (result == NO_CELL) return false;
  Release(result);
  return true;
}

bool View::RunSourceOrSetupText(const ViewProgram& program) {
  // Stopped while the new context ran its default program.
  if (document_.state == STATE_USER_STOPPED) return false;
  if (program.text.empty()) {
    // A failure in the setup text does not count as a failed run, unlike one in the program file
    // below.
    RunText(configText, ProgramOrigin{"the setup text " + OfThisView()});
    return true;
  }
  return RunText(program.text, ProgramFileOrigin(program.path));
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
  const ProgramOrigin origin{"the on-update program " + OfThisView()};
  ReportFailure(*viewContext_, &origin);
  // A failing on-update program is dropped.
  ReleaseOnUpdate();
  return false;
}

// False means only that the function ran and failed; a missing context, an unknown name or a
// variable that holds no program counts as success.
bool View::CallViewFunction(std::string_view name) {
  if (IsMainInput() || viewContext_ == nullptr) return true;
  const int variable = viewContext_->FindVariable(name);
  if (variable < 0) return true;
  const Handle block = viewContext_->variableValues[variable];
  if (CellOf(block).type != TYPE_PROGRAM) return true;
  // Keeps the block alive should it assign to its own variable while running.
  AddRef(block);
  const Handle result = Evaluate(block, *viewContext_);
  Release(block);
  if (result == NO_CELL) {
    const ProgramOrigin origin{"the function " + std::string(name) + " " + OfThisView()};
    ReportFailure(*viewContext_, &origin);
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
  // The dialog edits a copy, so a cancelled one leaves configText and the modified flag alone.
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
