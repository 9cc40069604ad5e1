// The SVG picture of varnel-run's export: the painting routine's calls
// written as SVG elements while it paints, in pieces to the file, so that a
// drawing of millions of records needs no more memory than a piece. A run
// of lines in one pen is one path.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace varnel {

class SvgCanvas : public Canvas {
 public:
  // write takes each piece in order; false stops the writing, and Finish
  // then fails.
  using Writer = std::function<bool(std::string_view)>;

  // A width × height picture for a screen of that resolution; the document
  // is begun at once, so that even a picture with nothing drawn is whole.
  // Without anti-aliasing the viewer is asked for crisp edges.
  SvgCanvas(int width, int height, int pixelsPerInch, Rendering rendering, Writer write);

  // Ends the document and hands on the last piece; false when a piece
  // could not be written.
  bool Finish();

  int PixelsPerInch() const override { return pixelsPerInch_; }
  double DeviceScale() const override { return scale_; }
  void SaveState() override;
  void RestoreState() override;
  void SetPen(int width, std::uint32_t colour) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void DrawText(int x, int y, std::string_view text) override;
  void SetTextColor(std::uint32_t colour) override { state_.textColour = colour; }
  // Text is drawn without a background box, so the colour is only kept.
  void SetBackgroundColor(std::uint32_t colour) override { state_.background = colour; }
  void FillRect(int left, int top, int right, int bottom, std::uint32_t colour) override;
  bool SetFont(const FontDescription& font) override;

 private:
  struct State {
    int penWidth = 0;
    std::uint32_t penColour = 0;
    std::uint32_t textColour = 0;
    std::uint32_t background = 0xFFFFFF;
    FontDescription font;
  };

  void Put(std::string_view text);
  void PutNumber(long long value);
  void PutColour(std::uint32_t colour);
  void PutEscaped(std::string_view text);
  void EndPath();
  void Flush();

  int pixelsPerInch_;
  double scale_;
  Writer write_;
  bool failed_ = false;
  bool finished_ = false;
  std::string piece_;
  State state_;
  std::vector<State> saved_;
  int currentX_ = 0;
  int currentY_ = 0;
  // The open path's pen, and where it ends: a line from there continues it.
  bool pathOpen_ = false;
  int pathEndX_ = 0;
  int pathEndY_ = 0;
};

}  // namespace varnel
