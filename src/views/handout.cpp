/*
 * Turns a document's windows into pages and paints them on a page device. HandoutOf gathers the
 * main input and the other windows as titles with either text and font or a pointer to a picture.
 * PaintHandout first has PlanPages break the texts into pages at the device's resolution, then
 * begins and paints the pages in order. The plans point into the handout, and the handout points
 * at the document's views, so both must stay alive and unchanged until painting ends.
 */
#include "views/handout.h"

#include <algorithm>
#include <cmath>

#include "documents/document.h"
#include "documents/workspace.h"
#include "platform/platform.h"
#include "views/graphics_view.h"
#include "views/painting.h"
#include "views/text_view.h"
#include "views/view_font.h"

namespace varnel {

namespace {

constexpr const char* MAIN_INPUT_TITLE = "Main Input";
constexpr int SCREEN_PIXELS_PER_INCH = 96;

// The main input as it stands, in the font a new main input window gets
// when the document has none open.
HandoutWindow MainInputOf(const Document& document) {
  HandoutWindow part;
  part.title = MAIN_INPUT_TITLE;
  // The cast gives null both for a null pointer and for a window that isn't a TextView, so either
  // case falls through to the document's stored text.
  if (const auto* window = dynamic_cast<const TextView*>(document.MainInputWindow())) {
    part.text = window->WindowText();
    part.font = window->LogFont();
    part.pixelsPerInch = window->PixelsPerInch();
    return part;
  }
  part.text = document.mainInput;
  part.pixelsPerInch = SCREEN_PIXELS_PER_INCH;
  part.font = LookUpFont(document.GetWorkspace().GetPlatform(), DEFAULT_FONT_FACE,
                         FontHeight(part.pixelsPerInch, DEFAULT_FONT_POINTS), 0, {});
  return part;
}

// A window that is neither a picture nor a text view keeps a null picture and empty text, which
// PlanPages lays out as one page without lines.
HandoutWindow OutputOf(const DocumentWindow& window) {
  HandoutWindow part;
  if (const auto* view = dynamic_cast<const View*>(&window)) part.title = view->TitleText();
  if (const auto* picture = dynamic_cast<const GraphicsView*>(&window)) {
    part.picture = picture;
  } else if (const auto* text = dynamic_cast<const TextView*>(&window)) {
    part.text = text->WindowText();
    part.font = text->LogFont();
    part.pixelsPerInch = text->PixelsPerInch();
  }
  return part;
}

// A window's font at the device's resolution, so that it keeps its point
// size on paper.
FontDescription DeviceFont(const HandoutWindow& window, int devicePixelsPerInch) {
  FontDescription font = window.font;
  const int screen = window.pixelsPerInch > 0 ? window.pixelsPerInch : SCREEN_PIXELS_PER_INCH;
  // A height of 16 chosen at 96 pixels per inch becomes 16 * 600 / 96 = 100 on a 600 per inch
  // device. The cast comes first so that the product is computed as a double, not an int.
  const double height = static_cast<double>(window.font.height) * devicePixelsPerInch / screen;
  font.height = std::max(1, static_cast<int>(std::lround(height)));
  return font;
}

// The line breaks of a window text: CR LF, a lone LF or a lone CR.
std::vector<std::string_view> SourceLines(std::string_view text) {
  // The pieces are views into text, so its storage must outlive them. A break at the very end
  // yields a last empty line: "a\r\nb\n" gives "a", "b" and "".
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::string ExpandTabs(std::string_view line) {
  std::string expanded;
  expanded.reserve(line.size());
  for (char c : line) {
    if (c == '\t') {
      // Fills up to the next stop: after "ab" a tab adds 8 - 2 = 6 blanks, and at column 8,
      // already a stop, it adds a full 8.
      expanded.append(TAB_COLUMNS - expanded.size() % TAB_COLUMNS, ' ');
    } else {
      expanded.push_back(c);
    }
  }
  return expanded;
}

// Breaks one source line into lines no wider than width.
void BreakLine(const std::string& line, const FontMetrics& metrics, int width,
               std::vector<std::string>& lines) {
  std::size_t start = 0;
  while (line.size() - start > 0) {
    long long used = 0;
    std::size_t end = start;
    std::size_t lastBlank = std::string::npos;
    while (end < line.size()) {
      used += metrics.advances[static_cast<unsigned char>(line[end])];
      // The first character is taken even when it alone exceeds width; otherwise end would stay at
      // start and the outer loop would never finish.
      if (used > width && end > start) break;
      if (line[end] == ' ') lastBlank = end;
      ++end;
    }
    // Goes back to the last blank only if text is left over. With advances of 1 and width 7, "ab
    // cd ef" stops before "f" and is cut after the second blank, into "ab cd " and "ef". The blank
    // stays on the upper line, so no character is lost.
    if (end < line.size() && lastBlank != std::string::npos && lastBlank > start)
      end = lastBlank + 1;
    lines.push_back(line.substr(start, end - start));
    start = end;
  }
  if (line.empty()) lines.emplace_back();
}

// What one page shows: a picture, or lines of a window's text.
struct PagePlan {
  const HandoutWindow* window = nullptr;
  FontDescription font;
  int lineHeight = 1;
  std::vector<std::string> lines;
};

int LinesPerPage(const FontMetrics& metrics, int bodyHeight) {
  // At least one line per page, even when the body is lower than a line: PlanPages steps by this
  // number and would loop forever on 0.
  return std::max(1, bodyHeight / std::max(1, metrics.lineHeight));
}

// Every page of the handout, laid out before the first is painted so that
// each header can tell how many there are.
std::vector<PagePlan> PlanPages(const Handout& handout, PageDevice& device) {
  std::vector<PagePlan> pages;
  for (const HandoutWindow& window : handout.windows) {
    if (window.picture != nullptr) {
      pages.push_back({&window, {}, 1, {}});
      continue;
    }
    const FontDescription font = DeviceFont(window, device.PixelsPerInch());
    const FontMetrics metrics = device.MeasureFont(font);
    std::vector<std::string> lines = SetTextLines(window.text, metrics, device.BodyWidth());
    const auto perPage = static_cast<std::size_t>(LinesPerPage(metrics, device.BodyHeight()));
    // 130 lines at 60 a page give the ranges 0-60, 60-120 and 120-130. SetTextLines returns at
    // least one line, so an empty text still gets its page.
    for (std::size_t first = 0; first < lines.size(); first += perPage) {
      const std::size_t end = std::min(lines.size(), first + perPage);
      PagePlan page{&window, font, metrics.lineHeight, {}};
      page.lines.assign(std::make_move_iterator(lines.begin() + static_cast<long>(first)),
                        std::make_move_iterator(lines.begin() + static_cast<long>(end)));
      pages.push_back(std::move(page));
    }
  }
  return pages;
}

void PaintLines(const PagePlan& page, Canvas& canvas) {
  canvas.SaveState();
  canvas.SetFont(page.font);
  canvas.SetTextColor(COLOUR_BLACK);
  int y = 0;
  for (const std::string& line : page.lines) {
    // An empty line draws nothing but still moves y down, which keeps the blank rows of the text.
    if (!line.empty()) canvas.DrawText(0, y, line);
    y += page.lineHeight;
  }
  canvas.RestoreState();
}

// The whole drawing, scaled to fit the body as it fits a printed page; the
// window's own paint state is left alone.
void PaintPicture(const GraphicsView& view, PageDevice& device, Canvas& canvas,
                  const Platform& platform) {
  PaintState state;
  // A negative value makes PaintDrawing set up its starting pen, font and colours and replay from
  // record 0.
  state.paintedUpTo = -1;
  state.useGivenRect = true;
  state.givenWidth = device.BodyWidth();
  state.givenHeight = device.BodyHeight();
  PaintDrawing(view.Drawing(), view.ClipWindow(), state, device.BodyWidth(), device.BodyHeight(),
               canvas, platform);
}

}  // namespace

Handout HandoutOf(const Document& document) {
  Handout handout;
  handout.documentName = document.Title();
  handout.windows.push_back(MainInputOf(document));
  for (const auto& window : document.Windows()) {
    // The main input was already added as the first part; without this test an open one would
    // appear twice.
    if (!window->IsMainInput()) handout.windows.push_back(OutputOf(*window));
  }
  return handout;
}

std::vector<std::string> SetTextLines(std::string_view text, const FontMetrics& metrics,
                                      int width) {
  std::vector<std::string> lines;
  for (std::string_view line : SourceLines(text))
    BreakLine(ExpandTabs(line), metrics, width, lines);
  return lines;
}

bool PaintHandout(const Handout& handout, PageDevice& device, const Platform& platform) {
  const std::vector<PagePlan> pages = PlanPages(handout, device);
  PageHeader header;
  header.documentName = handout.documentName;
  header.pages = static_cast<int>(pages.size());
  for (const PagePlan& page : pages) {
    if (platform.StopRequested()) return false;
    // One header serves all pages: the name and total stay, while the title and page number change
    // before the next BeginPage.
    header.windowTitle = page.window->title;
    Canvas& canvas = device.BeginPage(header);
    if (page.window->picture != nullptr) {
      PaintPicture(*page.window->picture, device, canvas, platform);
    } else {
      PaintLines(page, canvas);
    }
    ++header.page;
  }
  // PaintDrawing can break off inside a picture when a stop is asked for and reports nothing, so a
  // stop during the last page is noticed only here.
  return !platform.StopRequested();
}

}  // namespace varnel
