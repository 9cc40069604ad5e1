#include "shell/screen_devices.h"

#include <QGuiApplication>
#include <QScreen>

#include "qtcanvas/image_canvas.h"

namespace varnel {

int ScreenPixelsPerInch() {
  constexpr int WITHOUT_SCREEN = 96;
  // The cast also gives null when there is no application object at all or only a
  // QCoreApplication.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return WITHOUT_SCREEN;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? WITHOUT_SCREEN : qRound(screen->logicalDotsPerInchX());
}

std::unique_ptr<BitmapCanvas> MakeScreenBitmap(int width, int height, Rendering rendering) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
  return ImageCanvas::Make(width, height, ScreenPixelsPerInch(), rendering);
}

}  // namespace varnel
