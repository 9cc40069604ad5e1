/*
 * Keeps one search description in step with the dialog's fields and applies it to the edit that a
 * callback supplies. The edit is asked for afresh at each step and never stored, so a window
 * change between two steps is harmless to the dialog. Button clicks and outside calls run the same
 * step methods, which check the edit and the search text themselves. Each step that runs ends in
 * one reporting method, which fills the label and emits a signal.
 */
#include "shell/find_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace varnel {

namespace {

// A selection that spans lines is no text to look for: the line field
// cannot hold it.
QString SearchableSelection(const QPlainTextEdit* edit) {
  if (edit == nullptr) return {};
  // selectedText() separates lines with U+2029 instead of a newline, so that is the character to
  // test for.
  const QString selected = edit->textCursor().selectedText();
  return selected.contains(QChar::ParagraphSeparator) ? QString() : selected;
}

}  // namespace

FindDialog::FindDialog(std::function<QPlainTextEdit*()> target, QWidget* parent)
    : QDialog(parent), target_(std::move(target)) {
  setModal(false);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(CreateFields(), 1);
  layout->addWidget(CreateButtons());
  // Connected only once both halves exist, because TargetChanged touches the four search buttons
  // that CreateButtons makes.
  connect(what_, &QLineEdit::textChanged, this, [this](const QString& text) {
    search_.what = text;
    TargetChanged();
  });
  connect(replacement_, &QLineEdit::textChanged, this,
          [this](const QString& text) { search_.replacement = text; });
  TargetChanged();
}

QWidget* FindDialog::CreateFields() {
  auto* fields = new QWidget(this);
  auto* grid = new QGridLayout(fields);
  grid->setContentsMargins(0, 0, 0, 0);
  what_ = new QLineEdit(fields);
  what_->setObjectName("findWhat");
  what_->setMinimumWidth(what_->fontMetrics().averageCharWidth() * 32);
  auto* whatLabel = new QLabel("Fi&nd what:", fields);
  whatLabel->setBuddy(what_);
  replacement_ = new QLineEdit(fields);
  replacement_->setObjectName("replaceWith");
  replacementLabel_ = new QLabel("Rep&lace with:", fields);
  replacementLabel_->setBuddy(replacement_);
  grid->addWidget(whatLabel, 0, 0);
  grid->addWidget(what_, 0, 1);
  grid->addWidget(replacementLabel_, 1, 0);
  grid->addWidget(replacement_, 1, 1);

  // The handler's reference reaches the option inside search_, not the lambda's parameter, so it
  // stays valid as long as the dialog. The box takes its initial state before the connection is
  // made.
  const auto addBox = [&](const QString& text, const char* name, bool& option, int row) {
    auto* box = new QCheckBox(text, fields);
    box->setObjectName(name);
    box->setChecked(option);
    connect(box, &QCheckBox::toggled, this, [&option](bool checked) { option = checked; });
    grid->addWidget(box, row, 0, 1, 2);
  };
  addBox("Match &case", "matchCase", search_.matchCase, 2);
  addBox("Match &whole word only", "wholeWord", search_.wholeWord, 3);
  addBox("Wrap ar&ound", "wrapAround", search_.wrapAround, 4);

  message_ = new QLabel(fields);
  message_->setObjectName("findMessage");
  // The message quotes the user's search text; as plain text, a search for "<b>" is shown
  // literally instead of being read as markup.
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  // Room for the longest word, two lines, from the start: the dialog does
  // not change size under the user as the words come and go.
  message_->setMinimumHeight(2 * message_->fontMetrics().lineSpacing());
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  grid->addWidget(message_, 5, 0, 1, 2);
  grid->setRowStretch(6, 1);
  return fields;
}

QWidget* FindDialog::CreateButtons() {
  buttons_ = new QWidget(this);
  auto* column = new QVBoxLayout(buttons_);
  column->setContentsMargins(0, 0, 0, 0);
  findNext_ = AddButton("&Find Next", "findNext", [this] { FindNext(SearchDirection::Forward); });
  findNext_->setDefault(true);
  findPrevious_ =
      AddButton("Find Pre&vious", "findPrevious", [this] { FindNext(SearchDirection::Backward); });
  replace_ = AddButton("&Replace", "replace", [this] { Replace(); });
  replaceAll_ = AddButton("Replace &All", "replaceAll", [this] { ReplaceAll(); });
  // Closing by reject() hides the dialog, and search_ keeps its text and options for later
  // repeats.
  AddButton("Close", "close", [this] { reject(); });
  column->addStretch(1);
  return buttons_;
}

// Needs buttons_ and its layout to be in place already; buttons stand in the column in the order
// of the calls.
QPushButton* FindDialog::AddButton(const QString& text, const char* name,
                                   std::function<void()> step) {
  auto* button = new QPushButton(text, buttons_);
  button->setObjectName(name);
  connect(button, &QPushButton::clicked, this, [step = std::move(step)] { step(); });
  buttons_->layout()->addWidget(button);
  return button;
}

void FindDialog::Open(bool replace) {
  setWindowTitle(replace ? "Replace" : "Find");
  for (QWidget* part :
       std::initializer_list<QWidget*>{replacementLabel_, replacement_, replace_, replaceAll_}) {
    part->setVisible(replace);
  }
  const QString selected = SearchableSelection(target_());
  // Without a usable selection the field keeps the previous search text.
  if (!selected.isEmpty()) what_->setText(selected);
  message_->clear();
  // Needed even after setText(), which emits nothing when the text is the same; the active edit
  // may have changed since the dialog was last used.
  TargetChanged();
  // Runs after the Replace parts are shown or hidden, so the size fits the form being opened.
  adjustSize();
  show();
  raise();
  activateWindow();
  what_->setFocus(Qt::OtherFocusReason);
  what_->selectAll();
}

// Finding needs an edit and a non-empty text; replacing also needs an edit that is not read-only.
// The null check in searchable comes first in each condition, so isReadOnly() is never called on a
// null edit.
void FindDialog::TargetChanged() {
  const QPlainTextEdit* edit = target_();
  const bool searchable = edit != nullptr && !search_.what.isEmpty();
  findNext_->setEnabled(searchable);
  findPrevious_->setEnabled(searchable);
  replace_->setEnabled(searchable && !edit->isReadOnly());
  replaceAll_->setEnabled(searchable && !edit->isReadOnly());
}

void FindDialog::FindNext(SearchDirection direction) {
  QPlainTextEdit* edit = target_();
  // Disabled buttons do not cover calls from outside the dialog, so the conditions are tested
  // again here.
  if (edit == nullptr || search_.what.isEmpty()) return;
  ReportSearch(search_.FindNext(*edit, direction), direction);
}

void FindDialog::Replace() {
  QPlainTextEdit* edit = target_();
  if (edit == nullptr || edit->isReadOnly() || search_.what.isEmpty()) return;
  // The search after a replacement goes forward, so a wrap is worded as passing the end.
  ReportSearch(search_.ReplaceAndFindNext(*edit), SearchDirection::Forward);
}

void FindDialog::ReplaceAll() {
  QPlainTextEdit* edit = target_();
  if (edit == nullptr || edit->isReadOnly() || search_.what.isEmpty()) return;
  const int count = search_.ReplaceAll(*edit);
  // No replacement is reported as a failed search, with the bell and the same words; 1 gets the
  // singular, and 3 gives "3 occurrences replaced."
  if (count == 0) {
    ReportSearch(SearchOutcome::NotFound, SearchDirection::Forward);
  } else {
    Report(count == 1 ? QString("1 occurrence replaced.")
                      : QString("%1 occurrences replaced.").arg(count));
  }
}

// As desktop editors do: a match simply found needs no word; one found
// past the end says so, and none at all rings the bell as well.
void FindDialog::ReportSearch(SearchOutcome outcome, SearchDirection direction) {
  switch (outcome) {
    case SearchOutcome::Found:
      Report({});
      break;
    case SearchOutcome::FoundAfterWrap:
      Report(direction == SearchDirection::Forward
                 ? "Reached the end of the text, continued from the start."
                 : "Reached the start of the text, continued from the end.");
      break;
    case SearchOutcome::NotFound:
      QApplication::beep();
      // The text is inserted in a single arg() call, so a search for "%1" is quoted as typed and
      // not expanded again.
      Report(QString("Cannot find \"%1\".").arg(search_.what));
      break;
  }
}

// An empty message is emitted too, which clears the label and lets listeners drop the previous
// report; the signal also carries results while the dialog is hidden.
void FindDialog::Report(const QString& message) {
  message_->setText(message);
  Q_EMIT Reported(message);
}

}  // namespace varnel
