#include "shell/application_icon.h"

#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <memory>

#include "shell/painted_icon_engine.h"

// Registers the compiled-in icon resource; the linker would drop its
// initialiser from the static library otherwise.
static void RegisterIconResource() { Q_INIT_RESOURCE(varnel_icons); }

namespace varnel {

QIcon ApplicationIcon() {
  static const bool registered = (RegisterIconResource(), true);
  (void)registered;
  auto renderer = std::make_shared<QSvgRenderer>(QString::fromLatin1(APPLICATION_ICON_RESOURCE));
  if (!renderer->isValid()) return QIcon();
  renderer->setAspectRatioMode(Qt::KeepAspectRatio);
  return QIcon(new PaintedIconEngine(
      [renderer](QPainter& painter, const QRectF& target) { renderer->render(&painter, target); },
      QStringLiteral("varnel-application")));
}

}  // namespace varnel
