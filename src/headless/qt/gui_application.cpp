#include "headless/qt/gui_application.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

namespace varnel {

namespace {

// Standard error holds the runner's message boxes and nothing else, so
// Qt's own notices (a missing runtime folder, a font substitution) are
// dropped; a fatal one still ends the process as Qt decides.
void DropQtNotices(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

bool EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return HasGuiApplication();
  // No display is needed, whatever platform the environment names.
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  qInstallMessageHandler(DropQtNotices);
  static int argc = 1;
  static char name[] = "varnel-run";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at the end of the process Qt's own global objects go
  // in an order of their own, and the offscreen platform holds nothing that
  // outlives the process.
  static QGuiApplication* application = new QGuiApplication(argc, argv);
  return application != nullptr;
}

bool HasGuiApplication() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace varnel
