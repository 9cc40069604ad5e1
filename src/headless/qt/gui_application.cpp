#include "headless/qt/gui_application.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QtGlobal>
#include <cstdio>
#include <mutex>

namespace varnel {

namespace {

// As the runner exits for a document that cannot be exported.
constexpr int EXIT_PICTURES = 2;

std::mutex& WarningLock() {
  static std::mutex lock;
  return lock;
}

std::string& LastWarning() {
  static std::string warning;
  return warning;
}

// Standard error holds the runner's message boxes and nothing else, so
// Qt's own notices (a missing runtime folder, a font substitution) are not
// shown; warnings are kept for the caller that asks. A fatal message would
// end the process in an abort with nothing said, so it ends it here with
// the message, without running destructors Qt can no longer face.
void ReportQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  const QByteArray text = message.toLocal8Bit();
  if (type == QtFatalMsg) {
    // Its first line says what failed; the rest advises the user of an
    // installed application.
    const QByteArray firstLine = text.left(text.indexOf('\n'));
    std::fprintf(stderr, "varnel-run: cannot make pictures: %s\n", firstLine.constData());
    std::fflush(stderr);
    ::_exit(EXIT_PICTURES);
  }
  if (type == QtWarningMsg || type == QtCriticalMsg) {
    const std::lock_guard<std::mutex> locked(WarningLock());
    LastWarning().assign(text.constData(), static_cast<std::size_t>(text.size()));
  }
}

}  // namespace

bool EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return HasGuiApplication();
  // No display is needed, whatever platform the environment names.
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  // Qt's own event loop rather than GLib's: GLib ends the process on a
  // problem of its own (no descriptor left for its wake-up pipe) without
  // passing it through the handler below.
  qputenv("QT_NO_GLIB", QByteArray("1"));
  qInstallMessageHandler(ReportQtMessages);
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

bool LoadFonts(std::string& problem) {
  static const bool loaded = [] {
    // Room the font configuration takes while it reads itself, with some
    // to spare; reserved and given back at once, so that only an address
    // space too small for it is refused.
    constexpr std::size_t FONT_LOADING_BYTES = std::size_t{16} << 20;
    void* room = ::mmap(nullptr, FONT_LOADING_BYTES, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) return false;
    ::munmap(room, FONT_LOADING_BYTES);
    QFontDatabase::families();
    return true;
  }();
  if (!loaded) problem = "not enough memory to load the fonts";
  return loaded;
}

std::string TakeQtWarning() {
  const std::lock_guard<std::mutex> locked(WarningLock());
  std::string warning;
  warning.swap(LastWarning());
  return warning;
}

}  // namespace varnel
