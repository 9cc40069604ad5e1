// The services a running program takes from the windowing platform. One
// object per process; the workbench implements it over Qt, the headless
// runner and the tests over plain streams.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/help_context_numbers.h"

namespace varnel {

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageIcon { None, Stop, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class Platform {
 public:
  virtual ~Platform() = default;

  // A modal message box; returns the button pressed.
  virtual MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                                    std::uint32_t helpContext) = 0;

  // The User Input dialog: true with the text typed on OK, false on Cancel.
  virtual bool AskUserInput(std::string_view prompt, std::string& input) = 0;

  // The View Setup dialog showing text: true with the edited text on OK.
  virtual bool EditViewSetup(std::string& text) {
    (void)text;
    return false;
  }

  // Opens the help viewer at a context number.
  virtual void ShowHelp(std::uint32_t helpContext) { (void)helpContext; }

  // The name of the first font of the family face, as installed, or nothing
  // when no such family exists.
  virtual std::optional<std::string> FindFontFamily(std::string_view face) const {
    return std::string(face);
  }

  // A memory bitmap of width × height pixels, in the colours of the screen,
  // rendering as asked, for the bitmap export and the pictures of
  // varnel-run; null when none of that size can be made.
  virtual std::unique_ptr<BitmapCanvas> MakeBitmap(int width, int height, Rendering rendering) {
    (void)width;
    (void)height;
    (void)rendering;
    return nullptr;
  }

  // A line in the main window's status bar that says why a command did
  // nothing; a platform without one drops it.
  virtual void ShowStatusText(std::string_view text) { (void)text; }

  // Processes all pending window messages; the user may stop a run here.
  virtual void PumpMessages() = 0;
  // Whether the user asked to stop what is going on outside any program's
  // run (a Ctrl+C to varnel-run while it saves or exports): saves and
  // picture painting look at it between their pieces. Nothing is taken:
  // what follows sees the same request.
  virtual bool StopRequested() const { return false; }

  // The directory of the executable, ending with a separator.
  virtual std::string ExecutableDirectory() const = 0;

  // The command line the program was started with (a document path).
  virtual std::string CommandLine() const = 0;
};

}  // namespace varnel
