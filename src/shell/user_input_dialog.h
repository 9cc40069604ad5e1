// The User Input dialog: one line of text asked for under a prompt.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;

namespace varnel {

class UserInputDialog : public QDialog {
  Q_OBJECT

 public:
  explicit UserInputDialog(std::string_view prompt, QWidget* parent = nullptr);

  // The line shown when the dialog opens and, after OK, the line entered:
  // Latin-1 bytes.
  std::string inputText;
  // The prompt above the line, Latin-1 bytes; its line breaks start new
  // lines and a long line wraps.
  std::string promptText;

  // Asks for a line under prompt, modally over parent, showing input at
  // first. True with the entered line on OK; false on Cancel, with input
  // unchanged.
  static bool Ask(QWidget* parent, std::string_view prompt, std::string& input);

  // Opening fills the widgets from the fields; OK stores the edit's text
  // back, Cancel leaves the fields as they were.
  void setVisible(bool visible) override;
  void accept() override;

 private:
  QLabel* prompt_;
  QLineEdit* edit_;
};

}  // namespace varnel
