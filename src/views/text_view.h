// A text window: an edit control that shows either the document's main
// input (view index 9999) or a template view's output. Programs print into
// a private buffer that reaches the window only when the view is flushed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/edit_control.h"
#include "platform/window_system.h"
#include "views/output_buffer.h"
#include "views/view.h"

namespace varnel {

class TextView : public View {
 public:
  TextView(Document& document, TextWindowParts parts);

  OwnerKind Kind() const override { return OwnerKind::TextView; }
  bool IsGraphicsWindow() const override { return false; }

  void UpdateViewTitle() override;
  void Flush() override { FlushOutput(); }
  void ClearContents() override { ClearOutput(); }
  std::string WindowText() const override { return edit_->Text(); }
  void SetWindowText(std::string_view text) override { edit_->SetText(text); }
  void SetDefaultFont() override;
  void SaveFiles(const WindowFiles& files, FileSaveSet& save) override;
  void RestoreFiles(const WindowFiles& files, RestoreReport& report) override;
  // A text window's files hold all it keeps.
  void SaveLayoutKeys(ProfileFile& /*layout*/, const std::string& /*section*/) const override {}
  void RestoreLayoutKeys(const ProfileFile& /*layout*/, const std::string& /*section*/) override {}
  bool RunViewProgram() override;

  // Program output; nothing of it for the main input window.
  void AppendOutput(std::string_view text);
  void FlushOutput();
  void ClearOutput();
  std::int32_t OutputColumn() const { return output_.Column(); }
  void SetViewFont(std::string_view face, double points, std::int32_t style);

  // The view's commands beside Configure and Compute Expression.
  void SaveContents();
  std::uint32_t CaretHelpContext() const;
  void ContextHelp();

  EditControl& Edit() const { return *edit_; }
  const OutputBuffer& Output() const { return output_; }
  // The font chosen last, and the screen resolution it was chosen for:
  // printing scales it to the printer.
  const FontDescription& LogFont() const { return logFont_; }
  int PixelsPerInch() const { return pixelsPerInch_; }

 private:
  std::unique_ptr<EditControl> edit_;
  OutputBuffer output_;
  FontDescription logFont_;
  int pixelsPerInch_ = 96;
};

}  // namespace varnel
