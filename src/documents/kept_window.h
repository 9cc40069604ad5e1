// A graphics window's layout entry kept as it was read, for as long as this
// program cannot show graphics views: saving writes its placement, view and
// per-window files back unchanged, so opening and saving a document loses
// none of its pictures. It takes no part in runs.
#pragma once

#include <string>

#include "documents/document_window.h"
#include "platform/frame_window.h"

namespace varnel {

class KeptWindow : public DocumentWindow {
 public:
  explicit KeptWindow(int viewIndex) : viewIndex_(viewIndex) {}

  bool IsGraphicsWindow() const override { return true; }
  int ViewIndex() const override { return viewIndex_; }
  void SetViewIndex(int viewIndex) override { viewIndex_ = viewIndex; }
  FrameWindow& Frame() override { return frame_; }
  void UpdateViewTitle() override {}
  void Flush() override {}
  void ClearContents() override {}
  std::string WindowText() const override { return {}; }
  void SetWindowText(std::string_view) override {}
  void SetDefaultFont() override {}
  void SaveFiles(const WindowFiles& files, FileSaveSet& save) override;
  void RestoreFiles(const WindowFiles& files) override;
  bool RunViewProgram() override { return true; }
  bool RunOnUpdate() override { return true; }
  bool CallViewFunction(std::string_view) override { return true; }
  void DropViewContext() override {}

 private:
  // Holds the placement read, shows nothing.
  class Placeholder : public FrameWindow {
   public:
    std::string Caption() const override { return {}; }
    void SetCaption(std::string_view) override {}
    WindowPlacement Placement() const override { return placement_; }
    void SetPlacement(const WindowPlacement& placement) override { placement_ = placement; }
    void Activate() override {}

   private:
    WindowPlacement placement_;
  };

  int viewIndex_;
  Placeholder frame_;
  std::string configBytes_;
  std::string contentBytes_;
};

}  // namespace varnel
