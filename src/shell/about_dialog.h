// The About box: the application's icon, its name and version, and OK.
#pragma once

#include <QDialog>

namespace varnel {

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);

  // Shows the box modally over parent.
  static void Show(QWidget* parent);
};

}  // namespace varnel
