// The colouring of program text: which characters are marked as a builtin
// call, a number, a string or a brace, read the way the tokenizer reads the
// program; and colours that keep their contrast on light and dark themes.
#include "shell/program_highlighter.h"

#include <QCoreApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <optional>

namespace varnel {
namespace {

using Token = ProgramHighlighter::Token;
// The token column of marks() holds a Token cast to int. The tests cast the values 0 to
// TOKEN_COUNT - 1 back to Token, so -1 lies outside them and can stand for a character without a
// format.
constexpr int UNMARKED = -1;

// setColor() without a colour group sets the role for the active, inactive and disabled groups
// alike, so the colours do not hang on which window has the focus. The other roles stay as the
// default palette has them.
QPalette PaletteWithBase(const QColor& base, const QColor& text) {
  QPalette palette;
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::Text, text);
  return palette;
}

// The highlighter's first pass over a document waits for the event loop.
void LetTheFirstPassRun() { QCoreApplication::processEvents(); }

// The format the highlighter gave the character at position, if any.
std::optional<QTextCharFormat> FormatAt(const QTextDocument& document, int position) {
  // Format ranges count from the start of their block, while position counts through the whole
  // document with one character for a line break. In "a:=\"one\ntwo\";3" position 13 lies in the
  // block that starts at 8, so its offset is 5.
  const QTextBlock block = document.findBlock(position);
  const int offset = position - block.position();
  // A syntax highlighter keeps its formats in the block's layout and leaves the character formats
  // of the document alone, so they have to be read here and not through a text cursor.
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    if (offset >= range.start && offset < range.start + range.length) return range.format;
  }
  return std::nullopt;
}

}  // namespace

class ProgramHighlighterTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void marks_data();
  void marks();
  void tokensLookDifferent();
  void coloursReadOnTheBase_data();
  void coloursReadOnTheBase();
  void editingClosesAString();
  void followsTheEditsPalette();
  void overlongLineCarriesAnOpenString();
};

// Positions count from 0 in the text after the C++ escapes are resolved, so \" and \n are one
// character each.
void ProgramHighlighterTest::marks_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("position");
  QTest::addColumn<int>("token");
  const int builtin = static_cast<int>(Token::Builtin);
  const int number = static_cast<int>(Token::Number);
  const int string = static_cast<int>(Token::String);
  const int brace = static_cast<int>(Token::Brace);
  QTest::newRow("builtin call") << "sin(x)" << 0 << builtin;
  QTest::newRow("builtin in capitals") << "y:=STRMID(s,1,2)" << 5 << builtin;
  // Position 3 is the "n" inside the name: the mark covers the whole name, not just its first
  // letter.
  QTest::newRow("blank before the parenthesis") << "printf (\"%d\",1)" << 3 << builtin;
  // 0xA0 is the no-break space of Latin-1. It counts as a blank here, so the name before it is
  // still a call.
  QTest::newRow("Latin-1 byte before the parenthesis")
      << QString::fromLatin1("abs\xA0(x)") << 0 << builtin;
  QTest::newRow("builtin's name as a variable") << "sin:=2" << 0 << UNMARKED;
  QTest::newRow("user function") << "x:=area(1)" << 4 << UNMARKED;
  QTest::newRow("user variable") << "radius*2" << 1 << UNMARKED;
  QTest::newRow("builtin name inside a longer name") << "sinus(1)" << 0 << UNMARKED;
  QTest::newRow("digits of a name") << "x12:=1" << 1 << UNMARKED;
  QTest::newRow("long") << "12+x" << 1 << number;
  QTest::newRow("double") << "a:=3.25" << 5 << number;
  // Position 5 is the "3" after the sign, so the number must run on through "e" and "-" to get
  // there.
  QTest::newRow("exponent") << "1.5e-3" << 5 << number;
  QTest::newRow("fraction only") << "x:=.5" << 4 << number;
  QTest::newRow("e without digits is no exponent") << "2e" << 1 << UNMARKED;
  QTest::newRow("string") << "s:=\"abc\"" << 5 << string;
  QTest::newRow("string's quote") << "s:=\"abc\"" << 3 << string;
  QTest::newRow("brace inside a string") << "\"a{b\"" << 2 << string;
  QTest::newRow("digits inside a string") << "\"12\"" << 1 << string;
  QTest::newRow("after a string") << "\"a\"+b" << 4 << UNMARKED;
  // The second line starts at 8, which makes position 9 the "w": the open string has to be carried
  // from one block into the next.
  QTest::newRow("string over two lines") << "a:=\"one\ntwo\";3" << 9 << string;
  QTest::newRow("after a string over two lines") << "a:=\"one\ntwo\";3" << 13 << number;
  // Position 7 is the "+", which is unmarked in program text, so a format there can come only from
  // the string left open on the line above.
  QTest::newRow("unclosed string") << "\"open\n1+2" << 7 << string;
  QTest::newRow("opening brace") << "{x:=1}" << 0 << brace;
  QTest::newRow("closing brace") << "{x:=1}" << 5 << brace;
  QTest::newRow("operator") << "a+b" << 1 << UNMARKED;
}

void ProgramHighlighterTest::marks() {
  QFETCH(QString, text);
  QFETCH(int, position);
  QFETCH(int, token);
  QTextDocument document(text);
  // Declared after the document, the highlighter is destroyed before it and never outlives the
  // text it works on.
  ProgramHighlighter highlighter(&document, PaletteWithBase(Qt::white, Qt::black));
  LetTheFirstPassRun();
  const std::optional<QTextCharFormat> format = FormatAt(document, position);
  // Returning here keeps -1 from being cast to a Token below, where Format() would be asked for a
  // token that does not exist.
  if (token == UNMARKED) {
    QVERIFY2(!format, "the character is not marked");
    return;
  }
  QVERIFY2(format, "the character is marked");
  const QTextCharFormat& expected = highlighter.Format(static_cast<Token>(token));
  QCOMPARE(format->foreground().color(), expected.foreground().color());
  QCOMPARE(format->fontWeight(), expected.fontWeight());
}

// Format() answers from construction on, so an empty document will do and no pass has to run. The
// inner loop starts at a + 1 to compare each pair once and no token with itself. The colours
// themselves must differ; another weight is not enough.
void ProgramHighlighterTest::tokensLookDifferent() {
  QTextDocument document;
  const ProgramHighlighter highlighter(&document, PaletteWithBase(Qt::white, Qt::black));
  for (int a = 0; a < ProgramHighlighter::TOKEN_COUNT; ++a) {
    for (int b = a + 1; b < ProgramHighlighter::TOKEN_COUNT; ++b) {
      QVERIFY(highlighter.Format(static_cast<Token>(a)).foreground().color() !=
              highlighter.Format(static_cast<Token>(b)).foreground().color());
    }
  }
}

void ProgramHighlighterTest::coloursReadOnTheBase_data() {
  QTest::addColumn<QColor>("base");
  QTest::addColumn<QColor>("text");
  QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
  QTest::newRow("light grey") << QColor(220, 220, 220) << QColor(Qt::black);
  QTest::newRow("dark") << QColor(30, 30, 34) << QColor(230, 230, 230);
  QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
}

void ProgramHighlighterTest::coloursReadOnTheBase() {
  QFETCH(QColor, base);
  QFETCH(QColor, text);
  QTextDocument document;
  const ProgramHighlighter highlighter(&document, PaletteWithBase(base, text));
  for (int token = 0; token < ProgramHighlighter::TOKEN_COUNT; ++token) {
    const QColor colour = highlighter.Format(static_cast<Token>(token)).foreground().color();
    // Lightness runs from 0 to 255, so 80 leaves room on one side only for these bases: on white a
    // colour may reach 175 at most, on the light grey 140, while on the dark base, whose lightness
    // is 32, it needs at least 112.
    QVERIFY2(std::abs(colour.lightness() - base.lightness()) >= 80,
             qPrintable(QString("token %1 stands out from the background").arg(token)));
  }
}

// Typing the closing quote of a string that ran to the end of the text
// turns the following lines back into program.
void ProgramHighlighterTest::editingClosesAString() {
  QPlainTextEdit edit;
  edit.setPalette(PaletteWithBase(Qt::white, Qt::black));
  // The quote at 3 opens a string that is never closed, so the "3" at position 13 on the last line
  // is still part of it.
  edit.setPlainText("s:=\"abc\n1+2\n{3}");
  const ProgramHighlighter& highlighter = ProgramHighlighter::Attach(edit);
  LetTheFirstPassRun();
  const QTextDocument& document = *edit.document();
  // QVERIFY leaves the test when there is no format, so the optional is dereferenced below only
  // when it holds one.
  QVERIFY(FormatAt(document, 13));
  QCOMPARE(FormatAt(document, 13)->foreground().color(),
           highlighter.Format(Token::String).foreground().color());
  QTextCursor cursor(edit.document());
  // Position 7 is the end of the first line. The inserted quote moves all that follows by one: the
  // "1" goes from 8 to 9 and the "{" from 12 to 13.
  cursor.setPosition(7);
  cursor.insertText("\"");
  // The event loop does not run after the insertion: the edited line and those below it must be
  // coloured anew by the time insertText() returns.
  QVERIFY(FormatAt(document, 9));
  QCOMPARE(FormatAt(document, 9)->foreground().color(),
           highlighter.Format(Token::Number).foreground().color());
  QVERIFY(FormatAt(document, 13));
  QCOMPARE(FormatAt(document, 13)->foreground().color(),
           highlighter.Format(Token::Brace).foreground().color());
}

// An edit attached to the highlighter takes new colours with a new theme.
void ProgramHighlighterTest::followsTheEditsPalette() {
  QPlainTextEdit edit;
  edit.setPalette(PaletteWithBase(Qt::white, Qt::black));
  edit.setPlainText("sin(1)");
  const ProgramHighlighter& highlighter = ProgramHighlighter::Attach(edit);
  LetTheFirstPassRun();
  // The colour is copied, since the same highlighter gives other formats once the palette has
  // changed.
  const QColor onLight = highlighter.Format(Token::Builtin).foreground().color();
  edit.setPalette(PaletteWithBase(Qt::black, Qt::white));
  const QColor onDark = highlighter.Format(Token::Builtin).foreground().color();
  QVERIFY(onDark.lightness() > onLight.lightness());
  // New formats in the highlighter are not enough: the text already coloured must carry them too,
  // again without a turn of the event loop.
  QVERIFY(FormatAt(*edit.document(), 0));
  QCOMPARE(FormatAt(*edit.document(), 0)->foreground().color(), onDark);
}

// A line too long to colour is left plain, but a string it opens still
// colours the next line as a string.
void ProgramHighlighterTest::overlongLineCarriesAnOpenString() {
  // The repeated piece is 10 characters long, and the extra copy makes up for the division
  // rounding down: a limit of 1005 would give 101 copies, 1010 characters. The quote at the end
  // opens the string that the next line closes.
  const QString longLine =
      QString("x:=sin(1)+").repeated(ProgramHighlighter::LONGEST_COLOURED_LINE / 10 + 1) + "\"a";
  QTextDocument document(longLine + "\nstill inside\"; 12");
  const ProgramHighlighter highlighter(&document, PaletteWithBase(Qt::white, Qt::black));
  LetTheFirstPassRun();
  QVERIFY(!FormatAt(document, 2));
  const int nextLine = static_cast<int>(longLine.size()) + 1;
  QVERIFY(FormatAt(document, nextLine));
  QCOMPARE(FormatAt(document, nextLine)->foreground().color(),
           highlighter.Format(Token::String).foreground().color());
  // Offset 15 is the "1" of "12", behind the closing quote at 12, so the string carried over must
  // end within this line.
  QVERIFY(FormatAt(document, nextLine + 15));
  QCOMPARE(FormatAt(document, nextLine + 15)->foreground().color(),
           highlighter.Format(Token::Number).foreground().color());
}

}  // namespace varnel

// Makes the application object that the widgets need before it runs the slots. The class is
// defined in this source file, so its moc output has to be included here as well.
QTEST_MAIN(varnel::ProgramHighlighterTest)
#include "program_highlighter_test.moc"
