// libFuzzer target: arbitrary bytes read as a graphics window's contents
// file, and what was read painted, fully and then incrementally, at a few
// sizes, onto a canvas that checks every pixel coordinate it is given. What is read must lie within
// the file (at most (size - 4) / 5 records), must store again as a whole file that reads back
// record for record and stores byte for byte the same, and a file whose every record was read
// stores as itself (but for the values of text records, which the writer makes 0).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/platform.h"
#include "views/drawing_file.h"
#include "views/drawing_list.h"
#include "views/paint_state.h"
#include "views/painting.h"

namespace varnel {
namespace {

// Stops the run loudly: libFuzzer keeps the input that got here.
void Check(bool condition) {
  if (!condition) std::abort();
}

bool HasText(std::uint8_t opcode) { return opcode == OP_TEXT || opcode == OP_FONTFACE; }

bool SameRecords(const DrawingList& a, const DrawingList& b) {
  if (a.Count() != b.Count()) return false;
  for (std::size_t i = 0; i < a.Count(); ++i) {
    if (a.Opcode(i) != b.Opcode(i)) return false;
    if (HasText(a.Opcode(i)) ? a.Text(i) != b.Text(i) : a.Value(i) != b.Value(i)) return false;
  }
  return true;
}

std::uint32_t StoredCount(std::string_view bytes) {
  std::uint32_t count = 0;
  for (int i = 0; i < 4; ++i) {
    count |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return count;
}

// The file as the writer would have made it from its own records.
std::string WithTextValuesZero(std::string_view bytes, const DrawingList& list, std::size_t size) {
  std::string expected(bytes.substr(0, size));
  const std::size_t count = list.Count();
  for (std::size_t i = 0; i < count; ++i) {
    if (HasText(list.Opcode(i))) expected.replace(4 + count + 4 * i, 4, 4, '\0');
  }
  return expected;
}

// Paints nothing; every coordinate must be one a device can take.
class CheckingCanvas : public Canvas {
 public:
  int PixelsPerInch() const override { return 96; }
  void SaveState() override { ++depth_; }
  void RestoreState() override {
    Check(depth_ > 0);
    --depth_;
  }
  void SetPen(int width, std::uint32_t) override { Check(width >= 0 && width <= INT16_MAX); }
  void MoveTo(int x, int y) override { CheckPoint(x, y); }
  void LineTo(int x, int y) override { CheckPoint(x, y); }
  void DrawText(int x, int y, std::string_view) override { CheckPoint(x, y); }
  void SetTextColor(std::uint32_t) override {}
  void SetBackgroundColor(std::uint32_t) override {}
  void FillRect(int left, int top, int right, int bottom, std::uint32_t) override {
    CheckPoint(left, top);
    CheckPoint(right, bottom);
  }
  bool SetFont(const FontDescription& font) override { return font.height >= 1; }
  bool Balanced() const { return depth_ == 0; }

 private:
  static void CheckPoint(int x, int y) {
    Check(x >= INT16_MIN && x <= INT16_MAX && y >= INT16_MIN && y <= INT16_MAX);
  }
  int depth_ = 0;
};

// Knows every font face; the rest is never asked for while painting.
class PaintingPlatform : public Platform {
 public:
  MessageAnswer ShowMessage(std::string_view, MessageButtons, MessageIcon, std::uint32_t) override {
    return MessageAnswer::Ok;
  }
  bool AskUserInput(std::string_view, std::string&) override { return false; }
  void PumpMessages() override {}
  std::string ExecutableDirectory() const override { return {}; }
  std::string CommandLine() const override { return {}; }
};

void Paint(const DrawingList& list) {
  const PaintingPlatform platform;
  const DoubleRect clipWindows[] = {{0, 0, 30000, 30000}, {100, 100, 400, 300}, {0, 0, 1, 29999}};
  const int sizes[][2] = {{800, 600}, {1, 1}, {32767, 2}};
  for (const DoubleRect& clip : clipWindows) {
    for (const auto& size : sizes) {
      CheckingCanvas canvas;
      PaintState state;
      state.paintedUpTo = -1;
      PaintDrawing(list, clip, state, size[0], size[1], canvas, platform);
      PaintDrawing(list, clip, state, size[0], size[1], canvas, platform);
      Check(canvas.Balanced());
      Check(state.paintedUpTo >= 0 && static_cast<std::size_t>(state.paintedUpTo) <= list.Count());
    }
  }
}

void RunOnce(std::string_view bytes) {
  DrawingList list;
  DecodeDrawing(bytes, list);
  Check(list.Count() <= (bytes.size() < 4 ? 0 : (bytes.size() - 4) / 5));
  Check(list.Capacity() % DrawingList::BLOCK == 0 && list.Capacity() >= list.Count());
  Check(list.HasStorage() == (list.Count() > 0));

  const std::string stored = EncodeDrawing(list);
  DrawingList again;
  DecodeDrawing(stored, again);
  Check(SameRecords(list, again));
  Check(EncodeDrawing(again) == stored);

  if (bytes.size() >= 4 && StoredCount(bytes) == list.Count()) {
    Check(stored.size() <= bytes.size());
    Check(stored == WithTextValuesZero(bytes, list, stored.size()));
  }
  Paint(list);
}

}  // namespace
}  // namespace varnel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varnel::RunOnce(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
