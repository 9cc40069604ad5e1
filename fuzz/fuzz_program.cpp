// libFuzzer target: compiles and runs arbitrary text as a program in a fresh
// context. Every run is bounded (a stop after a few message pumps, small
// limits on texts and arrays), opens no files and finds no default program,
// so what remains to be found are faults of the interpreter itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz_bounds.h"
#include "library/library.h"
#include "platform/platform.h"
#include "script/cell_pool.h"
#include "script/program_context.h"
#include "script/run_program.h"
#include "script/script_document.h"
#include "script/state_codes.h"

namespace varnel {
namespace {

using fuzzing::PUMPS_BEFORE_STOP;

// Answers every question with Cancel or No; stops the run as the user would.
class FuzzPlatform : public Platform {
 public:
  explicit FuzzPlatform(const std::string& emptyFolder) : emptyFolder_(emptyFolder) {}

  // The document whose run the pump stops.
  void Watch(ScriptDocument& document) { document_ = &document; }

  MessageAnswer ShowMessage(std::string_view, MessageButtons buttons, MessageIcon,
                            std::uint32_t) override {
    switch (buttons) {
      case MessageButtons::OkCancel:
        return MessageAnswer::Cancel;
      case MessageButtons::YesNo:
        return MessageAnswer::No;
      case MessageButtons::Ok:
        break;
    }
    return MessageAnswer::Ok;
  }
  bool AskUserInput(std::string_view, std::string&) override { return false; }
  void PumpMessages() override {
    // The first error of a run is the one reported; a stop must not hide it.
    if (++pumps_ >= PUMPS_BEFORE_STOP && document_ != nullptr && document_->state == STATE_OK) {
      document_->state = STATE_USER_STOPPED;
    }
  }
  std::string ExecutableDirectory() const override { return emptyFolder_; }
  std::string CommandLine() const override { return ""; }

 private:
  const std::string& emptyFolder_;
  ScriptDocument* document_ = nullptr;
  int pumps_ = 0;
};

bool PrepareOnce() {
  RegisterLibrary();
  fuzzing::BoundRuns();
  return true;
}

void RunOnce(std::string_view text) {
  FuzzPlatform platform(fuzzing::EmptyFolder());
  ScriptDocument document(platform);
  platform.Watch(document);
  auto context = std::make_unique<ProgramContext>(nullptr, document, document);
  Handle result = RunProgramText(*context, text);
  if (result != NO_CELL) Release(result);
}

}  // namespace
}  // namespace varnel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool prepared = varnel::PrepareOnce();
  (void)prepared;
  varnel::RunOnce(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
