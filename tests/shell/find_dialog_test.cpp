// The Find and Replace dialog as a user drives it: typed into, its boxes
// checked and its buttons clicked while it stays open over the text it
// searches, and what the text, the selection and the dialog's own word
// are afterwards.
#include "shell/find_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <memory>

using varnel::FindDialog;

namespace {

// A range of text positions whose end lies one past the last selected character; equal values mean
// a bare caret. QCOMPARE uses the defaulted comparison.
struct Selection {
  int start;
  int end;
  bool operator==(const Selection&) const = default;
};

// The start is never greater than the end, whichever way the selection was made, so forward and
// backward selections compare alike.
Selection SelectionOf(const QPlainTextEdit& edit) {
  return {edit.textCursor().selectionStart(), edit.textCursor().selectionEnd()};
}

}  // namespace

namespace QTest {
// QCOMPARE picks up this specialization to print a failed comparison as, for example, "2..5".
template <>
char* toString(const Selection& selection) {
  // Qt Test frees the returned string with delete[], so it has to be a qstrdup copy and not a
  // pointer into the temporary array.
  return qstrdup(QByteArray::number(selection.start) + ".." + QByteArray::number(selection.end));
}
}  // namespace QTest

class FindDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QPlainTextEdit> edit_;
  // What the dialog gets when it asks for the edit to work on. It is kept apart from edit_ so that
  // a test can switch to another edit or to none.
  QPlainTextEdit* target_ = nullptr;
  std::unique_ptr<FindDialog> dialog_;

  template <typename Widget>
  Widget& Part(const char* name) {
    // Parts are found by object name and type. A missing one aborts the whole run, because there
    // is no widget a reference could be returned to.
    auto* widget = dialog_->findChild<Widget*>(name);
    if (widget == nullptr) qFatal("the dialog has no %s", name);
    return *widget;
  }
  // Selecting everything first makes the keys replace the old content. An empty text would type
  // nothing and leave the old content in place.
  void Type(const char* field, const QString& text) {
    Part<QLineEdit>(field).selectAll();
    QTest::keyClicks(&Part<QLineEdit>(field), text);
  }
  // Qt ignores click() on a disabled button, so such a click shows up only as a text or selection
  // that did not change.
  void Click(const char* button) { Part<QPushButton>(button).click(); }
  QString Message() { return Part<QLabel>("findMessage").text(); }

 private Q_SLOTS:
  void init() {
    // In this text "one" stands at 2..5 and 8..11, the ranges that the tests below expect.
    edit_ = std::make_unique<QPlainTextEdit>("x one y one");
    target_ = edit_.get();
    // The callback reads target_ at each call, so a later change to it takes effect without
    // building a new dialog.
    dialog_ = std::make_unique<FindDialog>([this] { return target_; });
  }
  void cleanup() {
    // The dialog goes first, while the edit its callback returns still exists.
    dialog_.reset();
    edit_.reset();
  }

  // The dialog stays open: each Find Next goes on from the last match.
  void findNextTwiceFindsTheSecondHit() {
    dialog_->Open(false);
    Type("findWhat", "one");
    Click("findNext");
    QCOMPARE(SelectionOf(*edit_), Selection({2, 5}));
    Click("findNext");
    QCOMPARE(SelectionOf(*edit_), Selection({8, 11}));
    QVERIFY(dialog_->isVisible());
    QVERIFY(!dialog_->isModal());
    // Going back from 8..11 must reach the earlier match and not find the current one again.
    Click("findPrevious");
    QCOMPARE(SelectionOf(*edit_), Selection({2, 5}));
  }

  void replaceChangesTheCurrentMatchOnly() {
    dialog_->Open(true);
    QCOMPARE(dialog_->windowTitle(), QString("Replace"));
    Type("findWhat", "one");
    Type("replaceWith", "two");
    Click("findNext");
    Click("replace");
    QCOMPARE(edit_->toPlainText(), QString("x two y one"));
    // Replace also moves on to the next match. It is still at 8..11 because "two" is as long as
    // "one", and the second click replaces it without another Find Next.
    QCOMPARE(SelectionOf(*edit_), Selection({8, 11}));
    Click("replace");
    QCOMPARE(edit_->toPlainText(), QString("x two y two"));
  }

  void replaceAllIsOneUndoStep() {
    QSignalSpy reports(dialog_.get(), &FindDialog::Reported);
    dialog_->Open(true);
    // The capitals also show that case is ignored unless the box is checked.
    Type("findWhat", "ONE");
    Type("replaceWith", "two");
    Click("replaceAll");
    QCOMPARE(edit_->toPlainText(), QString("x two y two"));
    QCOMPARE(Message(), QString("2 occurrences replaced."));
    // last() needs a list that is not empty, so this is checked first.
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last().at(0).toString(), QString("2 occurrences replaced."));
    // With one undo step per replacement, a single undo would leave one "two" in the text.
    edit_->undo();
    QCOMPARE(edit_->toPlainText(), QString("x one y one"));
  }

  // "Not found" is said in the dialog and told to the status bar; the
  // selection stays where it was.
  void whatIsNotFoundIsSaid() {
    QSignalSpy reports(dialog_.get(), &FindDialog::Reported);
    dialog_->Open(false);
    Type("findWhat", "zzz");
    Click("findNext");
    QCOMPARE(Message(), QString("Cannot find \"zzz\"."));
    QCOMPARE(reports.last().at(0).toString(), QString("Cannot find \"zzz\"."));
    QCOMPARE(SelectionOf(*edit_), Selection({0, 0}));
    Type("findWhat", "one");
    Click("findNext");
    // A successful search clears the earlier message.
    QCOMPARE(Message(), QString());
  }

  void theBoxesShapeTheSearch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("wrapAround");
    QTest::addColumn<int>("caret");
    // The start of the expected match, or -1 when nothing is to be found; caret is the position
    // the search sets out from.
    QTest::addColumn<int>("found");
    QTest::addColumn<QString>("message");
    QTest::newRow("as they open") << "One ones one" << false << false << true << 0 << 0 << "";
    // "One" at 0 differs in case, so the first hit is the "one" inside "ones" at 4.
    QTest::newRow("match case") << "One ones one" << true << false << true << 0 << 4 << "";
    // "ones" is only part of a match, so the search goes on to "One" at 5.
    QTest::newRow("whole word") << "ones One" << false << true << true << 0 << 5 << "";
    // Position 7 is the end of the text, so the match at 0 can be reached only by wrapping around.
    QTest::newRow("wrap around") << "one two" << false << false << true << 7 << 0
                                 << "Reached the end of the text, continued from the start.";
    QTest::newRow("no wrap") << "one two" << false << false << false << 7 << -1
                             << "Cannot find \"one\".";
  }
  void theBoxesShapeTheSearch() {
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(bool, wrapAround);
    QFETCH(int, caret);
    QFETCH(int, found);
    QFETCH(QString, message);
    edit_->setPlainText(text);
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(caret);
    // textCursor() returns a copy, so the moved cursor has to be set back into the edit.
    edit_->setTextCursor(cursor);
    dialog_->Open(false);
    // The state on opening is checked before the row's own values overwrite it.
    QVERIFY(!Part<QCheckBox>("matchCase").isChecked());
    QVERIFY(!Part<QCheckBox>("wholeWord").isChecked());
    QVERIFY(Part<QCheckBox>("wrapAround").isChecked());
    Part<QCheckBox>("matchCase").setChecked(matchCase);
    Part<QCheckBox>("wholeWord").setChecked(wholeWord);
    Part<QCheckBox>("wrapAround").setChecked(wrapAround);
    Type("findWhat", "one");
    Click("findNext");
    // A failed search must leave the caret where it was; a match is three characters long, like
    // "one".
    QCOMPARE(SelectionOf(*edit_),
             found < 0 ? Selection({caret, caret}) : Selection({found, found + 3}));
    QCOMPARE(Message(), message);
  }

  // Find opens on the word the user selected.
  void opensOnTheSelection() {
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(8);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
    dialog_->Open(false);
    QCOMPARE(Part<QLineEdit>("findWhat").text(), QString("one"));
    // The word is selected in the field, so typing replaces it.
    QVERIFY(Part<QLineEdit>("findWhat").hasSelectedText());
    QCOMPARE(dialog_->windowTitle(), QString("Find"));
    QVERIFY(!Part<QLineEdit>("replaceWith").isVisible());
    QVERIFY(!Part<QPushButton>("replace").isVisible());
  }

  // A text the user may not change is searched but not replaced in; with
  // no text window there is nothing to search.
  void theButtonsFollowTheTarget() {
    dialog_->Open(true);
    Type("findWhat", "one");
    QVERIFY(Part<QPushButton>("replace").isEnabled());
    edit_->setReadOnly(true);
    // The read-only state is changed behind the dialog's back, so it has to be told before its
    // buttons are checked.
    dialog_->TargetChanged();
    QVERIFY(Part<QPushButton>("findNext").isEnabled());
    QVERIFY(!Part<QPushButton>("replace").isEnabled());
    QVERIFY(!Part<QPushButton>("replaceAll").isEnabled());
    target_ = nullptr;
    dialog_->TargetChanged();
    QVERIFY(!Part<QPushButton>("findNext").isEnabled());
    QVERIFY(!Part<QPushButton>("findPrevious").isEnabled());
  }

  // The dialog works on whichever edit is active when a button is pressed.
  void searchesTheActiveEdit() {
    dialog_->Open(false);
    Type("findWhat", "one");
    Click("findNext");
    QPlainTextEdit other("one two one");
    target_ = &other;
    dialog_->TargetChanged();
    Click("findNext");
    // The search starts at the caret of the new edit, position 0, and does not carry over the
    // position reached in the first one.
    QCOMPARE(SelectionOf(other), Selection({0, 3}));
    QCOMPARE(SelectionOf(*edit_), Selection({2, 5}));
    // The other edit is a local about to be destroyed, so the callback must stop returning it.
    target_ = edit_.get();
  }
};

QTEST_MAIN(FindDialogTest)
#include "find_dialog_test.moc"
