// The search a user asks for in the Find and Replace dialog, and F3 asks
// for again: what to look for, what to put in its place and how to match,
// carried out on the text of a QPlainTextEdit.
#pragma once

#include <QString>
#include <QTextCursor>

class QPlainTextEdit;
class QTextDocument;

namespace varnel {

enum class SearchDirection { Forward, Backward };

enum class SearchOutcome {
  Found,
  // Found past the end of the text (before its start, searching backwards)
  // after going on from the other end.
  FoundAfterWrap,
  NotFound,
};

struct TextSearch {
  QString what;
  QString replacement;
  bool matchCase = false;
  // A word is a run of letters, digits and underscores, as in names.
  bool wholeWord = false;
  bool wrapAround = true;

  // The first match after from's selection (before it, backwards), or a
  // null cursor; from's selection itself is never the answer unless the
  // search wraps round to it.
  QTextCursor FindFrom(const QTextDocument& document, const QTextCursor& from,
                       SearchDirection direction, SearchOutcome& outcome) const;
  // Whether cursor selects exactly a match.
  bool IsMatch(const QTextCursor& cursor) const;

  // Selects the next match in edit; without one the selection stays.
  SearchOutcome FindNext(QPlainTextEdit& edit, SearchDirection direction) const;
  // A selection that is a match becomes the replacement, then the next
  // match is selected; any other selection is only searched from. An edit
  // the user may not change keeps its text.
  SearchOutcome ReplaceAndFindNext(QPlainTextEdit& edit) const;
  // Every match of the whole text, as the text stood, becomes the
  // replacement in one step that one Undo takes back. The count replaced;
  // 0 for an edit the user may not change.
  int ReplaceAll(QPlainTextEdit& edit) const;

 private:
  QTextCursor FindOnce(const QTextDocument& document, int position,
                       SearchDirection direction) const;
  bool IsWholeWord(const QTextCursor& match) const;
};

}  // namespace varnel
