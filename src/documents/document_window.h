// What a document sees of each of its windows: the text views and graphics
// views implement this, so that the document can flush, clear, save and
// restore them, and run their programs, without knowing their classes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/document_file_read.h"

namespace varnel {

class FileSaveSet;
class FrameWindow;
class ProfileFile;

// The view index of the main input window; 0 to 9 (and on) name template
// views, and -1 a window not numbered yet. Everything of 999 and above is
// the main input window.
inline constexpr int MAIN_INPUT_VIEW = 9999;
inline constexpr bool IsMainInputIndex(int viewIndex) { return viewIndex >= 999; }

// The per-window files of window number k.
struct WindowFiles {
  std::string layoutFile;   // the document's layout file
  std::string section;      // "Window<k>"
  std::string configFile;   // ".vw<k>": the setup text
  std::string contentFile;  // ".vs<k>": the contents
};

// What restoring windows' files met. Every file that could not be opened
// is told to the user, once for all windows; one that is there but could
// not be read is also kept from the document's saves, which must not
// replace or remove what they never read.
struct RestoreReport {
  std::vector<std::string> notOpened;
  std::vector<std::string> unreadable;

  // A missing file counts only when tellMissing: a window's contents file
  // is missing whenever the window was empty.
  void Note(const std::string& path, FileReadOutcome outcome, bool tellMissing) {
    if (outcome == FileReadOutcome::Unreadable) unreadable.push_back(path);
    if (outcome == FileReadOutcome::Unreadable ||
        (outcome == FileReadOutcome::Missing && tellMissing)) {
      notOpened.push_back(path);
    }
  }
};

class DocumentWindow {
 public:
  virtual ~DocumentWindow() = default;

  virtual bool IsGraphicsWindow() const = 0;
  virtual int ViewIndex() const = 0;
  virtual void SetViewIndex(int viewIndex) = 0;
  bool IsMainInput() const { return !IsGraphicsWindow() && IsMainInputIndex(ViewIndex()); }

  virtual FrameWindow& Frame() = 0;
  // Sets the frame's caption from the view's title and the document's.
  virtual void UpdateViewTitle() = 0;

  // Shows what programs wrote and drew since the last time.
  virtual void Flush() = 0;
  // Clear All: empties the view (the main input window keeps its text).
  virtual void ClearContents() = 0;

  // The text the window shows (text windows; graphics windows have none).
  virtual std::string WindowText() const = 0;
  virtual void SetWindowText(std::string_view text) = 0;
  // Gives the window the font every new text window starts with.
  virtual void SetDefaultFont() = 0;

  // The setup text and contents into the save set, and back from the files.
  virtual void SaveFiles(const WindowFiles& files, FileSaveSet& save) = 0;
  // A setup file or contents file that could not be read leaves its part
  // empty and goes into the report.
  virtual void RestoreFiles(const WindowFiles& files, RestoreReport& report) = 0;
  // What the window keeps in its own section of the layout file beside its
  // placement and view; read back after its files.
  virtual void SaveLayoutKeys(ProfileFile& layout, const std::string& section) const = 0;
  virtual void RestoreLayoutKeys(const ProfileFile& layout, const std::string& section) = 0;

  // The view's program, its on-update program, and a PROGRAM variable of
  // its own context by name; false when the program failed (and was
  // reported).
  virtual bool RunViewProgram() = 0;
  virtual bool RunOnUpdate() = 0;
  virtual bool CallViewFunction(std::string_view name) = 0;
  // Forgets the view's context and on-update program: their parent, the
  // document's main context, is about to go.
  virtual void DropViewContext() = 0;
};

}  // namespace varnel
