#include "shell/view_printing.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QTextDocument>

#include "documents/document.h"
#include "qtcanvas/painter_canvas.h"
#include "shell/file_names.h"
#include "shell/mdi_frame_window.h"
#include "shell/program_text.h"
#include "shell/smooth_pictures_setting.h"
#include "views/graphics_view.h"
#include "views/text_view.h"

namespace varnel {

namespace {

// A page of the printer: pen widths and font sizes in true points.
class PrinterCanvas : public PainterCanvas<Canvas> {
 public:
  explicit PrinterCanvas(QPrinter& printer)
      : PainterCanvas(printer.logicalDpiX(), WorkbenchRendering(1.0)), printer_(printer) {
    // An empty drawing still prints its page.
    BeginPainting();
  }
  ~PrinterCanvas() override { EndPainting(); }

  bool IsPrinter() const override { return true; }

 private:
  QPaintDevice& Device() override { return printer_; }

  QPrinter& printer_;
};

// The view's font scaled to the printer, so that it keeps its point size.
QFont PrinterFont(const TextView& view, const QPrinter& printer) {
  FontDescription font = view.LogFont();
  const int screen = view.PixelsPerInch() > 0 ? view.PixelsPerInch() : 96;
  font.height =
      static_cast<int>(static_cast<double>(printer.logicalDpiY()) / screen * view.LogFont().height);
  return FontOf(font, SmoothPictures());
}

// The text laid out for the printer's pages, with the document's own
// margins and page numbers.
void PrintText(const TextView& view, QPrinter& printer) {
  QTextDocument document;
  document.setDefaultFont(PrinterFont(view, printer));
  document.setPlainText(ProgramTextToWidget(view.WindowText()));
  document.print(&printer);
}

// The whole drawing on one page. The window's paint state is kept aside,
// since the printer's scale and pen are no use to the window's next paint.
void PrintDrawing(GraphicsView& view, QPrinter& printer) {
  const PaintState window = view.Paint();
  PaintState& paint = view.Paint();
  paint.paintedUpTo = -1;
  paint.givenWidth = printer.width();
  paint.givenHeight = printer.height();
  {
    PrinterCanvas canvas(printer);
    view.PaintOn(canvas);
  }
  view.Paint() = window;
}

// Where no printer is installed, printing writes a PDF file the user names.
bool ChoosePrinter(View& view, QPrinter& printer, QWidget* parent) {
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    const QString name =
        QFileDialog::getSaveFileName(parent, QObject::tr("Print to File"), DefaultPdfPath(view),
                                     QObject::tr("PDF files (*.pdf)"));
    if (name.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(name);
    return true;
  }
  QPrintDialog dialog(&printer, parent);
  if (view.IsGraphicsWindow()) dialog.setMinMax(1, 1);
  return dialog.exec() == QDialog::Accepted;
}

// The print job, and with it the title of a PDF file, is named as the
// window is: its caption is already converted as the window shows it.
QString JobName(View& view) {
  const auto* frame = dynamic_cast<const MdiFrameWindow*>(&view.Frame());
  return frame != nullptr && frame->Window() != nullptr ? frame->Window()->windowTitle()
                                                        : QString();
}

}  // namespace

void PrintViewTo(View& view, QPrinter& printer) {
  printer.setDocName(JobName(view));
  if (auto* graphics = dynamic_cast<GraphicsView*>(&view)) return PrintDrawing(*graphics, printer);
  if (auto* text = dynamic_cast<TextView*>(&view)) PrintText(*text, printer);
}

void PrintView(View& view, QPrinter& printer, QWidget* parent) {
  if (!view.CanPrint()) return;
  if (!ChoosePrinter(view, printer, parent)) return;
  PrintViewTo(view, printer);
}

void PreviewView(View& view, QPrinter& printer, QWidget* parent) {
  if (!view.CanPrint()) return;
  // A picture is one page; a text has as many as it takes.
  const int pages = view.IsGraphicsWindow() ? 1 : 0;
  printer.setFromTo(pages, pages);
  QPrintPreviewDialog dialog(&printer, parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [&view](QPrinter* target) { PrintViewTo(view, *target); });
  dialog.exec();
}

QString DefaultPdfPath(const View& view) { return DefaultPdfPath(view.GetDocument()); }

QString DefaultPdfPath(const Document& document) {
  if (document.PathName().empty()) return QStringLiteral("Untitled.pdf");
  const QFileInfo file(FileNameToWidget(document.PathName()));
  return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
}

}  // namespace varnel
