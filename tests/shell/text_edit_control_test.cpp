// The text view's edit control over a QPlainTextEdit: CR LF text in and
// out, the caret as an index into that text, and which changes are told.
#include "shell/text_edit_control.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <memory>
#include <string>

#include "shell/program_highlighter.h"

using varnel::FontDescription;
using varnel::TextEditControl;

class TextEditControlTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each test gets a fresh widget and control. The control works on a widget it is handed by
  // reference, so the widget is made first.
  void init() {
    widget_ = std::make_unique<QPlainTextEdit>();
    control_ = std::make_unique<TextEditControl>(*widget_);
  }
  // The control goes before the widget it refers to; the opposite order is tried on purpose in
  // aControlWithoutItsWidgetDoesNothing().
  void cleanup() {
    control_.reset();
    widget_.reset();
  }

  void textHoldsCrLfLineBreaks_data() {
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("one line") << QByteArray("abc") << QByteArray("abc");
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
    QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR") << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n");
    // CR LF is taken as a pair before a lone CR or LF: "\r\r\n" is a CR and a CR LF, and "\n\r" an
    // LF and a CR, so each makes two line breaks.
    QTest::newRow("mixed") << QByteArray("a\r\r\nb\n\rc") << QByteArray("a\r\n\r\nb\r\n\r\nc");
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << QByteArray("\r\n\r\n");
    QTest::newRow("8-bit bytes") << QByteArray("caf\xE9 \xFF") << QByteArray("caf\xE9 \xFF");
  }
  void textHoldsCrLfLineBreaks() {
    QFETCH(QByteArray, set);
    QFETCH(QByteArray, expected);
    control_->SetText(set.toStdString());
    QCOMPARE(QByteArray::fromStdString(control_->Text()), expected);
  }

  // The caret is put where a user would put it; anchor and position are
  // positions of the widget's document, one character a line break.
  void caretIndexesCountCrLfAsTwo_data() {
    // Each line break before a position adds one to its index in Text(). Widget position 9, the
    // "g", has three breaks before it and becomes 12; its line starts at widget position 8, which
    // becomes 11.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("lineStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QByteArray>("line");
    // The text is "ab\r\ncde\r\n\r\nfg": widget positions a0 b1 c3 d4 e5 f8 g9.
    QTest::newRow("start") << 0 << 0 << 0 << 0 << 100 << QByteArray("ab");
    QTest::newRow("end of the first line") << 2 << 2 << 0 << 2 << 100 << QByteArray("ab");
    QTest::newRow("second line") << 4 << 4 << 4 << 5 << 100 << QByteArray("cde");
    QTest::newRow("empty line") << 7 << 7 << 9 << 9 << 100 << QByteArray("");
    QTest::newRow("last line") << 9 << 9 << 11 << 12 << 100 << QByteArray("fg");
    QTest::newRow("end of the text") << 10 << 10 << 11 << 13 << 100 << QByteArray("fg");
    QTest::newRow("selected forward") << 1 << 9 << 11 << 12 << 100 << QByteArray("fg");
    // The caret's line follows the moving end of the selection, here position 1 in the first line,
    // but SelectionEnd() is the later end whichever way the user selected: widget position 9,
    // index 12.
    QTest::newRow("selected backward") << 9 << 1 << 0 << 12 << 100 << QByteArray("ab");
    QTest::newRow("line cut") << 4 << 4 << 4 << 5 << 2 << QByteArray("cd");
    QTest::newRow("line of no length") << 4 << 4 << 4 << 5 << 0 << QByteArray("");
  }
  void caretIndexesCountCrLfAsTwo() {
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(int, lineStart);
    QFETCH(int, selectionEnd);
    QFETCH(int, maxLength);
    QFETCH(QByteArray, line);
    control_->SetText("ab\r\ncde\r\n\r\nfg");
    QTextCursor cursor = widget_->textCursor();
    // The first call drops any selection and sets the anchor; the second moves only the position.
    // Equal values leave a bare caret.
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    widget_->setTextCursor(cursor);
    QCOMPARE(control_->CaretLineStart(), static_cast<std::size_t>(lineStart));
    QCOMPARE(control_->SelectionEnd(), static_cast<std::size_t>(selectionEnd));
    QCOMPARE(QByteArray::fromStdString(control_->CaretLine(static_cast<std::size_t>(maxLength))),
             line);
    // The indexes point into Text() where the caret's line begins.
    const std::string text = control_->Text();
    QCOMPARE(QByteArray::fromStdString(text.substr(control_->CaretLineStart(), line.size())), line);
  }

  void onlyTheUsersChangesAreTold() {
    int changes = 0;
    control_->SetChangeHandler([&changes] { ++changes; });
    control_->SetText("program output\r\n");
    FontDescription font{"Fixedsys", 16};
    control_->SetFont(font);
    // Setting the text and setting the font both alter the widget's document, yet neither may
    // reach the handler.
    QCOMPARE(changes, 0);
    widget_->moveCursor(QTextCursor::End);
    // Each typed character is told by itself, so two keys make exactly two changes.
    QTest::keyClicks(widget_.get(), "xy");
    QCOMPARE(changes, 2);
    widget_->undo();
    // How many changes an undo is told as is left open; it must be told at least once.
    QVERIFY(changes > 2);
    const int beforePaste = changes;
    widget_->selectAll();
    widget_->cut();
    QVERIFY(changes > beforePaste);
    QCOMPARE(control_->Text(), std::string());
  }

  // Colouring lays the same characters out again: no change of the text.
  // Replacing a selection by as many characters is one, and so is its undo.
  void colouringIsNoChangeButReplacingIs() {
    int changes = 0;
    control_->SetChangeHandler([&changes] { ++changes; });
    control_->SetText("x := SIN(1.5) + \"text\"\r\n{1}");
    varnel::ProgramHighlighter& highlighter = varnel::ProgramHighlighter::Attach(*widget_);
    // The first colouring waits for the event loop. Without waiting for formats to appear, the
    // count below could be 0 simply because nothing had been coloured yet.
    QTRY_VERIFY(!widget_->document()->firstBlock().layout()->formats().isEmpty());
    highlighter.SetPalette(widget_->palette());
    QCOMPARE(changes, 0);
    QTextCursor cursor = widget_->textCursor();
    cursor.setPosition(0);
    // Selects the "x" alone, so typing "y" removes one character and adds one. Qt reports a mere
    // change of layout with equal counts too, so the counts cannot tell the two apart.
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    widget_->setTextCursor(cursor);
    QTest::keyClicks(widget_.get(), "y");
    QCOMPARE(changes, 1);
    QCOMPARE(control_->Text().substr(0, 4), std::string("y :="));
    // Undoing it gives back as many characters too.
    widget_->undo();
    QCOMPARE(changes, 2);
    QCOMPARE(control_->Text().substr(0, 4), std::string("x :="));
  }

  void fontTakesTheDescribedCell_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("italic");
    QTest::newRow("system fixed font") << QString("Fixedsys") << 16 << false;
    QTest::newRow("larger, italic") << QString("Fixedsys") << 40 << true;
    // With no face given the family is not checked, only the slant and the height.
    QTest::newRow("the application's font") << QString() << 20 << false;
  }
  void fontTakesTheDescribedCell() {
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(bool, italic);
    FontDescription font{face.toStdString(), height, italic};
    control_->SetFont(font);
    // "Fixedsys" stands for the system's fixed font, so the widget's family has that font's name
    // and not the one asked for.
    if (face == "Fixedsys") {
      QCOMPARE(widget_->font().family(),
               QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    }
    QCOMPARE(widget_->font().italic(), italic);
    // Pixel sizes are whole numbers: the cell comes within a pixel or two.
    QVERIFY2(std::abs(QFontMetrics(widget_->font()).height() - height) <= 2,
             qPrintable(QString::number(QFontMetrics(widget_->font()).height())));
  }

  void pixelsPerInchAreTheScreens() { QCOMPARE(control_->PixelsPerInch(), widget_->logicalDpiX()); }

  void largeTextRoundTrips() {
    std::string text;
    // Whole lines are added until the text holds at least a million bytes, each ending in CR LF so
    // that it should come back unchanged.
    for (int i = 0; text.size() < 1'000'000; ++i) text += "line " + std::to_string(i) + "\r\n";
    control_->SetText(text);
    // The sizes are compared first, so that a lost or doubled line break shows up as two numbers.
    QCOMPARE(control_->Text().size(), text.size());
    QVERIFY(control_->Text() == text);
  }

  void aControlWithoutItsWidgetDoesNothing() {
    control_->SetText("a\r\nb");
    // The widget is destroyed while the control still refers to it. From here on the control must
    // notice this at each call: setting does nothing, and reading gives empty text and index 0.
    widget_.reset();
    control_->SetText("c");
    QCOMPARE(control_->Text(), std::string());
    QCOMPARE(control_->CaretLineStart(), std::size_t{0});
    QCOMPARE(control_->CaretLine(10), std::string());
  }

 private:
  // Members are destroyed in reverse order, so here too the control would go before its widget.
  std::unique_ptr<QPlainTextEdit> widget_;
  std::unique_ptr<TextEditControl> control_;
};

QTEST_MAIN(TextEditControlTest)
#include "text_edit_control_test.moc"
