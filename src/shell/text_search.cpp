#include "shell/text_search.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <vector>

namespace varnel {

namespace {

bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The position after the last character, where a backward search from the
// end starts: the count holds the last line's end too.
int EndOf(const QTextDocument& document) { return document.characterCount() - 1; }

}  // namespace

QTextCursor TextSearch::FindFrom(const QTextDocument& document, const QTextCursor& from,
                                 SearchDirection direction, SearchOutcome& outcome) const {
  outcome = SearchOutcome::NotFound;
  if (what.isEmpty()) return {};
  const bool forward = direction == SearchDirection::Forward;
  QTextCursor match =
      FindOnce(document, forward ? from.selectionEnd() : from.selectionStart(), direction);
  if (!match.isNull()) {
    outcome = SearchOutcome::Found;
    return match;
  }
  if (!wrapAround) return match;
  match = FindOnce(document, forward ? 0 : EndOf(document), direction);
  if (!match.isNull()) outcome = SearchOutcome::FoundAfterWrap;
  return match;
}

// Line by line over the blocks' own characters: QTextDocument::find would
// take a no-break space for a space, and program texts tell them apart.
// Matches that are only part of a word are passed over one at a time, so
// that a match overlapping a refused one still gets its turn.
QTextCursor TextSearch::FindOnce(const QTextDocument& document, int position,
                                 SearchDirection direction) const {
  const Qt::CaseSensitivity cases = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const bool forward = direction == SearchDirection::Forward;
  QTextBlock block = document.findBlock(position);
  // Forward a match starts at position or later, backward before it.
  int from = position - block.position() - (forward ? 0 : 1);
  while (block.isValid()) {
    const QString text = block.text();
    // lastIndexOf counts a negative start from the end of the line.
    const int at = forward    ? text.indexOf(what, from, cases)
                   : from < 0 ? -1
                              : text.lastIndexOf(what, from, cases);
    if (at < 0) {
      block = forward ? block.next() : block.previous();
      from = forward ? 0 : block.length() - 1;
      continue;
    }
    QTextCursor match(block);
    match.setPosition(block.position() + at);
    match.setPosition(block.position() + at + static_cast<int>(what.size()),
                      QTextCursor::KeepAnchor);
    if (!wholeWord || IsWholeWord(match)) return match;
    from = forward ? at + 1 : at - 1;
  }
  return {};
}

// The line breaks and both ends of the text count as the space around a
// word.
bool TextSearch::IsWholeWord(const QTextCursor& match) const {
  const QTextDocument& document = *match.document();
  const int start = match.selectionStart();
  return !(start > 0 && IsWordCharacter(document.characterAt(start - 1))) &&
         !IsWordCharacter(document.characterAt(match.selectionEnd()));
}

bool TextSearch::IsMatch(const QTextCursor& cursor) const {
  if (what.isEmpty() || !cursor.hasSelection()) return false;
  const Qt::CaseSensitivity cases = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  return cursor.selectedText().compare(what, cases) == 0 && (!wholeWord || IsWholeWord(cursor));
}

SearchOutcome TextSearch::FindNext(QPlainTextEdit& edit, SearchDirection direction) const {
  SearchOutcome outcome;
  const QTextCursor match = FindFrom(*edit.document(), edit.textCursor(), direction, outcome);
  if (!match.isNull()) edit.setTextCursor(match);
  return outcome;
}

SearchOutcome TextSearch::ReplaceAndFindNext(QPlainTextEdit& edit) const {
  QTextCursor selection = edit.textCursor();
  if (!edit.isReadOnly() && IsMatch(selection)) {
    selection.insertText(replacement);
    edit.setTextCursor(selection);
  }
  return FindNext(edit, SearchDirection::Forward);
}

int TextSearch::ReplaceAll(QPlainTextEdit& edit) const {
  if (edit.isReadOnly() || what.isEmpty()) return 0;
  QTextDocument& document = *edit.document();
  // The matches are all found before the first is replaced; their cursors
  // move with the text as the ones before them change.
  std::vector<QTextCursor> matches;
  for (QTextCursor match = FindOnce(document, 0, SearchDirection::Forward); !match.isNull();
       match = FindOnce(document, match.selectionEnd(), SearchDirection::Forward)) {
    matches.push_back(match);
  }
  QTextCursor step(&document);
  step.beginEditBlock();
  for (QTextCursor& match : matches) match.insertText(replacement);
  step.endEditBlock();
  return static_cast<int>(matches.size());
}

}  // namespace varnel
