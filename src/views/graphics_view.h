// A graphics window: programs running in the view's context draw into it,
// but nothing reaches the screen during the call. Every drawing call appends
// records to the view's retained drawing list, and the window paints the
// list when it is asked to repaint. The list is also what the document
// stores, what printing replays and what the bitmap export renders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/graphics_surface.h"
#include "platform/window_system.h"
#include "views/drawing_list.h"
#include "views/paint_state.h"
#include "views/record_space.h"
#include "views/view.h"

namespace varnel {

// Clip windows must lie within 0..CLIP_LIMIT (exclusive at the far edge);
// the world and clip windows start as the whole of it.
inline constexpr double CLIP_LIMIT = 30000.0;
inline constexpr DoubleRect DEFAULT_WINDOW{0.0, 0.0, CLIP_LIMIT, CLIP_LIMIT};

// An OP_FONTSIZE value: the size (clamped to 1..320 points, NaN as 1) in
// hundredths of a point, and the low 16 bits of style above it.
std::uint32_t FontSizeValue(double points, std::int32_t style);

class GraphicsView : public View {
 public:
  GraphicsView(Document& document, GraphicsWindowParts parts);

  OwnerKind Kind() const override { return OwnerKind::GraphicsView; }
  bool IsGraphicsWindow() const override { return true; }

  void UpdateViewTitle() override;
  void Flush() override { RefreshView(); }
  void ClearContents() override { ClearAndRepaint(); }
  // A picture has no text, and no font of its own outside its records.
  std::string WindowText() const override { return {}; }
  void SetWindowText(std::string_view /*text*/) override {}
  void SetDefaultFont() override {}
  void SaveFiles(const WindowFiles& files, FileSaveSet& save) override;
  void RestoreFiles(const WindowFiles& files, RestoreReport& report) override;
  // The clip window, which the picture is scaled by: a picture read back
  // fills its window as it did when it was saved.
  void SaveLayoutKeys(ProfileFile& layout, const std::string& section) const override;
  void RestoreLayoutKeys(const ProfileFile& layout, const std::string& section) override;
  bool RunViewProgram() override;

  // ---- the drawing list
  // Appends one record, and while a program runs repaints what is new every
  // updateMask + 1 records. False (with state 3 "Not enough memory", which
  // stops the running program) when the list cannot grow.
  bool RecordOp(std::uint8_t opcode, std::uint32_t value);
  // An OP_TEXT or OP_FONTFACE record with its own copy of text.
  bool RecordText(std::uint8_t opcode, std::string_view text);
  // Empties the list and puts windows and position back to their start.
  void ResetDrawing();
  // ResetDrawing, then the records every picture starts with.
  bool ClearDrawing();
  // Clear All: ResetDrawing, and the window is erased.
  void ClearAndRepaint();
  // Asks for the records not painted yet to be painted, and pumps.
  void RefreshView();

  // ---- what the drawing functions do
  void MoveToWorld(double x, double y);
  void LineToWorld(double x, double y);
  void DrawTextHere(std::string_view text);
  void SetWindowExtent(double x1, double y1, double x2, double y2);
  // Refused with state 26 for a rectangle outside 0..29999 or empty, and
  // with state 25 once something was drawn.
  void SetClipWindow(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  // Number i (clamped to 0..11) of the limits, the clip window and the
  // world window, each x1, y1, x2, y2.
  double GetWindowSize(std::int32_t i) const;
  void SetPenWidth(double points);
  void SetPenColor(std::int32_t red, std::int32_t green, std::int32_t blue);
  void SetBackgroundColor(std::int32_t red, std::int32_t green, std::int32_t blue);
  void SetGraphFont(std::string_view face, double points, std::int32_t style);
  // Repaints every 2^n records, n clamped to 0..16.
  void SetUpdateFrequency(std::int32_t n);

  // ---- what painting, printing and the export read: the routine that
  // replays the list onto a device works from these alone
  const DrawingList& Drawing() const { return list_; }
  const DoubleRect& ClipWindow() const { return clipWindow_; }
  const DoubleRect& WorldWindow() const { return worldWindow_; }
  const DoubleRect& ClipLimits() const { return clipLimits_; }
  PaintState& Paint() { return paint_; }
  const PaintState& Paint() const { return paint_; }
  GraphicsSurface& Surface() const { return *surface_; }

  // ---- the window's side
  // Paints what is new since the last paint, or everything after an erase,
  // scaled to the window's client area.
  void PaintOn(Canvas& canvas);
  // The window's background was erased: the next paint replays everything.
  void BackgroundErased() { paint_.paintedUpTo = -1; }
  // Save Contents: the picture as a BMP file of a size the user chooses.
  void SaveContents();

  DoublePoint WorldPos() const { return worldPos_; }
  // The current position in clip-window units, not rounded.
  DoublePoint DevicePos() const { return devicePos_; }
  std::uint16_t UpdateMask() const { return updateMask_; }

 private:
  RecordArea Area() const { return RecordArea::Of(clipWindow_); }
  // Where a world point lies in the record area.
  DoublePoint Mapped(double x, double y) const;
  bool IsNearDevicePos(DoublePoint p) const;
  bool HoldsDrawnRecord() const;
  // Within the limits, at least one unit wide and high.
  bool IsClipWindowAllowed(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                           std::int32_t y2) const;
  bool Recorded(bool appended);
  bool RecordColor(std::uint8_t opcode, std::int32_t red, std::int32_t green, std::int32_t blue);

  std::unique_ptr<GraphicsSurface> surface_;
  DrawingList list_;
  PaintState paint_;
  DoublePoint worldPos_;
  std::uint16_t updateMask_ = 15;
  std::uint16_t recordsSinceRefresh_ = 0;
  DoubleRect clipLimits_ = DEFAULT_WINDOW;
  DoubleRect clipWindow_ = DEFAULT_WINDOW;
  DoubleRect worldWindow_ = DEFAULT_WINDOW;
  // Outside the area: the first line after a reset begins with a move.
  DoublePoint devicePos_{-10.0, -10.0};
};

}  // namespace varnel
