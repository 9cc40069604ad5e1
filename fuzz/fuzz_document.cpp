// libFuzzer target: opens a document made of arbitrary files, as the
// workbench would, runs Execute, saves it and opens it again. The input is
// cut at every byte 0xFE into the document file, its layout file, a
// template, two programs and the per-window files of two windows, written
// into a fresh folder. Runs are bounded as in the program target and no
// program may open files of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "documents/workspace.h"
#include "fuzz_bounds.h"
#include "headless/memory_windows.h"
#include "platform/platform.h"
#include "script/state_codes.h"
#include "views/view_factory.h"
#include "views/view_functions.h"

namespace varnel {
namespace {

using fuzzing::PUMPS_BEFORE_STOP;
constexpr char SEPARATOR = '\xFE';
constexpr const char* FILE_NAMES[] = {"doc.vnl", "doc.ini", "t.tml",   "main.prg", "view.prg",
                                      "doc.vw1", "doc.vs1", "doc.vw2", "doc.vs2"};

// Answers every question with Cancel or No and stops runs that go on.
class FuzzPlatform : public Platform {
 public:
  FuzzPlatform(const std::string& emptyFolder, std::string commandLine)
      : emptyFolder_(emptyFolder), commandLine_(std::move(commandLine)) {}

  void Watch(Workspace& workspace) { workspace_ = &workspace; }

  MessageAnswer ShowMessage(std::string_view, MessageButtons buttons, MessageIcon,
                            std::uint32_t) override {
    if (buttons == MessageButtons::OkCancel) return MessageAnswer::Cancel;
    if (buttons == MessageButtons::YesNo) return MessageAnswer::No;
    return MessageAnswer::Ok;
  }
  bool AskUserInput(std::string_view, std::string&) override { return false; }
  void PumpMessages() override {
    if (++pumps_ < PUMPS_BEFORE_STOP || workspace_ == nullptr) return;
    for (const auto& document : workspace_->Documents()) {
      if (document->Executing() && document->state == STATE_OK) {
        document->state = STATE_USER_STOPPED;
      }
    }
  }
  std::string ExecutableDirectory() const override { return emptyFolder_; }
  std::string CommandLine() const override { return commandLine_; }

 private:
  const std::string& emptyFolder_;
  std::string commandLine_;
  Workspace* workspace_ = nullptr;
  int pumps_ = 0;
};

bool PrepareOnce() {
  RegisterViewFunctions();
  fuzzing::BoundRuns();
  return true;
}

void WriteFiles(const std::string& folder, std::string_view input) {
  std::size_t file = 0;
  while (file < std::size(FILE_NAMES)) {
    const std::size_t end = std::min(input.find(SEPARATOR), input.size());
    std::ofstream(folder + FILE_NAMES[file++], std::ios::binary) << input.substr(0, end);
    if (end == input.size()) break;
    input.remove_prefix(end + 1);
  }
}

void OpenRunSaveReopen(const std::string& path) {
  FuzzPlatform platform(fuzzing::EmptyFolder(), path);
  MemoryWindowSystem windows;
  ViewFactory factory(windows);
  Workspace workspace(platform, factory);
  platform.Watch(workspace);
  Document* document = workspace.OpenDocumentFile(path);
  if (document == nullptr) return;
  for (int n = 0; n < 3; ++n) document->OpenViewWindow(n);
  document->Execute();
  document->Save(path);
  workspace.CloseDocument(*document);
  workspace.OpenDocumentFile(path);
}

}  // namespace
}  // namespace varnel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool prepared = varnel::PrepareOnce();
  (void)prepared;
  const std::string folder = varnel::fuzzing::MakeTemporaryFolder();
  varnel::WriteFiles(folder, std::string_view(reinterpret_cast<const char*>(data), size));
  varnel::OpenRunSaveReopen(folder + "doc.vnl");
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
