// A window with the lock-key panes in its status bar, for the test that
// presses lock keys on an X server of its own. It prints "window" and its
// window's id, "active" once the window has the focus, then its panes as
// "name:text" on one line, and the line again whenever a pane changes.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>

#include "shell/lock_key_indicators.h"
#include "shell/xkb_lock_keys.h"

namespace {

QString PanesLine(const QStatusBar& bar) {
  QStringList panes;
  for (const QLabel* label : bar.findChildren<QLabel*>()) {
    panes.append(label->objectName() + ":" + label->text());
  }
  return panes.join(' ');
}

void Print(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  new varnel::LockKeyIndicators(*window.statusBar(), varnel::PlatformLockKeys());
  window.resize(320, 120);
  window.show();
  Print(QString("window %1").arg(window.winId()));
  // The probe may look every few milliseconds: it watches the panes, it is
  // not one of them.
  QString shown;
  bool active = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!active && window.isActiveWindow()) {
      active = true;
      Print("active");
      Print(shown = PanesLine(*window.statusBar()));
    } else if (active && PanesLine(*window.statusBar()) != shown) {
      Print(shown = PanesLine(*window.statusBar()));
    }
  });
  watch.start(10);
  return application.exec();
}
