/*
 * Lays out the About box once, in its constructor, as icon, version text and OK button side by
 * side, and offers a static call that blocks until the box is closed.
 */
#include "shell/about_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "shell/application_icon.h"
#include "shell/dialog_units.h"
#include "shell/version.h"

namespace varnel {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Varnel"));

  auto* icon = new QLabel(this);
  const int iconSide = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
  icon->setPixmap(ApplicationIcon().pixmap(QSize(iconSide, iconSide), devicePixelRatioF()));
  icon->setAlignment(Qt::AlignTop);

  auto* version = new QLabel(QString::fromLatin1(VERSION_TEXT), this);
  version->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* okColumn = new QVBoxLayout;
  okColumn->addWidget(ok);
  okColumn->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(icon);
  layout->addWidget(version, 1);
  layout->addLayout(okColumn);
  // Never opens smaller than the layout needs: with an average character width of 8, 226 units
  // give 226 * 8 / 4 = 452 pixels, and a wider size hint wins.
  resize(DialogUnitsToPixels(*this, 226, 88).expandedTo(sizeHint()));
}

void AboutDialog::Show(QWidget* parent) {
  // exec() returns only after the dialog closes, so it can live on the stack.
  AboutDialog dialog(parent);
  dialog.exec();
}

}  // namespace varnel
