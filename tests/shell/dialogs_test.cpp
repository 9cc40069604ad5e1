// The View Setup and User Input dialogs, driven as the user drives them:
// each modal dialog is found once it is open, typed into and closed by its
// buttons or by Enter, and what the caller gets back is checked.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "shell/about_dialog.h"
#include "shell/user_input_dialog.h"
#include "shell/view_setup_dialog.h"

namespace varnel {
namespace {

// Runs step on the dialog of type Dialog once it is the active modal widget.
// step must close the dialog; when no such dialog ever opens the test times
// out rather than passing.
template <typename Dialog>
void WhenOpen(std::function<void(Dialog&)> step, int attempts = 200) {
  // The timer fires from the event loop that the open modal dialog runs, so WhenOpen has to be
  // called before the call that opens the dialog. The first try comes at zero delay and the 200
  // repeats follow 5 ms apart, which makes about one second before the polling stops.
  QTimer::singleShot(attempts == 200 ? 0 : 5, [step, attempts] {
    // The cast gives null both when nothing modal is open and when the modal widget is of another
    // type, so either case leads to another try.
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      step(*dialog);
    } else if (attempts > 0) {
      WhenOpen<Dialog>(step, attempts - 1);
    }
  });
}

// Compares the whole button text, mnemonic marks included, and returns null when none matches, so
// callers test the result.
QPushButton* Button(QDialog& dialog, const QString& text) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

// Clicks the button; a dialog without it is closed as cancelled so that the
// test goes on to fail instead of hanging.
void Click(QDialog& dialog, const QString& text) {
  if (QPushButton* button = Button(dialog, text)) {
    button->click();
  } else {
    dialog.reject();
  }
}

}  // namespace

// The tests share one order: register the step with WhenOpen, make the call that blocks while the
// dialog is open, then check. The steps only record into locals of the test function, which stay
// alive during the blocking call. QVERIFY and QCOMPARE belong after it, because on failure they
// return from the function they stand in, and inside a lambda that would leave the dialog open.
class DialogsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aboutShowsIconVersionAndOk();
  void viewSetupEnterInsertsLineBreak();
  // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
  // row, so the two names must change together.
  void viewSetupOkKeepsTheBytes_data();
  void viewSetupOkKeepsTheBytes();
  void viewSetupCancelKeepsText();
  void userInputShowsInitialTextAndEnterAccepts();
  void userInputPromptLines_data();
  void userInputPromptLines();
  void userInputCancelKeepsText();
};

void DialogsTest::aboutShowsIconVersionAndOk() {
  QString caption;
  bool showsVersion = false;
  bool showsIcon = false;
  bool okIsDefault = false;
  bool closedByEnter = false;
  WhenOpen<AboutDialog>([&](AboutDialog& dialog) {
    caption = dialog.windowTitle();
    // The results are gathered with "or" over the labels, since icon and version may sit in
    // different ones.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      showsVersion = showsVersion || label->text() == "Varnel V. 1.1";
      showsIcon = showsIcon || !label->pixmap().isNull();
    }
    const QPushButton* ok = Button(dialog, "OK");
    okIsDefault = ok != nullptr && ok->isDefault();
    // The key goes to the dialog and not to the button, so it closes only if the dialog passes
    // Enter on to its default button.
    QTest::keyClick(&dialog, Qt::Key_Return);
    closedByEnter = !dialog.isVisible();
    // If Enter did not close the dialog, this ends it so that Show returns and closedByEnter can
    // report the failure.
    if (!closedByEnter) dialog.reject();
  });
  AboutDialog::Show(nullptr);
  QCOMPARE(caption, QString("About Varnel"));
  QVERIFY(showsVersion);
  QVERIFY(showsIcon);
  QVERIFY(okIsDefault);
  QVERIFY(closedByEnter);
}

void DialogsTest::viewSetupEnterInsertsLineBreak() {
  std::string text = "a:=1;\r\nb";
  QString shown;
  bool editHasFocus = false;
  bool openAfterEnter = false;
  WhenOpen<ViewSetupDialog>([&](ViewSetupDialog& dialog) {
    auto* edit = dialog.findChild<QPlainTextEdit*>();
    // Without an edit there is nothing to type into; rejecting makes Edit return false, and the
    // test fails at that check.
    if (edit == nullptr) return dialog.reject();
    shown = edit->toPlainText();
    editHasFocus = dialog.focusWidget() == edit;
    // Keys are inserted at the caret, so it is first moved behind the "b".
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "c");
    openAfterEnter = dialog.isVisible();
    Click(dialog, "OK");
  });
  // The text goes in and comes out through the same string, which is replaced when OK is pressed.
  QVERIFY(ViewSetupDialog::Edit(nullptr, text));
  // The editor holds a line break as a single line feed, so the CR LF of the input shows up here
  // as "\n".
  QCOMPARE(shown, QString("a:=1;\nb"));
  QVERIFY(editHasFocus);
  QVERIFY(openAfterEnter);
  // The typed Return comes back as CR LF: "b", Return and "c" become "b\r\nc".
  QCOMPARE(text, std::string("a:=1;\r\nb\r\nc"));
}

void DialogsTest::viewSetupOkKeepsTheBytes_data() {
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<QByteArray>("after");
  QTest::newRow("empty") << QByteArray() << QByteArray();
  // The blank line in the middle and the break at the very end must both survive.
  QTest::newRow("CR LF lines") << QByteArray("x:=1;\r\n\r\ny:=2\r\n")
                               << QByteArray("x:=1;\r\n\r\ny:=2\r\n");
  // Bytes 128 to 255 are Latin-1 characters; the no-break space among them
  // is not turned into a blank.
  QTest::newRow("Latin-1") << QByteArray("s:=\"\xE9\xA0\xFF\"")
                           << QByteArray("s:=\"\xE9\xA0\xFF\"");
  // A lone line feed and a lone carriage return each count as one line break, so these 5 bytes
  // come back as 7.
  QTest::newRow("line feeds become CR LF") << QByteArray("a\nb\rc") << QByteArray("a\r\nb\r\nc");
}

void DialogsTest::viewSetupOkKeepsTheBytes() {
  QFETCH(QByteArray, before);
  QFETCH(QByteArray, after);
  std::string text = before.toStdString();
  // Nothing is typed, so a difference can come only from the way into the editor and back.
  WhenOpen<ViewSetupDialog>([](ViewSetupDialog& dialog) { Click(dialog, "OK"); });
  QVERIFY(ViewSetupDialog::Edit(nullptr, text));
  QCOMPARE(QByteArray::fromStdString(text), after);
}

void DialogsTest::viewSetupCancelKeepsText() {
  std::string text = "keep\r\nthis";
  WhenOpen<ViewSetupDialog>([](ViewSetupDialog& dialog) {
    // Typing first gives Cancel a change to discard.
    if (auto* edit = dialog.findChild<QPlainTextEdit*>()) QTest::keyClicks(edit, "changed");
    Click(dialog, "Cancel");
  });
  QVERIFY(!ViewSetupDialog::Edit(nullptr, text));
  QCOMPARE(text, std::string("keep\r\nthis"));
}

void DialogsTest::userInputShowsInitialTextAndEnterAccepts() {
  std::string input = "12";
  QString shown;
  bool editHasFocus = false;
  bool closedByEnter = false;
  WhenOpen<UserInputDialog>([&](UserInputDialog& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>();
    if (edit == nullptr) return dialog.reject();
    shown = edit->text();
    editHasFocus = dialog.focusWidget() == edit;
    // The "3" must land behind "12"; had the initial text been selected, the result would be "3"
    // and not "123".
    QTest::keyClicks(edit, "3");
    QTest::keyClick(edit, Qt::Key_Return);
    closedByEnter = !dialog.isVisible();
    if (!closedByEnter) dialog.reject();
  });
  QVERIFY(UserInputDialog::Ask(nullptr, "Number of points:", input));
  QCOMPARE(shown, QString("12"));
  QVERIFY(editHasFocus);
  QVERIFY(closedByEnter);
  QCOMPARE(QString::fromStdString(input), QString("123"));
}

void DialogsTest::userInputPromptLines_data() {
  QTest::addColumn<QByteArray>("prompt");
  QTest::addColumn<QString>("shown");
  QTest::newRow("CR LF") << QByteArray("First line\r\nSecond line\r\nThird line")
                         << QString("First line\nSecond line\nThird line");
  QTest::newRow("line feed") << QByteArray("Lower bound\nUpper bound")
                             << QString("Lower bound\nUpper bound");
  // Twelve times 23 characters without a line break, so only word wrap can bring this prompt onto
  // a second line.
  const QByteArray words = QByteArray("Enter the coefficients ").repeated(12);
  QTest::newRow("long prompt wraps") << words << QString::fromLatin1(words);
}

void DialogsTest::userInputPromptLines() {
  QFETCH(QByteArray, prompt);
  QFETCH(QString, shown);
  QString labelText;
  int labelHeight = 0;
  int labelWidth = 0;
  int lineHeight = 0;
  int dialogWidth = 0;
  WhenOpen<UserInputDialog>([&](UserInputDialog& dialog) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      // Labels without text are passed over, so that they do not overwrite the measurements of the
      // prompt.
      if (label->text().isEmpty()) continue;
      labelText = label->text();
      // The height the prompt needs at the width it was given.
      labelHeight = label->heightForWidth(label->width());
      labelWidth = label->width();
      lineHeight = label->fontMetrics().height();
    }
    dialogWidth = dialog.width();
    Click(dialog, "OK");
  });
  std::string input;
  QVERIFY(UserInputDialog::Ask(nullptr, prompt.toStdString(), input));
  QCOMPARE(labelText, shown);
  // Two line heights are the least each row needs: the first two rows have explicit breaks, the
  // third has to wrap.
  QVERIFY2(labelHeight >= 2 * lineHeight, "the prompt is shown on several lines");
  QVERIFY2(labelWidth <= dialogWidth, "the prompt stays inside the dialog");
}

void DialogsTest::userInputCancelKeepsText() {
  std::string input = "before";
  WhenOpen<UserInputDialog>([](UserInputDialog& dialog) {
    if (auto* edit = dialog.findChild<QLineEdit*>()) QTest::keyClicks(edit, "xyz");
    Click(dialog, "Cancel");
  });
  QVERIFY(!UserInputDialog::Ask(nullptr, "Name:", input));
  QCOMPARE(input, std::string("before"));
}

}  // namespace varnel

QTEST_MAIN(varnel::DialogsTest)
#include "dialogs_test.moc"
