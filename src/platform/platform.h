// The services a running program takes from the windowing platform. One
// object per process; the workbench implements it over Qt, the headless
// runner and the tests over plain streams.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnel {

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageIcon { None, Stop, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Help context of an error report: this plus the state.
inline constexpr std::uint32_t HELP_ERROR_REPORT = 0x2900;
inline constexpr std::uint32_t HELP_NONE = 0;

class Platform {
 public:
  virtual ~Platform() = default;

  // A modal message box; returns the button pressed.
  virtual MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                                    std::uint32_t helpContext) = 0;

  // The User Input dialog: true with the text typed on OK, false on Cancel.
  virtual bool AskUserInput(std::string_view prompt, std::string& input) = 0;

  // Processes all pending window messages; the user may stop a run here.
  virtual void PumpMessages() = 0;

  // The directory of the executable, ending with a separator.
  virtual std::string ExecutableDirectory() const = 0;

  // The command line the program was started with (a document path).
  virtual std::string CommandLine() const = 0;
};

}  // namespace varnel
