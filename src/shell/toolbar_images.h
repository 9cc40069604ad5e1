// The button images of the main window's toolbar, drawn by our own painting
// code at whatever size and pixel density the toolbar asks for. Each image
// is designed on a 16 × 15 grid, the toolbar's button image size.
#pragma once

#include <QIcon>
#include <QSize>

namespace varnel {

// One image per toolbar command; the Execute button has two, its signal
// lamp green while idle and red while a program runs.
enum class ToolbarImage {
  Open,               // open folder
  Save,               // disk
  ExecuteIdle,        // signal, green lamp lit
  ExecuteRunning,     // signal, red lamp lit
  ComputeExpression,  // x followed by a question mark
  Configure,          // spectacles
  ClearAll,           // blank page
  Cut,                // scissors
  Copy,               // two pages
  Paste,              // clipboard
  Print,              // printer
  About,              // question mark
  ContextHelp,        // arrow with a question mark
};

inline constexpr ToolbarImage ALL_TOOLBAR_IMAGES[] = {
    ToolbarImage::Open,
    ToolbarImage::Save,
    ToolbarImage::ExecuteIdle,
    ToolbarImage::ExecuteRunning,
    ToolbarImage::ComputeExpression,
    ToolbarImage::Configure,
    ToolbarImage::ClearAll,
    ToolbarImage::Cut,
    ToolbarImage::Copy,
    ToolbarImage::Paste,
    ToolbarImage::Print,
    ToolbarImage::About,
    ToolbarImage::ContextHelp,
};

// The size the images are designed for, in device-independent pixels: the
// toolbar's icon size.
inline constexpr QSize TOOLBAR_IMAGE_SIZE{16, 15};

QIcon ToolbarIcon(ToolbarImage image);

// The Execute button's image for the run state: the toolbar switches to
// the running image while any program runs and back when the last one ends.
inline QIcon ExecuteIcon(bool running) {
  return ToolbarIcon(running ? ToolbarImage::ExecuteRunning : ToolbarImage::ExecuteIdle);
}

}  // namespace varnel
