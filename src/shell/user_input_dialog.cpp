/*
 * Asks for one line of text under a prompt, passing it through two public fields. Showing the
 * dialog converts both fields into the widgets, and accept converts the edit's text back before
 * the dialog closes. Ask wraps that round trip in a modal call.
 */
#include "shell/user_input_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_units.h"
#include "shell/program_text.h"

namespace varnel {

UserInputDialog::UserInputDialog(std::string_view prompt, QWidget* parent)
    : QDialog(parent), promptText(prompt), prompt_(new QLabel(this)), edit_(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("User Input"));
  setSizeGripEnabled(true);

  // A prompt is the program's text, never markup.
  prompt_->setTextFormat(Qt::PlainText);
  prompt_->setWordWrap(true);
  prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  prompt_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  prompt_->setBuddy(edit_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setText(QStringLiteral("OK"));
  ok->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  // The prompt alone stretches, so it takes the extra height when the dialog grows.
  layout->addWidget(prompt_, 1);
  layout->addWidget(edit_);
  layout->addWidget(buttons);
  resize(DialogUnitsToPixels(*this, 208, 108).expandedTo(sizeHint()));
}

void UserInputDialog::setVisible(bool visible) {
  // Must be read before the base class changes the visibility. Showing a dialog that is already
  // open then leaves the user's typing alone.
  const bool opening = visible && !isVisible();
  if (opening) {
    edit_->setText(Latin1ToWidget(inputText));
    prompt_->setText(ProgramTextToWidget(promptText));
  }
  QDialog::setVisible(visible);
  if (opening) {
    // Showing gives the first field the focus as if tabbed to, which
    // selects its text; the line shown is kept, with the caret at its end.
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->deselect();
    edit_->end(false);
  }
}

void UserInputDialog::accept() {
  // Stored first, since QDialog::accept ends the exec in Ask, which then reads inputText.
  inputText = WidgetToLatin1(edit_->text());
  QDialog::accept();
}

bool UserInputDialog::Ask(QWidget* parent, std::string_view prompt, std::string& input) {
  UserInputDialog dialog(prompt, parent);
  dialog.inputText = input;
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog is destroyed on return, so its string can be moved out.
  input = std::move(dialog.inputText);
  return true;
}

}  // namespace varnel
