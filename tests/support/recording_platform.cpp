/*
 * Each call is logged into the platform's public fields before its reply is chosen, so a test sees
 * requests that ended in a cancel too. Replies come off the front of per-dialog queues, which the
 * test fills beforehand.
 */
#include "support/recording_platform.h"

#include "support/recording_canvas.h"

namespace varnel::testing {

MessageAnswer RecordingPlatform::ShowMessage(std::string_view text, MessageButtons buttons,
                                             MessageIcon icon, std::uint32_t helpContext) {
  boxes.push_back(Box{std::string(text), buttons, icon, helpContext});
  // Returns before the queue is touched: with only Yes queued, an OK box and then a Yes/No box
  // give Ok, then Yes.
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (boxAnswers.empty()) {
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
  }
  const MessageAnswer answer = boxAnswers.front();
  boxAnswers.pop_front();
  return answer;
}

namespace {

// The next answer of a dialog's queue into text; false for Cancel, which is
// also what an empty queue answers.
bool TakeAnswer(std::deque<std::optional<std::string>>& answers, std::string& text) {
  if (answers.empty()) return false;
  const std::optional<std::string> answer = answers.front();
  answers.pop_front();
  // A queued nullopt is used up like any answer, and text keeps its old value; an empty string
  // counts as an answer.
  if (!answer) return false;
  text = *answer;
  return true;
}

}  // namespace

bool RecordingPlatform::AskUserInput(std::string_view prompt, std::string& input) {
  prompts.emplace_back(prompt);
  return TakeAnswer(inputAnswers, input);
}

bool RecordingPlatform::EditViewSetup(std::string& text) {
  // Recorded first, because TakeAnswer may overwrite text.
  setupTexts.push_back(text);
  return TakeAnswer(setupAnswers, text);
}

void RecordingPlatform::PumpMessages() {
  // Counted before the hook runs, so onPump sees 1 on the first pump.
  ++pumpCount;
  if (onPump) onPump();
}

std::vector<std::string> RecordingPlatform::Texts() const {
  std::vector<std::string> texts;
  for (const Box& box : boxes) texts.push_back(box.text);
  return texts;
}

std::unique_ptr<BitmapCanvas> RecordingPlatform::MakeBitmap(int width, int height,
                                                            Rendering rendering) {
  if (!makeBitmaps) return nullptr;
  auto bitmap = std::make_unique<RecordingCanvas>(width, height);
  bitmap->deviceScale = rendering.scale;
  return bitmap;
}

}  // namespace varnel::testing
