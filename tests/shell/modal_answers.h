// Answers the workbench's modal boxes and dialogs as a user would: each
// answer is given to the next modal window that opens, in order. Message
// box texts are kept for the test to check; a modal window that comes when
// no answer is left is cancelled and recorded as unexpected.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

namespace varnel::testing {

class ModalAnswers {
 public:
  using Answer = std::function<void(QWidget&)>;

  ModalAnswers() {
    timer_.setInterval(2);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  // ---- answers
  void Then(Answer answer) { answers_.push_back(std::move(answer)); }
  // A message box: its text is kept, then the button is pressed.
  void Press(QMessageBox::StandardButton button) {
    Then([button](QWidget& widget) {
      auto* box = qobject_cast<QMessageBox*>(&widget);
      if (box == nullptr || box->button(button) == nullptr) {
        widget.close();
        return;
      }
      box->button(button)->click();
    });
  }
  // A dialog with one line to type (User Input) or a text to edit (View
  // Setup): the text is put in and the dialog accepted.
  void Type(const QString& text) {
    Then([text](QWidget& widget) {
      if (auto* line = widget.findChild<QLineEdit*>()) {
        line->setText(text);
      } else if (auto* edit = widget.findChild<QPlainTextEdit*>()) {
        edit->setPlainText(text);
      }
      if (auto* dialog = qobject_cast<QDialog*>(&widget)) dialog->accept();
    });
  }
  void Choose(const QString& path) {
    Then([path](QWidget& widget) {
      auto* dialog = qobject_cast<QFileDialog*>(&widget);
      if (dialog == nullptr) {
        widget.close();
        return;
      }
      // Typed as a user types it; the dialog's own checks would wait for
      // its file model.
      if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
      static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
  }
  void Cancel() {
    Then([](QWidget& widget) {
      if (auto* dialog = qobject_cast<QDialog*>(&widget)) dialog->reject();
    });
  }

  // ---- what was seen
  // The texts of the message boxes, and of the windows' titles for other
  // dialogs, in the order they came.
  QStringList seen;
  QStringList unexpected;
  // Boxes that come when no answer is left are taken with OK instead.
  bool okWhenUnasked = false;
  bool Done() const { return answers_.empty(); }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == handled_) return;
    handled_ = modal;
    auto* box = qobject_cast<QMessageBox*>(modal);
    const QString text = box != nullptr ? box->text() : modal->windowTitle();
    seen.append(text);
    if (answers_.empty() && box != nullptr && okWhenUnasked) {
      QTimer::singleShot(0, box, [box] { box->accept(); });
      return;
    }
    if (answers_.empty()) {
      unexpected.append(text);
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      return;
    }
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    // Answered from the event loop of the modal window itself.
    QTimer::singleShot(0, modal, [modal, answer = std::move(answer)] { answer(*modal); });
  }

  QTimer timer_;
  std::deque<Answer> answers_;
  QPointer<QWidget> handled_;
};

}  // namespace varnel::testing
