/*
 * Edits a setup text of several lines in a dialog, with setupText as the exchange between caller
 * and widget. Opening loads the field into the edit, and accept converts the edit's content back
 * into it. Edit runs this modally on a caller's string and writes to that string after OK alone.
 */
#include "shell/view_setup_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_units.h"
#include "shell/program_highlighter.h"
#include "shell/program_text.h"

namespace varnel {

ViewSetupDialog::ViewSetupDialog(QWidget* parent)
    : QDialog(parent), edit_(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("View Setup"));
  setSizeGripEnabled(true);

  auto* label = new QLabel(QStringLiteral("Enter View setup text here:"), this);
  label->setBuddy(edit_);

  // A setup text is a program: laid out by lines, as its author wrote it.
  edit_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab moves on to the buttons instead of entering a tab character, so the keyboard can leave the
  // edit.
  edit_->setTabChangesFocus(true);
  ProgramHighlighter::Attach(*edit_);

  // The edit takes Enter as a line break, so no button needs to be the
  // default; Escape still cancels.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(edit_, 1);
  layout->addWidget(buttons);
  // The size in dialog units is a lower bound: expandedTo takes the larger width and the larger
  // height of the two.
  resize(DialogUnitsToPixels(*this, 243, 138).expandedTo(sizeHint()));
}

void ViewSetupDialog::setVisible(bool visible) {
  const bool opening = visible && !isVisible();
  // Loaded on the change from hidden to shown, so a repeated show does not overwrite text being
  // edited.
  if (opening) edit_->setPlainText(ProgramTextToWidget(setupText));
  QDialog::setVisible(visible);
  if (opening) edit_->setFocus(Qt::OtherFocusReason);
}

void ViewSetupDialog::accept() {
  // The field must be filled before QDialog::accept, which ends the exec that Edit waits in.
  setupText = WidgetTextToProgram(RawPlainText(*edit_->document()));
  QDialog::accept();
}

bool ViewSetupDialog::Edit(QWidget* parent, std::string& text) {
  ViewSetupDialog dialog(parent);
  dialog.setupText = text;
  if (dialog.exec() != QDialog::Accepted) return false;
  text = std::move(dialog.setupText);
  return true;
}

}  // namespace varnel
