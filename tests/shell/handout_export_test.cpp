// Export PDF in the workbench: the handout of the windows as they stand,
// the refusal while the document's program runs, and a file that cannot be
// written.
#include "shell/handout_export.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "shell_fixture.h"
#include "views/graphics_view.h"
#include "views/text_view.h"

using namespace varnel;
using namespace varnel::testing;

class HandoutExportTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    fixture_ = std::make_unique<ShellFixture>();
    QVERIFY(folder_.isValid());
    document_ = &fixture_->workspace.NewDocumentWithoutFile();
  }
  void cleanup() { fixture_.reset(); }

  // The main input, a text of two pages and a picture of one.
  void everyWindowGetsItsPages() {
    auto* text = dynamic_cast<TextView*>(document_->OpenTextWindow(0));
    QVERIFY(text != nullptr);
    std::string lines;
    for (int i = 0; i < 100; ++i) lines += "line " + std::to_string(i) + "\r\n";
    text->SetWindowText(lines);
    auto* picture = dynamic_cast<GraphicsView*>(document_->OpenGraphicsWindow(1));
    QVERIFY(picture != nullptr);
    QVERIFY(picture->ClearDrawing());
    picture->MoveToWorld(0, 0);
    picture->LineToWorld(30000, 30000);
    const QString path = folder_.filePath("talk.pdf");
    QVERIFY(WriteHandoutFile(*document_, path, PageSize::A4));
    QCOMPARE(fixture_->platform.boxes, std::vector<std::string>{});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QCOMPARE(PageCount(pdf), 4);
  }

  void refusedWhileTheProgramRuns() {
    {
      const Document::RunScope running(*document_);
      // A dialog shown here would wait for the user: the refusal comes first.
      ExportHandoutCommand(*document_, nullptr);
    }
    QCOMPARE(fixture_->platform.boxes,
             std::vector<std::string>{
                 "Do not export the document while the main template is still executing."});
  }

  void aFileThatCannotBeWrittenIsToldAndLeavesNothing() {
    const QString path = folder_.filePath("missing/talk.pdf");
    QVERIFY(!WriteHandoutFile(*document_, path, PageSize::Letter));
    QCOMPARE(fixture_->platform.boxes,
             std::vector<std::string>{"Could not write the file " + path.toStdString() + "."});
    QVERIFY(!QFile::exists(path));
  }

 private:
  std::unique_ptr<ShellFixture> fixture_;
  QTemporaryDir folder_;
  Document* document_ = nullptr;
};

QTEST_MAIN(HandoutExportTest)
#include "handout_export_test.moc"
