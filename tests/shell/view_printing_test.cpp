// Printing text and graphics views into PDF files, the refusal while the
// document's program runs, and the file offered where no printer exists.
#include "shell/view_printing.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "shell_fixture.h"
#include "views/graphics_view.h"
#include "views/text_view.h"

using namespace varnel;
using namespace varnel::testing;

namespace {

// Prints views through PrintViewTo into numbered PDF files in a temporary folder and judges the
// raw bytes: header, end mark and page count. Each test row gets a new fixture and document from
// init, while the folder and the file counter last for the whole run. The refusal is checked
// through the fixture's platform, which records message texts instead of showing boxes. File
// naming is checked on DefaultPdfPath alone, with nothing printed.
const char* const REFUSAL = "Do not use printing while a program is still executing.";

}  // namespace

class ViewPrintingTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    fixture_ = std::make_unique<ShellFixture>();
    // A failed check here returns before document_ is set, and Qt Test then skips the test
    // function.
    QVERIFY(folder_.isValid());
    document_ = &fixture_->workspace.NewDocumentWithoutFile();
  }
  // The workspace goes with the fixture, so document_ must not be used again until init has set it
  // anew.
  void cleanup() { fixture_.reset(); }

  void textPrintsOnAsManyPagesAsItTakes_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("fewestPages");
    QTest::addColumn<int>("mostPages");
    QTest::newRow("empty") << 0 << 1 << 1;
    QTest::newRow("short") << 3 << 1 << 1;
    // At the screen's 12 points, some 60 lines fill an A4 page: a font left
    // in screen pixels on the printer would put them all on one.
    QTest::newRow("long") << 400 << 5 << 9;
  }
  void textPrintsOnAsManyPagesAsItTakes() {
    QFETCH(int, lines);
    QFETCH(int, fewestPages);
    QFETCH(int, mostPages);
    auto* view = dynamic_cast<TextView*>(document_->OpenTextWindow(0));
    QVERIFY(view != nullptr);
    std::string text;
    for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i) + "\r\n";
    view->SetWindowText(text);
    const QByteArray pdf = PrintToPdf(*view);
    QVERIFY(pdf.startsWith("%PDF-"));
    // Trimmed first, because a line break may follow the end mark.
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QVERIFY2(PageCount(pdf) >= fewestPages && PageCount(pdf) <= mostPages,
             qPrintable(QString::number(PageCount(pdf))));
  }

  void drawingPrintsOnOnePageAndLeavesTheWindowsPaint() {
    auto* view = dynamic_cast<GraphicsView*>(document_->OpenGraphicsWindow(0));
    QVERIFY(view != nullptr);
    QVERIFY(view->ClearDrawing());
    view->SetPenWidth(2);
    // The lines fan across the drawing: the first runs from (0, 0) to (30000, 30000), the last
    // from (0, 29400) to (30000, 600).
    for (int i = 0; i < 50; ++i) {
      view->MoveToWorld(0, 600 * i);
      view->LineToWorld(30000, 30000 - 600 * i);
    }
    view->DrawTextHere("printed");
    view->RefreshView();
    // This has to be a copy. Held by reference, as the state after printing is below, it would be
    // compared with itself and could not show a change made by printing.
    const PaintState before = view->Paint();
    const QByteArray pdf = PrintToPdf(*view);
    QVERIFY(pdf.startsWith("%PDF-"));
    QCOMPARE(PageCount(pdf), 1);
    // The size tells a page with the drawing on it from one that is merely present.
    QVERIFY(pdf.size() > 1000);
    const PaintState& after = view->Paint();
    QCOMPARE(after.paintedUpTo, before.paintedUpTo);
    QCOMPARE(after.paintPenWidth, before.paintPenWidth);
    QCOMPARE(after.paintX, before.paintX);
    QVERIFY(after.paintFont == before.paintFont);
  }

  // With no drawing calls made, the view must still give one page rather than a file without
  // pages.
  void anEmptyDrawingStillPrintsItsPage() {
    auto* view = dynamic_cast<GraphicsView*>(document_->OpenGraphicsWindow(0));
    const QByteArray pdf = PrintToPdf(*view);
    QVERIFY(pdf.startsWith("%PDF-"));
    QCOMPARE(PageCount(pdf), 1);
  }

  void refusedWhileTheProgramRuns_data() {
    QTest::addColumn<bool>("graphics");
    QTest::addColumn<bool>("preview");
    QTest::newRow("print text") << false << false;
    QTest::newRow("preview text") << false << true;
    QTest::newRow("print graphics") << true << false;
    QTest::newRow("preview graphics") << true << true;
  }
  void refusedWhileTheProgramRuns() {
    QFETCH(bool, graphics);
    QFETCH(bool, preview);
    DocumentWindow* window =
        graphics ? document_->OpenGraphicsWindow(0) : document_->OpenTextWindow(0);
    auto& view = dynamic_cast<View&>(*window);
    {
      // The document counts as running until this object goes at the end of the block, so the
      // print or preview call has to stay inside it.
      const Document::RunScope running(*document_);
      // A dialog shown here would wait for the user: the refusal comes first.
      QPrinter printer;
      preview ? PreviewView(view, printer, nullptr) : PrintView(view, printer, nullptr);
    }
    // Comparing the whole list also proves that the refusal came once and that no other message
    // was shown.
    QCOMPARE(fixture_->platform.boxes, std::vector<std::string>{REFUSAL});
  }

  void pdfFileIsNamedAfterTheDocument() {
    auto& untitled = dynamic_cast<View&>(*document_->OpenTextWindow(0));
    // A document without a file gives a bare name with no folder.
    QCOMPARE(DefaultPdfPath(untitled), QString("Untitled.pdf"));
    // The file does not exist yet, so the document is created under this name. Its PDF keeps the
    // folder and the space and changes only the ending: "my talk.vnl" becomes "my talk.pdf".
    const std::string path = folder_.filePath("my talk.vnl").toStdString();
    Document* named = fixture_->workspace.OpenOrCreateDocument(path);
    QVERIFY(named != nullptr && !named->Windows().empty());
    QCOMPARE(DefaultPdfPath(dynamic_cast<View&>(*named->Windows().front())),
             folder_.filePath("my talk.pdf"));
  }

 private:
  QByteArray PrintToPdf(View& view) {
    // Counted up before use, so the first file is print1.pdf and no later test can read one left
    // by an earlier test.
    const QString name = folder_.filePath(QString("print%1.pdf").arg(++printed_));
    {
      // The printer is destroyed at the end of this block, before the file is opened for reading.
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(name);
      printer.setPageSize(QPageSize(QPageSize::A4));
      PrintViewTo(view, printer);
    }
    QFile file(name);
    // A file that cannot be opened gives empty bytes, which then fail the caller's check for the
    // PDF header.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
  }

  std::unique_ptr<ShellFixture> fixture_;
  QTemporaryDir folder_;
  Document* document_ = nullptr;
  int printed_ = 0;
};

QTEST_MAIN(ViewPrintingTest)
#include "view_printing_test.moc"
