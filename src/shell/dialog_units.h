// Dialog sizes are given in dialog units, which scale with the dialog's
// font: a horizontal unit is a quarter of the average character width, a
// vertical one an eighth of the line height. The dialogs use them as the
// size they open at; their layouts take over from there.
#pragma once

#include <QFontMetrics>
#include <QSize>
#include <QWidget>

namespace varnel {

inline QSize DialogUnitsToPixels(const QWidget& dialog, int width, int height) {
  const QFontMetrics metrics(dialog.font());
  return QSize(width * metrics.averageCharWidth() / 4, height * metrics.height() / 8);
}

}  // namespace varnel
