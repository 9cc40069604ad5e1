// The handout of a document: the main input, then every output window in
// window order (the order a save and varnel-run's export number them), each
// on one page or more of a page device. A text window's text is set in its
// own font and broken across pages; a picture is replayed whole onto one
// page through the painting routine. varnel-run's --pdf and the workbench's
// Export PDF both make it from here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font_description.h"
#include "platform/page_device.h"

namespace varnel {

class Document;
class GraphicsView;
class Platform;

// One window as the handout shows it.
struct HandoutWindow {
  std::string title;  // "Main Input", or the template's title of the view
  // A picture; null for a text window.
  const GraphicsView* picture = nullptr;
  // A text window's text (CR LF line breaks), its font and the screen
  // resolution the font's height was chosen for.
  std::string text;
  FontDescription font;
  int pixelsPerInch = 96;
};

struct Handout {
  std::string documentName;  // the title windows show: the document's file name
  std::vector<HandoutWindow> windows;
};

// The document's handout. The main input comes from its window when the
// document has one, from the document's text when that window was closed.
// The views stay the document's: the handout only points at their pictures.
Handout HandoutOf(const Document& document);

// Spaces that a tab advances a text line to the next multiple of.
inline constexpr int TAB_COLUMNS = 8;

// A text's lines as they are set in a body width wide: tabs made spaces,
// a line too long broken after its last blank that fits, or where it
// reaches the edge when it has none; every line holds a character at
// least. An empty text is one empty line.
std::vector<std::string> SetTextLines(std::string_view text, const FontMetrics& metrics, int width);

// Paints the handout, one page after the other, each header telling the
// page's number among all of them. False when a stop was asked for
// (Platform::StopRequested) before the last page was painted: the device
// then holds a handout cut short.
bool PaintHandout(const Handout& handout, PageDevice& device, const Platform& platform);

}  // namespace varnel
