// What the shell's tests share: a platform that records its message boxes
// and counts the font lookups painting makes, and the real workspace over
// the Qt window system in a shown MDI area.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFrame>
#include <QMdiArea>
#include <QTest>
#include <string>
#include <vector>

#include "documents/workspace.h"
#include "platform/platform.h"
#include "qtcanvas/font_family.h"
#include "shell/child_window.h"
#include "shell/mdi_frame_window.h"
#include "shell/qt_window_system.h"
#include "views/view.h"

namespace varnel::testing {

class RecordingShellPlatform : public Platform {
 public:
  MessageAnswer ShowMessage(std::string_view text, MessageButtons, MessageIcon,
                            std::uint32_t) override {
    boxes.emplace_back(text);
    return MessageAnswer::Ok;
  }
  bool AskUserInput(std::string_view, std::string&) override { return false; }
  // Every full replay of a picture looks up its starting font: the count
  // tells a full replay from a paint of the new records only.
  std::optional<std::string> FindFontFamily(std::string_view face) const override {
    ++fontLookups;
    return FindInstalledFontFamily(face);
  }
  void PumpMessages() override { QCoreApplication::processEvents(); }
  std::string ExecutableDirectory() const override { return VARNEL_RUNTIME_DIR; }
  std::string CommandLine() const override { return {}; }

  std::vector<std::string> boxes;
  mutable int fontLookups = 0;
};

// Declared in the order they must be made; they go in the reverse one, the
// documents and their windows first.
struct ShellFixture {
  ShellFixture() {
    area.setFrameShape(QFrame::NoFrame);
    area.resize(1000, 800);
    area.show();
  }

  // The child window a view sits in.
  static ChildWindow& ChildOf(DocumentWindow& window) {
    return *dynamic_cast<MdiFrameWindow&>(window.Frame()).Window();
  }

  QMdiArea area;
  QtWindowSystem windows{area};
  ShellWindowFactory factory{windows};
  RecordingShellPlatform platform;
  Workspace workspace{platform, factory};
};

// The pages of a PDF file as Qt writes them: one page object each.
inline int PageCount(const QByteArray& pdf) {
  return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                          pdf.count("/Type /Page "));
}

}  // namespace varnel::testing
