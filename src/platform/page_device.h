// A device of numbered pages, such as a PDF file: a handout of a document
// is painted on it page by page, each page under a header the device draws
// itself, its body through the same canvas calls a window paints with.
#pragma once

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/font_description.h"

namespace varnel {

enum class PageSize { A4, Letter };

// "A4" or "Letter", in any letter case; nothing for any other name.
inline std::optional<PageSize> ParsePageSize(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "a4") return PageSize::A4;
  if (lower == "letter") return PageSize::Letter;
  return std::nullopt;
}

// What the header of one page says.
struct PageHeader {
  std::string documentName;  // a file name, in the system's own encoding
  std::string windowTitle;   // 8-bit text, as window captions hold it
  int page = 1;              // 1 for the first page of the whole device
  int pages = 1;
};

// How a font sets text on the device: the distance from one line to the
// next and the advance of each 8-bit character, in device units.
struct FontMetrics {
  int lineHeight = 1;
  std::array<int, 256> advances{};
};

class PageDevice {
 public:
  virtual ~PageDevice() = default;

  // The device's units per inch, which fonts and pens are scaled by.
  virtual int PixelsPerInch() const = 0;
  // The body of every page, below its header, in device units.
  virtual int BodyWidth() const = 0;
  virtual int BodyHeight() const = 0;
  virtual FontMetrics MeasureFont(const FontDescription& font) = 0;

  // Begins the next page, the first one included, and draws its header. The
  // canvas paints the page's body: its origin is the body's top-left corner,
  // and nothing reaches beyond the body. It is a printer's canvas: pen widths
  // and font sizes are true points.
  virtual Canvas& BeginPage(const PageHeader& header) = 0;

  // Ends the last page and the device; false when it could not be written.
  virtual bool Finish() = 0;
};

}  // namespace varnel
