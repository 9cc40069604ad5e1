// The View Setup dialog: the user edits a view's setup program, a text of
// several lines, in a plain fixed-width editor.
#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace varnel {

class ViewSetupDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ViewSetupDialog(QWidget* parent = nullptr);

  // The text shown when the dialog opens and, after OK, the edited text:
  // Latin-1 bytes with CR LF line breaks.
  std::string setupText;

  // Shows text for editing, modally over parent. True with the edited text
  // on OK; false on Cancel, with text unchanged.
  static bool Edit(QWidget* parent, std::string& text);

  // Opening fills the widgets from the fields; OK stores the edit's text
  // back, Cancel leaves the fields as they were.
  void setVisible(bool visible) override;
  void accept() override;

 private:
  QPlainTextEdit* edit_;
};

}  // namespace varnel
