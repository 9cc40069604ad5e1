// File names are bytes in the system's own encoding; Qt's widgets and
// dialogs hold them as Unicode. These convert at the edge of every widget
// that shows a path or a document's title.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace varnel {

inline QString FileNameToWidget(std::string_view name) {
  return QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size()));
}

inline std::string WidgetToFileName(const QString& name) {
  return name.toLocal8Bit().toStdString();
}

}  // namespace varnel
