// A PDF file of pages, written through QPdfWriter in pieces to whoever
// keeps the file: each page gets a small header, and its body is painted
// as vectors through the canvas calls every picture is painted with.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/page_device.h"

namespace varnel {

// Letter where the locale measures in inches or its territory uses Letter
// paper, A4 everywhere else.
PageSize LocalePageSize();

class PdfPages : public PageDevice {
 public:
  // write takes each piece of the file in order; false ends the writing,
  // and Finish then fails.
  using Writer = std::function<bool(std::string_view)>;

  // A document of pages of that size, titled as the document is; needs the
  // Gui application.
  PdfPages(PageSize size, Rendering rendering, const std::string& documentName, Writer write);
  ~PdfPages() override;
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  int PixelsPerInch() const override;
  int BodyWidth() const override;
  int BodyHeight() const override;
  FontMetrics MeasureFont(const FontDescription& font) override;
  Canvas& BeginPage(const PageHeader& header) override;
  bool Finish() override;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace varnel
