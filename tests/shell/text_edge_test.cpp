// Texts crossing between the core's 8-bit bytes and Qt's Unicode: the same
// bytes come back from every Qt class that shows or edits them, the
// no-break space and the bytes above 127 included, and file names keep
// the system's own encoding.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "documents/document.h"
#include "shell/child_window.h"
#include "shell/mdi_frame_window.h"
#include "shell/shell_platform.h"
#include "shell/text_edit_control.h"
#include "shell/user_input_dialog.h"
#include "shell/view_printing.h"
#include "shell_fixture.h"
#include "support/text_edge_cases.h"

namespace varnel {
namespace {

QByteArray Bytes(const std::string& text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Runs step on the first modal window of type Widget once it is open; step
// must close it.
template <typename Widget>
void WhenModal(std::function<void(Widget&)> step, int attempts = 200) {
  QTimer::singleShot(attempts == 200 ? 0 : 5, [step, attempts] {
    if (auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget())) {
      step(*widget);
    } else if (attempts > 0) {
      WhenModal<Widget>(step, attempts - 1);
    }
  });
}

// A single-line control takes only the rows without line breaks.
void AddEdgeRows(bool lines = true) {
  QTest::addColumn<QByteArray>("set");
  QTest::addColumn<QByteArray>("expected");
  for (const testing::TextEdgeCase& edge : testing::TextEdgeCases()) {
    if (!lines && edge.set.find_first_of("\r\n") != std::string::npos) continue;
    QTest::newRow(edge.name) << Bytes(edge.set) << Bytes(edge.expected);
  }
}

}  // namespace

class TextEdgeTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void editControlGivesBackEveryByte_data() { AddEdgeRows(); }
  void editControlGivesBackEveryByte() {
    QFETCH(QByteArray, set);
    QFETCH(QByteArray, expected);
    QPlainTextEdit widget;
    TextEditControl control(widget);
    control.SetText(set.toStdString());
    QCOMPARE(Bytes(control.Text()), expected);
    widget.moveCursor(QTextCursor::Start);
    const qsizetype lineEnd = expected.indexOf('\r');
    QCOMPARE(Bytes(control.CaretLine(1000)), lineEnd < 0 ? expected : expected.left(lineEnd));
  }

  // Typed and pasted characters read back as the bytes of the same
  // characters; one beyond Latin-1 is one '?'.
  void editControlReadsWhatTheUserTyped() {
    QPlainTextEdit widget;
    TextEditControl control(widget);
    // Keys as a keyboard layout gives them: a no-break space is AltGr+Space
    // on many, with no key code of its own.
    for (const QChar typed : QString::fromLatin1("a\xA0\xE9")) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed));
      QApplication::sendEvent(&widget, &press);
    }
    widget.insertPlainText(QString::fromUcs4(U"\U0001F600\u20AC") + QChar(0xFF));
    QCOMPARE(Bytes(control.Text()), QByteArray("a\xA0\xE9??\xFF"));
    QCOMPARE(Bytes(control.CaretLine(100)), QByteArray("a\xA0\xE9??\xFF"));
  }

  // A view's title is program text; the document's title is a file name.
  void captionShowsTheTitleAndTheFileName() {
    QMdiArea area;
    auto* child = new ChildWindow(new QWidget);
    area.addSubWindow(child);
    MdiFrameWindow frame(*child);
    frame.SetCaption("Kurve \xFC\xA0\xFF",
                     "Gr\xC3\xBC\xC3\x9F"
                     "e.vnl");
    QCOMPARE(child->windowTitle(),
             QString::fromLatin1("Kurve \xFC\xA0\xFF") + " - " + QString::fromUtf8("Grüße.vnl"));
    QCOMPARE(Bytes(frame.Caption()), QByteArray("Kurve \xFC\xA0\xFF - Gr\xC3\xBC\xC3\x9F"
                                                "e.vnl"));
  }

  // A program's message is shown as it stands: its bytes as characters, its
  // line breaks as lines, and never read as markup.
  void messageBoxShowsTheTextAsItStands_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Latin-1") << QByteArray("Gr\xFC\xDF\xA0\xFF")
                             << QString::fromLatin1("Gr\xFC\xDF\xA0\xFF");
    QTest::newRow("CR LF") << QByteArray("one\r\ntwo") << QString("one\ntwo");
    QTest::newRow("markup") << QByteArray("<b>x</b> &amp;") << QString("<b>x</b> &amp;");
  }
  void messageBoxShowsTheTextAsItStands() {
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);
    ShellPlatform platform("/opt/varnel/", "");
    QString seen;
    Qt::TextFormat format = Qt::AutoText;
    WhenModal<QMessageBox>([&](QMessageBox& box) {
      seen = box.text();
      format = box.textFormat();
      box.accept();
    });
    platform.ShowMessage(text.toStdString(), MessageButtons::Ok, MessageIcon::None, HELP_NONE);
    QCOMPARE(seen, shown);
    QCOMPARE(format, Qt::PlainText);
  }

  // The print job, and the title of a PDF file, are named as the window.
  void printingNamesTheJobAsTheWindow() {
    testing::ShellFixture fixture;
    Document& document = fixture.workspace.NewDocumentWithoutFile();
    for (View* view : {static_cast<View*>(document.OpenTextWindow(0)),
                       static_cast<View*>(document.OpenGraphicsWindow(0))}) {
      QVERIFY(view != nullptr);
      view->Frame().SetCaption("Tabelle \xE4\xA0",
                               "Gr\xC3\xBC\xC3\x9F"
                               "e.vnl");
      QTemporaryDir folder;
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(folder.filePath("printed.pdf"));
      PrintViewTo(*view, printer);
      QCOMPARE(printer.docName(),
               QString::fromLatin1("Tabelle \xE4\xA0") + " - " + QString::fromUtf8("Grüße.vnl"));
    }
  }

  void userInputGivesBackTheBytes_data() { AddEdgeRows(false); }
  void userInputGivesBackTheBytes() {
    QFETCH(QByteArray, set);
    std::string input = set.toStdString();
    QString prompt;
    WhenModal<UserInputDialog>([&prompt](UserInputDialog& dialog) {
      prompt = dialog.findChild<QLabel*>()->text();
      dialog.accept();
    });
    QVERIFY(UserInputDialog::Ask(nullptr, "Wert \xE4\xA0?", input));
    QCOMPARE(Bytes(input), set);
    QCOMPARE(prompt, QString::fromLatin1("Wert \xE4\xA0?"));
  }
};

}  // namespace varnel

QTEST_MAIN(varnel::TextEdgeTest)
#include "text_edge_test.moc"
