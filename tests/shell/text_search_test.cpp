// The search behind Find and Replace: which match a search finds from a
// caret or a selection, with and without case, whole words and wrapping,
// and what Replace and Replace All do to the text and to Undo.
#include "shell/text_search.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

using varnel::SearchDirection;
using varnel::SearchOutcome;
using varnel::TextSearch;

// A QTest table stores its values by meta type, so this lets a column hold a SearchOutcome and
// QFETCH read it back.
Q_DECLARE_METATYPE(SearchOutcome)

namespace {

// Selects from anchor to position in edit; the same two give a caret.
void Select(QPlainTextEdit& edit, int anchor, int position) {
  // textCursor() returns a copy, so the edit shows nothing of these moves until setTextCursor
  // hands the cursor back.
  QTextCursor cursor = edit.textCursor();
  // Without KeepAnchor this moves both ends to anchor; the next call then moves the position
  // alone. Select(edit, 3, 0) thus selects 0 to 3 with the caret at 0.
  cursor.setPosition(anchor);
  cursor.setPosition(position, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
}

}  // namespace

// QTest runs a test function once for each row its _data function adds. The edit and the search
// are built anew in each run, so rows share no state and can be added or moved freely.
class TextSearchTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A row gives its values in the order of the columns and in their exact types; a string literal
  // goes into a QString column.
  void findsTheMatchAfterTheSelection_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("wrapAround");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<SearchOutcome>("outcome");
    // Where the match found starts; it is as long as what. -1: the
    // selection stays as it was.
    QTest::addColumn<int>("found");
    const auto found = SearchOutcome::Found;
    const auto wrapped = SearchOutcome::FoundAfterWrap;
    const auto none = SearchOutcome::NotFound;
    // "one" stands at 0 and 8, "two" at 4, and the text ends at 11; the rows below count on these
    // places.
    const QString ones = "one two one";
    QTest::newRow("from the caret")
        << ones << "one" << false << false << true << false << 0 << 0 << found << 0;
    // The search goes on from the end of the selection, 3, so the match at 0 is not found again.
    QTest::newRow("after the selection")
        << ones << "one" << false << false << true << false << 0 << 3 << found << 8;
    // The caret is at 0 here. A search from the caret would find the selected match again; the
    // expected 8 shows that the end of the selection counts, whichever way it was made.
    QTest::newRow("selected backwards, still after it")
        << ones << "one" << false << false << true << false << 3 << 0 << found << 8;
    QTest::newRow("any case") << "One one"
                              << "oNE" << false << false << true << false << 0 << 0 << found << 0;
    QTest::newRow("match case") << "One one"
                                << "one" << true << false << true << false << 0 << 0 << found << 4;
    // The match at 0 is refused because "i" follows it; the one at 7 has a space on both sides.
    QTest::newRow("whole word skips a part of one")
        << "alpine alp alps"
        << "alp" << false << true << true << false << 0 << 0 << found << 7;
    // From 1 the next "x" is at 3, refused for the "y" before it. The one at 5 has no character
    // after it, and the end of the text counts as a word's edge.
    QTest::newRow("whole word at the ends of the text")
        << "x yx x"
        << "x" << false << true << true << false << 1 << 1 << found << 5;
    // The match at 1 is refused for the "b" before it. The next starts at 3, exactly where the
    // refused one ends, so a search that resumed any further on would miss it.
    QTest::newRow("whole word right after a refused one")
        << "ba-a- z"
        << "a-" << false << true << true << false << 0 << 0 << found << 3;
    QTest::newRow("underscore belongs to the word")
        << "x_y y"
        << "y" << false << true << true << false << 0 << 0 << found << 4;
    QTest::newRow("digits belong to the word")
        << "x1 x"
        << "x" << false << true << true << false << 0 << 0 << found << 3;
    QTest::newRow("whole word, none")
        << "alpine alps"
        << "alp" << false << true << true << false << 0 << 0 << none << -1;
    QTest::newRow("wraps to the start")
        << ones << "one" << false << false << true << false << 8 << 11 << wrapped << 0;
    QTest::newRow("no wrap stops at the end")
        << ones << "one" << false << false << false << false << 8 << 11 << none << -1;
    // The search wraps round to the match it started from. That counts as FoundAfterWrap, not as
    // NotFound.
    QTest::newRow("the only match, found again after wrapping")
        << "one two"
        << "one" << false << false << true << false << 0 << 3 << wrapped << 0;
    // Backwards the search starts from the start of the selection, 8, so the selected match itself
    // is left out.
    QTest::newRow("backwards from a selection")
        << ones << "one" << false << false << true << true << 8 << 11 << found << 0;
    QTest::newRow("backwards from the caret")
        << ones << "one" << false << false << true << true << 7 << 7 << found << 0;
    // "two" covers 4 to 7, and a match that ends right at the caret still lies before it.
    QTest::newRow("backwards, a match ending at the caret")
        << ones << "two" << false << false << true << true << 7 << 7 << found << 4;
    QTest::newRow("backwards wraps to the end")
        << ones << "one" << false << false << true << true << 0 << 3 << wrapped << 8;
    QTest::newRow("backwards, no wrap stops at the start")
        << ones << "one" << false << false << false << true << 0 << 3 << none << -1;
    // The caret is at the end, 12. The match at 4 is part of "alpine", so the search must go on
    // back to 0.
    QTest::newRow("backwards, whole word")
        << "alp alpine x"
        << "alp" << false << true << true << true << 12 << 12 << found << 0;
    QTest::newRow("backwards, match case")
        << "one One x"
        << "one" << true << false << true << true << 9 << 9 << found << 0;
    // A line break takes one position: "cd" starts at 3 and the second "ab" at 6. The caret at 1
    // is inside the first match, which is therefore passed over.
    QTest::newRow("on a later line")
        << "ab\ncd\nab"
        << "ab" << false << false << true << false << 1 << 1 << found << 6;
    // The empty line takes a position too, so the last "ab" is at 7 to 9.
    QTest::newRow("backwards on an earlier line")
        << "ab\ncd\n\nab"
        << "ab" << false << false << true << true << 7 << 9 << found << 0;
    QTest::newRow("no match") << "abc"
                              << "x" << false << false << true << false << 1 << 2 << none << -1;
    QTest::newRow("no match backwards")
        << "abc"
        << "x" << false << false << true << true << 1 << 2 << none << -1;
    // An empty what matches nothing, rather than matching at the caret.
    QTest::newRow("nothing to look for")
        << "abc"
        << "" << false << false << true << false << 0 << 0 << none << -1;
    // QPlainTextEdit::toPlainText gives a no-break space as a plain one, so a search in that text
    // would report 0 instead of 4.
    QTest::newRow("a no-break space is not a space")
        << QString("a\u00A0b a b") << "a b" << false << false << true << false << 0 << 0 << found
        << 4;
  }
  void findsTheMatchAfterTheSelection() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(SearchOutcome, outcome);
    QFETCH(int, found);
    TextSearch search;
    QFETCH(QString, what);
    search.what = what;
    QFETCH(bool, matchCase);
    search.matchCase = matchCase;
    QFETCH(bool, wholeWord);
    search.wholeWord = wholeWord;
    QFETCH(bool, wrapAround);
    search.wrapAround = wrapAround;
    QFETCH(bool, backwards);
    QPlainTextEdit edit(text);
    Select(edit, anchor, position);
    QCOMPARE(
        search.FindNext(edit, backwards ? SearchDirection::Backward : SearchDirection::Forward),
        outcome);
    const QTextCursor selection = edit.textCursor();
    if (found < 0) {
      // Both ends are compared, not just the selected range, so a search without a result may not
      // turn the selection round either.
      QCOMPARE(selection.anchor(), anchor);
      QCOMPARE(selection.position(), position);
    } else {
      QCOMPARE(selection.selectionStart(), found);
      QCOMPARE(selection.selectionEnd(), found + what.size());
    }
  }

  // Replace changes the match that is selected, and only that one, then
  // goes on to the next; a selection that is no match is only searched
  // from.
  void replaceChangesTheSelectedMatchOnly_data() {
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<SearchOutcome>("outcome");
    // "cat Cat cat": the matches start at 0, 4 and 8.
    QTest::newRow("the second selected") << 4 << 7 << "cat dog cat" << 8 << SearchOutcome::Found;
    // "dog" is as long as "cat", so the third match is still at 8 after the replacement.
    QTest::newRow("selected backwards") << 7 << 4 << "cat dog cat" << 8 << SearchOutcome::Found;
    QTest::newRow("the last selected, the next is the first")
        << 8 << 11 << "cat Cat dog" << 0 << SearchOutcome::FoundAfterWrap;
    // The caret is inside the first "cat", so the next match from 2 is "Cat" at 4.
    QTest::newRow("a caret: only found") << 2 << 2 << "cat Cat cat" << 4 << SearchOutcome::Found;
    // "Ca" is not a whole match, so nothing is replaced, and the search goes on from 6 to find 8.
    QTest::newRow("a part of a match: only found")
        << 4 << 6 << "cat Cat cat" << 8 << SearchOutcome::Found;
  }
  void replaceChangesTheSelectedMatchOnly() {
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(SearchOutcome, outcome);
    QPlainTextEdit edit("cat Cat cat");
    Select(edit, anchor, position);
    // Case and wrapping keep their defaults, and the rows depend on them: "Cat" must match "cat",
    // and the search must wrap after the last match.
    TextSearch search;
    search.what = "cat";
    search.replacement = "dog";
    QCOMPARE(search.ReplaceAndFindNext(edit), outcome);
    QCOMPARE(edit.toPlainText(), text);
    QCOMPARE(edit.textCursor().selectionStart(), selectionStart);
    // The expected word comes from the text itself, since the match may be "cat" or "Cat".
    QCOMPARE(edit.textCursor().selectedText(), text.mid(selectionStart, 3));
  }

  void replaceAllIsOneUndoStep_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<int>("count");
    QTest::newRow("every case") << "cat Cat\ncAT"
                                << "cat"
                                << "dog" << false << false << "dog dog\ndog" << 3;
    QTest::newRow("match case") << "cat Cat cat"
                                << "cat"
                                << "dog" << true << false << "dog Cat dog" << 2;
    // The matches at 4 and 9 are refused for the "s" and the underscore after them, which leaves
    // those at 0 and 14.
    QTest::newRow("whole words") << "cat cats cat_ cat"
                                 << "cat"
                                 << "dog" << false << true << "dog cats cat_ dog" << 2;
    // Text just put in is not searched again; otherwise each "aa" would offer new matches without
    // end.
    QTest::newRow("the replacement holds what") << "a a"
                                                << "a"
                                                << "aa" << false << false << "aa aa" << 2;
    QTest::newRow("to nothing") << "a-a-"
                                << "a-"
                                << "" << false << false << "" << 2;
    // Each match is a whole word in the text as it was before Replace All.
    QTest::newRow("as the text stood") << "--"
                                       << "-"
                                       << "x" << false << true << "xx" << 2;
    QTest::newRow("none") << "abc"
                          << "x"
                          << "y" << false << false << "abc" << 0;
  }
  void replaceAllIsOneUndoStep() {
    QFETCH(QString, text);
    QFETCH(QString, replaced);
    QFETCH(int, count);
    TextSearch search;
    QFETCH(QString, what);
    search.what = what;
    QFETCH(QString, replacement);
    search.replacement = replacement;
    QFETCH(bool, matchCase);
    search.matchCase = matchCase;
    QFETCH(bool, wholeWord);
    // In the row "--", the text after one replacement is "x-". Judged by that text, the second "-"
    // would follow a letter and be refused, giving a count of 1 instead of 2.
    search.wholeWord = wholeWord;
    QPlainTextEdit edit(text);
    // Wrapping plays no part: the whole text is replaced from anywhere.
    Select(edit, text.size(), text.size());
    QCOMPARE(search.ReplaceAll(edit), count);
    QCOMPARE(edit.toPlainText(), replaced);
    // With no match there is no step to undo. Otherwise a single undo must bring back the whole
    // text, so all the replacements have to form one edit block.
    if (count > 0) {
      edit.undo();
      QCOMPARE(edit.toPlainText(), text);
    }
  }

  // Find goes on in a text the user may not change; Replace does not
  // change it.
  void aReadOnlyEditIsOnlySearched() {
    QPlainTextEdit edit("cat cat");
    edit.setReadOnly(true);
    // The first "cat" is selected, so in an edit that may be changed ReplaceAndFindNext would
    // replace it.
    Select(edit, 0, 3);
    TextSearch search;
    search.what = "cat";
    search.replacement = "dog";
    QCOMPARE(search.ReplaceAll(edit), 0);
    search.ReplaceAndFindNext(edit);
    QCOMPARE(edit.toPlainText(), QString("cat cat"));
    // The call before has moved the selection on to the second "cat", 4 to 7, so this search must
    // wrap. Had it stayed on the first, the outcome would be Found.
    QCOMPARE(search.FindNext(edit, SearchDirection::Forward), SearchOutcome::FoundAfterWrap);
  }
};

// The main function made here creates the QApplication that the edits need. The moc file is
// included after it because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TextSearchTest)
#include "text_search_test.moc"
