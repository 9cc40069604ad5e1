// Windows that exist only in memory, for varnel-run and the tests: an edit
// control that holds its text with CR LF line breaks, a surface that counts
// the repaints asked of it, and frames that keep their caption and
// placement.
#pragma once

#include <functional>
#include <string>

#include "platform/edit_control.h"
#include "platform/frame_window.h"
#include "platform/graphics_surface.h"
#include "platform/window_system.h"

namespace varnel {

class MemoryEditControl : public EditControl {
 public:
  std::string Text() const override { return text_; }
  // Line breaks become CR LF, as an edit control keeps them. Not a change
  // the user made: the change handler is not called.
  void SetText(std::string_view text) override;
  void SetFont(const FontDescription& font) override { font_ = font; }
  int PixelsPerInch() const override { return 96; }
  std::size_t CaretLineStart() const override;
  std::size_t SelectionEnd() const override { return caret; }
  std::string CaretLine(std::size_t maxLength) const override;
  void SetChangeHandler(std::function<void()> onChange) override {
    onChange_ = std::move(onChange);
  }

  // What a user typing text at the caret does: the text goes in, the caret
  // after it, and the change is told.
  void Type(std::string_view text);

  const FontDescription& Font() const { return font_; }
  // Where the caret is, as a user would have put it.
  std::size_t caret = 0;

 private:
  std::string text_;
  FontDescription font_;
  std::function<void()> onChange_;
};

// Nothing is painted: the surface only counts what was asked of it.
class MemoryGraphicsSurface : public GraphicsSurface {
 public:
  void Invalidate(bool erase) override { ++(erase ? erasingInvalidations : plainInvalidations); }
  int ClientWidth() const override { return width_; }
  int ClientHeight() const override { return height_; }

  void SetClientSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  int erasingInvalidations = 0;  // Invalidate(true)
  int plainInvalidations = 0;    // Invalidate(false)

 private:
  int width_ = 800;
  int height_ = 600;
};

class MemoryFrameWindow : public FrameWindow {
 public:
  explicit MemoryFrameWindow(const WindowPlacement& placement) : placement_(placement) {}

  std::string Caption() const override { return caption_; }
  void SetCaption(std::string_view viewTitle, std::string_view documentTitle) override {
    caption_ = std::string(viewTitle) + " - " + std::string(documentTitle);
  }
  WindowPlacement Placement() const override { return placement_; }
  void SetPlacement(const WindowPlacement& placement) override { placement_ = placement; }
  void Activate() override { ++activations; }

  int activations = 0;

 private:
  std::string caption_;
  WindowPlacement placement_;
};

// New windows cascade down and to the right, as a desktop places them.
class MemoryWindowSystem : public WindowSystem {
 public:
  TextWindowParts MakeTextWindow() override;
  GraphicsWindowParts MakeGraphicsWindow() override;

  // The client size graphics windows made from now on have.
  void SetGraphicsClientSize(int width, int height) {
    graphicsWidth_ = width;
    graphicsHeight_ = height;
  }

 private:
  std::unique_ptr<MemoryFrameWindow> NextFrame();

  int made_ = 0;
  int graphicsWidth_ = 800;
  int graphicsHeight_ = 600;
};

}  // namespace varnel
