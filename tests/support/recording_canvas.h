// A device for tests that records every call as one line of text, such as
// "pen 3 #ff0000", "move 10 20", "text 5 5 abc" or "font Fixedsys 16 i-s",
// so a test compares what the painting routine asked for, not pixels. It is
// also a bitmap of any size whose pixels are a fixed pattern.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace varnel::testing {

class RecordingCanvas : public BitmapCanvas {
 public:
  RecordingCanvas() = default;
  RecordingCanvas(int width, int height) : width_(width), height_(height) {}

  int PixelsPerInch() const override { return pixelsPerInch; }
  bool IsPrinter() const override { return printer; }
  double DeviceScale() const override { return deviceScale; }
  void SaveState() override { calls.emplace_back("save"); }
  void RestoreState() override { calls.emplace_back("restore"); }
  void SetPen(int width, std::uint32_t colour) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void DrawText(int x, int y, std::string_view text) override;
  void SetTextColor(std::uint32_t colour) override;
  void SetBackgroundColor(std::uint32_t colour) override;
  void FillRect(int left, int top, int right, int bottom, std::uint32_t colour) override;
  // "font FACE HEIGHT STYLE", STYLE three places i, u, s or -; a face in
  // refusedFaces gets " refused" added and is not made.
  bool SetFont(const FontDescription& font) override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Pixel (x, y) is blue x, green y, red x + y, each cut to 8 bits.
  void ReadRow(int y, std::uint8_t* bgr) const override;

  // The calls recorded since the last TakeCalls, which forgets them.
  std::vector<std::string> TakeCalls();

  std::vector<std::string> calls;
  int pixelsPerInch = 96;
  bool printer = false;
  double deviceScale = 1.0;
  std::set<std::string> refusedFaces;

 private:
  int width_ = 0;
  int height_ = 0;
};

// "#rrggbb" of a colour as drawing records hold it.
std::string ColourText(std::uint32_t colour);

}  // namespace varnel::testing
