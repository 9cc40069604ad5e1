#include "views/graphics_view.h"

#include <array>
#include <bit>
#include <charconv>
#include <new>
#include <optional>

#include "documents/document.h"
#include "platform/file_save.h"
#include "platform/file_search.h"
#include "platform/platform.h"
#include "platform/profile_file.h"
#include "script/run_program.h"
#include "script/state_codes.h"
#include "views/bitmap_export.h"
#include "views/drawing_file.h"
#include "views/painting.h"
#include "views/view_font.h"

namespace varnel {

namespace {

constexpr const char* CLIP_WINDOW_KEY = "ClipWindow";
constexpr std::size_t CLIP_WINDOW_BUFFER = 64;

// Four integers separated by ',' and nothing else.
std::optional<std::array<std::int32_t, 4>> ParseClipWindow(std::string_view text) {
  std::array<std::int32_t, 4> edges{};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (i > 0 && (at == end || *at++ != ',')) return std::nullopt;
    const auto [next, error] = std::from_chars(at, end, edges[i]);
    if (next == at || error != std::errc()) return std::nullopt;
    at = next;
  }
  if (at != end) return std::nullopt;
  return edges;
}

}  // namespace

GraphicsView::GraphicsView(Document& document, GraphicsWindowParts parts)
    : View(document, std::move(parts.frame)), surface_(std::move(parts.surface)) {}

void GraphicsView::UpdateViewTitle() { Frame().SetCaption(TitleText(), GetDocument().Title()); }

// ---- the drawing list

// A list that cannot grow stops the program that draws, as any allocation
// that fails inside a run does; the list keeps the records it had.
bool GraphicsView::Recorded(bool appended) {
  if (!appended) {
    if (GetDocument().state == STATE_OK) GetDocument().state = STATE_NO_MEMORY;
    return false;
  }
  // Records repaint as they come only once the view's program has run.
  if (ViewContext() == nullptr) return true;
  ++recordsSinceRefresh_;
  if ((recordsSinceRefresh_ & updateMask_) == 0 &&
      static_cast<std::int64_t>(list_.Count()) > paint_.paintedUpTo) {
    surface_->Invalidate(false);
    GetDocument().GetPlatform().PumpMessages();
  }
  return true;
}

bool GraphicsView::RecordOp(std::uint8_t opcode, std::uint32_t value) {
  bool appended = true;
  try {
    list_.Append(opcode, value);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  return Recorded(appended);
}

bool GraphicsView::RecordText(std::uint8_t opcode, std::string_view text) {
  bool appended = true;
  try {
    list_.AppendText(opcode, text);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  return Recorded(appended);
}

// The position in world coordinates, the update frequency and the refresh
// count are the program's and stay.
void GraphicsView::ResetDrawing() {
  list_.Reset();
  paint_.paintedUpTo = -1;
  paint_.paintPenWidth = 1;
  clipLimits_ = DEFAULT_WINDOW;
  clipWindow_ = DEFAULT_WINDOW;
  worldWindow_ = DEFAULT_WINDOW;
  devicePos_ = {-10.0, -10.0};
}

// The window is not invalidated: the next refresh paints the background
// record, whose fill covers the old picture.
bool GraphicsView::ClearDrawing() {
  ResetDrawing();
  return RecordOp(OP_BKCOLOR, COLOUR_WHITE) && RecordOp(OP_COLOR, COLOUR_BLACK) &&
         RecordOp(OP_PENWIDTH, std::bit_cast<std::uint32_t>(1.0F)) &&
         RecordText(OP_FONTFACE, DEFAULT_FONT_FACE) &&
         RecordOp(OP_FONTSIZE, FontSizeValue(DEFAULT_FONT_POINTS, 0));
}

void GraphicsView::ClearAndRepaint() {
  ResetDrawing();
  surface_->Invalidate(true);
}

void GraphicsView::RefreshView() {
  if (static_cast<std::int64_t>(list_.Count()) <= paint_.paintedUpTo) return;
  surface_->Invalidate(false);
  GetDocument().GetPlatform().PumpMessages();
}

// ---- the document's files

void GraphicsView::SaveFiles(const WindowFiles& files, FileSaveSet& save) {
  save.Stage(files.configFile, configText);
  if (list_.Count() == 0) {
    save.StageRemoval(files.contentFile);
  } else {
    save.Stage(files.contentFile, EncodeDrawing(list_));
  }
}

// A missing contents file leaves the picture a new view starts with, and
// the clip window read after it the default one.
void GraphicsView::RestoreFiles(const WindowFiles& files, RestoreReport& report) {
  RestoreConfigText(files, report);
  try {
    const FileRead contents = ReadRegularFile(files.contentFile, CONTENTS_FILE_LIMIT);
    report.Note(files.contentFile, contents.outcome, false);
    if (contents.Succeeded()) {
      ResetDrawing();
      DecodeDrawing(contents.bytes, list_);
    }
  } catch (const std::bad_alloc&) {
    // No room for the picture: the window opens empty.
    ResetDrawing();
  }
  surface_->Invalidate(true);
}

// Written as four integers, as CLIPWINDOW takes it.
void GraphicsView::SaveLayoutKeys(ProfileFile& layout, const std::string& section) const {
  std::string text;
  for (const double edge : {clipWindow_.x1, clipWindow_.y1, clipWindow_.x2, clipWindow_.y2}) {
    if (!text.empty()) text += ',';
    text += std::to_string(static_cast<std::int32_t>(edge));
  }
  layout.SetString(section, CLIP_WINDOW_KEY, text);
}

// A layout without the key, or with one CLIPWINDOW would refuse, leaves the
// default clip window. Read before the window paints: the erase that
// RestoreFiles asked for replays the picture at this clip window.
void GraphicsView::RestoreLayoutKeys(const ProfileFile& layout, const std::string& section) {
  const std::optional<std::array<std::int32_t, 4>> edges =
      ParseClipWindow(layout.GetString(section, CLIP_WINDOW_KEY, "", CLIP_WINDOW_BUFFER));
  if (!edges) return;
  const auto [x1, y1, x2, y2] = *edges;
  if (!IsClipWindowAllowed(x1, y1, x2, y2)) return;
  clipWindow_ = {static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
                 static_cast<double>(y2)};
}

// ---- the view's program

bool GraphicsView::RunViewProgram() {
  const ViewProgram program = ReadViewProgram();
  if (!ReplaceViewContext()) return true;
  paint_.paintPenColor = COLOUR_BLACK;
  paint_.paintPenWidth = 1;
  paint_.paintBkColor = COLOUR_WHITE;
  // A new view, or one cleared by Clear All, starts with a cleared picture;
  // otherwise the program draws on top of what the view shows.
  if (!list_.HasStorage() && !ClearDrawing()) {
    GetDocument().reportMode = REPORT_EVALUATION;
    ReportFailure(*ViewContext());
    return false;
  }
  ReleaseOnUpdate();
  return RunSourceOrSetupText(program);
}

void GraphicsView::PaintOn(Canvas& canvas) {
  PaintDrawing(list_, clipWindow_, paint_, surface_->ClientWidth(), surface_->ClientHeight(),
               canvas, GetDocument().GetPlatform());
}

// The bitmap is painted with a paint state of its own: the window's next
// paint carries on from where the window's last one stopped, at the
// window's scale, as printing leaves it too.
void GraphicsView::SaveContents() {
  PaintState bitmap = paint_;
  SaveDrawingContents(GetDocument().GetPlatform(), list_, clipWindow_, bitmap);
}

}  // namespace varnel
