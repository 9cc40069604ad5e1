// A folder of document files (template, programs, layout, per-window files)
// opened and run through the headless windows, with every message box
// recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/document.h"
#include "documents/workspace.h"
#include "headless/memory_windows.h"
#include "platform/frame_window.h"
#include "support/recording_platform.h"
#include "support/scratch_folder.h"
#include "views/graphics_view.h"
#include "views/text_view.h"
#include "views/view_factory.h"
#include "views/view_functions.h"

namespace varnel::testing {

class DocumentFixture : public ::testing::Test {
 protected:
  DocumentFixture() {
    RegisterViewFunctions();
    platform.executableDirectory = VARNEL_RUNTIME_DIR;
  }

  // A template of two text views, Table (table.prg) and Summary
  // (summary.prg), with main.prg as its main program.
  void WriteTableTemplate() {
    folder.WriteFile("table.tml",
                     "[Description]\r\nNoOfViews=2\r\nMainProgramFileName=main.prg\r\n"
                     "DescriptionText=Squares and their sum.\r\n"
                     "[View0]\r\nTitleText=Table\r\nProgramFileName=table.prg\r\n"
                     "[View1]\r\nTitleText=Summary\r\nProgramFileName=summary.prg\r\n");
    folder.WriteFile("main.prg", "nl := CHR(10); n := ATOL(GETCONFIG(0)); EXECVIEWTEMPLATES(0)");
    folder.WriteFile("table.prg",
                     "i := 1; WHILE({i <= n}, {PRINTF(\"%ld\", i * i); PRINTF(\"%s\", nl); "
                     "i := i + 1})");
    folder.WriteFile("summary.prg",
                     "s := 0; i := 1; WHILE({i <= n}, {s := s + i * i; i := i + 1});"
                     "PRINTF(\"sum %ld\", s)");
  }

  // A document of the table template with its main input window and one
  // window on each view.
  void WriteTableDocument(const std::string& mainInput = "4") {
    WriteTableTemplate();
    folder.WriteFile("doc.vnl", mainInput);
    folder.WriteFile(
        "doc.ini",
        "[Description]\r\nNoOfWindows=3\r\nTemplateFile=table.tml\r\n"
        "[Window0]\r\nWindowPlacement=0,1,-1,-1,-1,-1,0,0,400,300\r\nWindowType=9999\r\n"
        "[Window1]\r\nWindowPlacement=0,1,-1,-1,-1,-1,10,10,410,310\r\nWindowType=0\r\n"
        "[Window2]\r\nWindowPlacement=0,1,-1,-1,-1,-1,20,20,420,320\r\nWindowType=1\r\n");
    folder.WriteFile("doc.vw1", "");
    folder.WriteFile("doc.vw2", "");
  }

  // A document of no saved windows whose template has a text view V<k>
  // running v<k>.prg for each program given, and main.prg as its main
  // program unless that is empty; opened with a window on every view.
  Document* OpenWithViews(const std::string& mainInput, const std::vector<std::string>& programs,
                          const std::string& mainProgram = "") {
    return OpenWithViewsOfType(mainInput, programs, mainProgram, 1);
  }

  // The same with graphics views.
  Document* OpenWithGraphicsViews(const std::string& mainInput,
                                  const std::vector<std::string>& programs,
                                  const std::string& mainProgram = "") {
    return OpenWithViewsOfType(mainInput, programs, mainProgram, 2);
  }

  Document* OpenWithViewsOfType(const std::string& mainInput,
                                const std::vector<std::string>& programs,
                                const std::string& mainProgram, int typeOfView) {
    std::string tml = "[Description]\nNoOfViews=" + std::to_string(programs.size()) + "\n";
    if (!mainProgram.empty()) {
      tml += "MainProgramFileName=main.prg\n";
      folder.WriteFile("main.prg", mainProgram);
    }
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const std::string view = std::to_string(k);
      tml.append("[View").append(view).append("]\nTitleText=V").append(view);
      tml.append("\nProgramFileName=v").append(view).append(".prg\nTypeOfView=");
      tml.append(std::to_string(typeOfView)).append("\n");
      folder.WriteFile("v" + view + ".prg", programs[k]);
    }
    folder.WriteFile("views.tml", tml);
    folder.WriteFile("doc.vnl", mainInput);
    folder.WriteFile("doc.ini", "[Description]\nNoOfWindows=0\nTemplateFile=views.tml\n");
    Document* document = Open("doc.vnl");
    if (document == nullptr) return nullptr;
    for (std::size_t k = 0; k < programs.size(); ++k) document->OpenViewWindow(static_cast<int>(k));
    return document;
  }

  Document* Open(const std::string& name) {
    return workspace.OpenDocumentFile(folder.Root().string() + "/" + name);
  }

  static TextView& TextWindow(const Document& document, std::size_t k) {
    return dynamic_cast<TextView&>(*document.Windows().at(k));
  }

  static GraphicsView& GraphicsWindow(const Document& document, std::size_t k) {
    return dynamic_cast<GraphicsView&>(*document.Windows().at(k));
  }

  static MemoryGraphicsSurface& SurfaceOf(const GraphicsView& view) {
    return dynamic_cast<MemoryGraphicsSurface&>(view.Surface());
  }

  // Every window as "<view index>:<caption>|<text>".
  static std::vector<std::string> Describe(const Document& document) {
    std::vector<std::string> described;
    for (const auto& window : document.Windows()) {
      described.push_back(std::to_string(window->ViewIndex()) + ":" + window->Frame().Caption() +
                          "|" + window->WindowText());
    }
    return described;
  }

  ScratchFolder folder;
  RecordingPlatform platform;
  MemoryWindowSystem windows;
  ViewFactory factory{windows};
  Workspace workspace{platform, factory};
};

}  // namespace varnel::testing
