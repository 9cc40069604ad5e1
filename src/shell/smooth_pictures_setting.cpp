/*
 * Keeps one process-wide flag, on until changed, that settings load into and save from and each
 * new Rendering copies.
 */
#include "shell/smooth_pictures_setting.h"

#include <QString>
#include <QVariant>

namespace varnel {

namespace {

bool& Choice() {
  static bool smooth = true;
  return smooth;
}

}  // namespace

bool SmoothPictures() { return Choice(); }

void SetSmoothPictures(bool smooth) { Choice() = smooth; }

void ApplySmoothPicturesSetting(const QSettings& settings) {
  // Trimming and lowercasing let " False " match below; "off" matches neither word and leaves
  // smoothing on.
  const QString value = settings.value(SMOOTH_PICTURES_KEY).toString().trimmed().toLower();
  SetSmoothPictures(value != QStringLiteral("false") && value != QStringLiteral("0"));
}

void SaveSmoothPicturesSetting(QSettings& settings) {
  // The bool reads back through toString as "true" or "false", which loading understands.
  settings.setValue(SMOOTH_PICTURES_KEY, SmoothPictures());
}

Rendering WorkbenchRendering(double scale) {
  return Rendering{.antialias = SmoothPictures(), .scale = scale};
}

}  // namespace varnel
