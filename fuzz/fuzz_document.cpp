// libFuzzer target: opens a document made of arbitrary files, as the
// workbench would, runs Execute, saves it and opens it again. The input is
// cut at every byte 0xFE into the document file, its layout file, a
// template, two programs and the per-window files of two windows, written
// into a fresh folder; what follows the last of them says, a byte a file,
// which of them is something else than a regular file: a fifo, a link to a
// device or to /proc, a folder, a file no one may read, or a dangling link,
// as a received archive may hold them. Runs are bounded as in the program
// target, and programs may open files of that folder only.
#include <sys/stat.h>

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
#include "library/file_functions.h"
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

// What a file of the folder may be instead of the regular file written.
enum class FileKind {
  Regular,
  Fifo,
  DeviceLink,
  ProcLink,
  Folder,
  Unreadable,
  DanglingLink,
  Count
};

void MakeKind(const std::string& path, FileKind kind) {
  std::error_code ignored;
  if (kind == FileKind::Regular) return;
  std::filesystem::remove(path, ignored);
  switch (kind) {
    case FileKind::Fifo:
      mkfifo(path.c_str(), 0600);
      break;
    case FileKind::DeviceLink:
      std::filesystem::create_symlink("/dev/zero", path, ignored);
      break;
    case FileKind::ProcLink:
      std::filesystem::create_symlink("/proc/self/pagemap", path, ignored);
      break;
    case FileKind::Folder:
      std::filesystem::create_directory(path, ignored);
      break;
    case FileKind::Unreadable:
      std::ofstream(path, std::ios::binary) << "unread";
      chmod(path.c_str(), 0);
      break;
    case FileKind::DanglingLink:
      std::filesystem::create_symlink(path + ".missing", path, ignored);
      break;
    default:
      break;
  }
}

void WriteFiles(const std::string& folder, std::string_view input) {
  std::size_t file = 0;
  while (file < std::size(FILE_NAMES)) {
    const std::size_t end = std::min(input.find(SEPARATOR), input.size());
    std::ofstream(folder + FILE_NAMES[file++], std::ios::binary) << input.substr(0, end);
    if (end == input.size()) return;
    input.remove_prefix(end + 1);
  }
  constexpr auto KINDS = static_cast<unsigned char>(FileKind::Count);
  for (std::size_t k = 0; k < std::min(input.size(), std::size(FILE_NAMES)); ++k) {
    MakeKind(folder + FILE_NAMES[k],
             static_cast<FileKind>(static_cast<unsigned char>(input[k]) % KINDS));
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
  varnel::SetFileSystemEnabled(true);
  varnel::ConfineFilesTo(folder);
  varnel::OpenRunSaveReopen(folder + "doc.vnl");
  varnel::ConfineFilesTo("");
  varnel::SetFileSystemEnabled(false);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
