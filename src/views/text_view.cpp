#include "views/text_view.h"

#include "documents/document.h"
#include "platform/file_save.h"
#include "platform/file_search.h"
#include "platform/platform.h"
#include "views/context_help.h"
#include "views/view_font.h"

namespace varnel {

TextView::TextView(Document& document, TextWindowParts parts)
    : View(document, std::move(parts.frame)), edit_(std::move(parts.edit)) {
  // Captures the document, not the view, so the document must outlive the edit control's handler.
  edit_->SetChangeHandler([&document] { document.SetModified(true); });
}

void TextView::UpdateViewTitle() {
  Frame().SetCaption(IsMainInput() ? "Main Input" : TitleText(), GetDocument().Title());
}

void TextView::SetDefaultFont() { SetViewFont(DEFAULT_FONT_FACE, DEFAULT_FONT_POINTS, 0); }

void TextView::AppendOutput(std::string_view text) {
  if (!IsMainInput()) output_.Append(text);
}

// A window whose program printed nothing since the last flush keeps what it
// shows: the text restored from the document, or typed by the user, would
// otherwise give way to an empty buffer.
void TextView::FlushOutput() {
  if (IsMainInput()) return;
  if (output_.Changed()) edit_->SetText(output_.Flush());
  GetDocument().GetPlatform().PumpMessages();
}

// Buffer and control are emptied together, since a later flush fills the control from the buffer.
void TextView::ClearOutput() {
  if (IsMainInput()) return;
  output_.Clear();
  edit_->SetText("");
  SetDefaultFont();
}

void TextView::SetViewFont(std::string_view face, double points, std::int32_t style) {
  // Read anew on each call, so that the stored resolution belongs to the height computed from it:
  // at 96 pixels per inch, 12 points give 96 × 12 / 72 = 16 pixels.
  pixelsPerInch_ = edit_->PixelsPerInch();
  logFont_ = LookUpFont(GetDocument().GetPlatform(), face, FontHeight(pixelsPerInch_, points),
                        style, logFont_);
  edit_->SetFont(logFont_);
}

void TextView::SaveFiles(const WindowFiles& files, FileSaveSet& save) {
  if (IsMainInput()) return;
  save.Stage(files.configFile, configText);
  const std::string text = edit_->Text();
  // Removing the file keeps text saved earlier from coming back at the next restore.
  if (text.empty()) {
    save.StageRemoval(files.contentFile);
  } else {
    save.Stage(files.contentFile, text);
  }
}

void TextView::RestoreFiles(const WindowFiles& files, RestoreReport& report) {
  // Comes before the main input test, because that window needs the font too.
  SetDefaultFont();
  if (IsMainInput()) return;
  RestoreConfigText(files, report);
  const FileRead contents = ReadRegularFile(files.contentFile, CONTENTS_FILE_LIMIT);
  // Unlike the setup file, a missing content file is not told: SaveFiles leaves none for an empty
  // window.
  report.Note(files.contentFile, contents.outcome, false);
  edit_->SetText(PieceText(contents.bytes));
}

bool TextView::RunViewProgram() {
  ReleaseOnUpdate();
  if (IsMainInput()) return true;
  // The run carries on from the window's text, which may hold the user's
  // edits; what the last run printed and the window has not shown yet goes
  // into it first, or a second run in a row would drop it.
  if (output_.Changed()) edit_->SetText(output_.Flush());
  output_.Reload(edit_->Text());
  const ViewProgram program = ReadViewProgram();
  if (!ReplaceViewContext()) return true;
  return RunSourceOrSetupText(program);
}

void TextView::SaveContents() {
  Platform& platform = GetDocument().GetPlatform();
  std::string name;
  if (!platform.AskUserInput("Enter the name of the text file.", name) || name.empty()) return;
  FileSaveSet save;
  save.Stage(name, edit_->Text());
  if (!save.Commit()) {
    platform.ShowMessage("Could not create file.", MessageButtons::Ok, MessageIcon::Stop,
                         HELP_NONE);
    return;
  }
  platform.ShowMessage("The text file has been saved successfully.", MessageButtons::Ok,
                       MessageIcon::None, HELP_NONE);
}

std::uint32_t TextView::CaretHelpContext() const {
  const std::size_t lineStart = edit_->CaretLineStart();
  const std::size_t selectionEnd = edit_->SelectionEnd();
  // Both values are unsigned, so a selection ending before the caret's line would wrap to a huge
  // column; it counts as 0. A line starting at 40 and a selection ending at 47 give column 7.
  const std::size_t column = selectionEnd > lineStart ? selectionEnd - lineStart : 0;
  if (column >= HELP_COLUMN_LIMIT) return HELP_NO_FUNCTION;
  return FunctionHelpContext(edit_->CaretLine(HELP_LINE_LENGTH), column);
}

void TextView::ContextHelp() { GetDocument().GetPlatform().ShowHelp(CaretHelpContext()); }

}  // namespace varnel
