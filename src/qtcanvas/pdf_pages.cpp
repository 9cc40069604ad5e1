#include "qtcanvas/pdf_pages.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QIODevice>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPolygon>
#include <algorithm>

#include "qtcanvas/painter_canvas.h"

namespace varnel {

namespace {

// Printing's resolution: fine enough that no step of a picture shows.
constexpr int PDF_PIXELS_PER_INCH = 1200;
constexpr double MARGIN_MILLIMETRES = 15.0;
constexpr double HEADER_POINTS = 8.0;
// A line of the drawing is one stroke of up to this many points: a run of
// LINETOs in one pen makes a path, not a stroke per segment, and no path
// grows so long that a viewer stumbles over it.
constexpr qsizetype MOST_POINTS_PER_STROKE = 4096;

// The file's bytes handed on as QPdfWriter writes them.
class PieceDevice : public QIODevice {
 public:
  explicit PieceDevice(PdfPages::Writer write) : write_(std::move(write)) {
    open(QIODevice::WriteOnly);
  }
  bool isSequential() const override { return true; }
  bool Failed() const { return failed_; }

 protected:
  qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (failed_ || !write_(std::string_view(data, static_cast<std::size_t>(size)))) {
      failed_ = true;
      return -1;
    }
    return size;
  }

 private:
  PdfPages::Writer write_;
  bool failed_ = false;
};

// The pages' canvas: a printer's, whose painter stays open from the first
// page to the end of the file, and which strokes runs of lines together.
class PdfCanvas : public PainterCanvas<Canvas> {
 public:
  PdfCanvas(QPdfWriter& writer, Rendering rendering)
      : PainterCanvas(writer.resolution(), rendering), writer_(writer) {}
  ~PdfCanvas() override { Close(); }

  bool IsPrinter() const override { return true; }

  // Opens the painter for the whole file: the painting routine's own saves
  // and restores then never close it between pages.
  QPainter& Open() {
    if (!open_) {
      open_ = true;
      PainterCanvas::SaveState();
    }
    return ActivePainter();
  }
  // Ends the file.
  void Close() {
    if (!open_) return;
    StrokeLines();
    open_ = false;
    PainterCanvas::RestoreState();
  }

  void StrokeLines() {
    if (line_.size() >= 2) {
      QPainter& painter = ActivePainter();
      painter.setPen(CurrentPen());
      painter.drawPolyline(line_);
    }
    line_.clear();
  }

  void RestoreState() override {
    StrokeLines();
    PainterCanvas::RestoreState();
  }
  void SetPen(int width, std::uint32_t colour) override {
    StrokeLines();
    PainterCanvas::SetPen(width, colour);
  }
  void MoveTo(int x, int y) override {
    if (current_ != QPoint(x, y)) StrokeLines();
    current_ = QPoint(x, y);
  }
  void LineTo(int x, int y) override {
    if (line_.size() >= MOST_POINTS_PER_STROKE) StrokeLines();
    if (line_.isEmpty()) line_.append(current_);
    current_ = QPoint(x, y);
    line_.append(current_);
  }
  void DrawText(int x, int y, std::string_view text) override {
    StrokeLines();
    PainterCanvas::DrawText(x, y, text);
  }
  void FillRect(int left, int top, int right, int bottom, std::uint32_t colour) override {
    StrokeLines();
    PainterCanvas::FillRect(left, top, right, bottom, colour);
  }

 private:
  QPaintDevice& Device() override { return writer_; }

  QPdfWriter& writer_;
  bool open_ = false;
  QPoint current_;
  QPolygon line_;
};

QPageSize::PageSizeId PageSizeId(PageSize size) {
  return size == PageSize::Letter ? QPageSize::Letter : QPageSize::A4;
}

QFont HeaderFont() {
  QFont font = QGuiApplication::font();
  font.setPointSizeF(HEADER_POINTS);
  return font;
}

}  // namespace

PageSize LocalePageSize() {
  const QLocale locale = QLocale::system();
  if (locale.measurementSystem() == QLocale::ImperialUSSystem) return PageSize::Letter;
  switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Philippines:
    case QLocale::PuertoRico:
    case QLocale::Venezuela:
      return PageSize::Letter;
    default:
      return PageSize::A4;
  }
}

struct PdfPages::Parts {
  Parts(Writer write, Rendering givenRendering)
      : device(std::move(write)),
        writer(&device),
        canvas(writer, givenRendering),
        rendering(givenRendering) {}

  PieceDevice device;
  QPdfWriter writer;
  PdfCanvas canvas;
  Rendering rendering;
  QFont headerFont = HeaderFont();
  int headerHeight = 0;
  bool begun = false;
};

PdfPages::PdfPages(PageSize size, Rendering rendering, const std::string& documentName,
                   Writer write)
    : parts_(std::make_unique<Parts>(std::move(write), rendering)) {
  QPdfWriter& writer = parts_->writer;
  writer.setResolution(PDF_PIXELS_PER_INCH);
  writer.setPageLayout(QPageLayout(
      QPageSize(PageSizeId(size)), QPageLayout::Portrait,
      QMarginsF(MARGIN_MILLIMETRES, MARGIN_MILLIMETRES, MARGIN_MILLIMETRES, MARGIN_MILLIMETRES),
      QPageLayout::Millimeter));
  writer.setTitle(
      QString::fromLocal8Bit(documentName.data(), static_cast<qsizetype>(documentName.size())));
  writer.setCreator(QStringLiteral("Varnel"));
  // A header line, and as much again between it and the body.
  parts_->headerHeight = 2 * QFontMetrics(parts_->headerFont, &writer).lineSpacing();
}

PdfPages::~PdfPages() = default;

int PdfPages::PixelsPerInch() const { return parts_->writer.resolution(); }
int PdfPages::BodyWidth() const { return parts_->writer.width(); }
int PdfPages::BodyHeight() const {
  return std::max(1, parts_->writer.height() - parts_->headerHeight);
}

FontMetrics PdfPages::MeasureFont(const FontDescription& font) {
  const QFontMetrics metrics(FontOf(font, parts_->rendering.antialias), &parts_->writer);
  FontMetrics measured;
  measured.lineHeight = std::max(1, metrics.lineSpacing());
  for (int c = 0; c < 256; ++c) {
    measured.advances[static_cast<std::size_t>(c)] =
        metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
  }
  return measured;
}

// The document's name and the window's title on the left, the page's
// number on the right, a thin rule below them.
Canvas& PdfPages::BeginPage(const PageHeader& header) {
  Parts& parts = *parts_;
  parts.canvas.StrokeLines();
  if (parts.begun) parts.writer.newPage();
  parts.begun = true;
  QPainter& painter = parts.canvas.Open();
  painter.resetTransform();
  painter.setClipping(false);
  painter.setFont(parts.headerFont);
  painter.setPen(QColor(Qt::black));
  const int width = parts.writer.width();
  const QFontMetrics metrics(parts.headerFont, &parts.writer);
  const QRect line(0, 0, width, metrics.height());
  const QString name = QString::fromLocal8Bit(header.documentName.data(),
                                              static_cast<qsizetype>(header.documentName.size()));
  const QString title = QString::fromLatin1(header.windowTitle.data(),
                                            static_cast<qsizetype>(header.windowTitle.size()));
  const QString page = QStringLiteral("Page %1 of %2").arg(header.page).arg(header.pages);
  const int pageWidth = metrics.horizontalAdvance(page);
  const QString left = title.isEmpty() ? name : name + QStringLiteral(" \u2014 ") + title;
  painter.drawText(
      line.adjusted(0, 0, -pageWidth - metrics.averageCharWidth() * 2, 0),
      Qt::AlignLeft | Qt::AlignVCenter,
      metrics.elidedText(left, Qt::ElideRight, width - pageWidth - metrics.averageCharWidth() * 2));
  painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, page);
  const int ruleY = metrics.height() + metrics.descent();
  painter.setPen(QPen(QColor(Qt::gray), 0));
  painter.drawLine(0, ruleY, width, ruleY);
  painter.translate(0, parts.headerHeight);
  painter.setClipRect(QRect(0, 0, width, BodyHeight()));
  return parts.canvas;
}

bool PdfPages::Finish() {
  Parts& parts = *parts_;
  // A file of no page still gets one, so that it is a whole PDF file.
  if (!parts.begun) parts.canvas.Open();
  parts.canvas.Close();
  return !parts.device.Failed();
}

}  // namespace varnel
