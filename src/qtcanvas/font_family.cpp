/*
 * Resolves a face name to an installed family by comparing names without regard to case, once the
 * fixed-width face and a missing Gui application are dealt with.
 */
#include "qtcanvas/font_family.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

#include "qtcanvas/painter_canvas.h"

namespace varnel {

std::optional<std::string> FindInstalledFontFamily(std::string_view face) {
  const QString name = QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size()));
  // FontOf compares the face with case, so any spelling must come back as the constant itself.
  if (face.empty() ||
      name.compare(QString::fromLatin1(SYSTEM_FIXED_FACE.data()), Qt::CaseInsensitive) == 0) {
    return std::string(SYSTEM_FIXED_FACE);
  }
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return std::string(face);
  }
  for (const QString& family : QFontDatabase::families()) {
    if (family.compare(name, Qt::CaseInsensitive) == 0) return family.toLatin1().toStdString();
  }
  return std::nullopt;
}

}  // namespace varnel
