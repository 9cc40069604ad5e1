// The lock-key panes of the status bar: one for each lock the platform
// can tell, lit as the lock is, read again after a lock key and when the
// workbench becomes active. Offscreen no lock can be told; on an X server
// of the test's own, Caps Lock pressed lights CAP and pressed again puts
// it out.
#include "shell/lock_key_indicators.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <memory>

#include "shell/xkb_lock_keys.h"

using varnel::LockKeyIndicators;
using varnel::LockKeyLamps;
using varnel::LockKeySource;

Q_DECLARE_METATYPE(LockKeyLamps)

namespace {

// Reads what the test sets.
class SetLockKeys : public LockKeySource {
 public:
  explicit SetLockKeys(const LockKeyLamps& lamps) : lamps_(lamps) {}
  LockKeyLamps Read() const override { return lamps_; }

 private:
  const LockKeyLamps& lamps_;
};

// Each pane as "name:text", in their order in the bar.
QStringList Panes(const QStatusBar& bar) {
  QStringList panes;
  for (const QLabel* label : bar.findChildren<QLabel*>()) {
    panes.append(label->objectName() + ":" + label->text());
  }
  return panes;
}

// A program started for the test, ended with it.
struct Started {
  std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
  ~Started() {
    process->kill();
    process->waitForFinished(5000);
  }
};

// Reads the probe's lines until one satisfies done, for at most waitMs;
// the lines read are kept for the failure message.
bool ReadUntil(QProcess& probe, QStringList& lines, const std::function<bool(const QString&)>& done,
               int waitMs = 10000) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < waitMs) {
    while (probe.canReadLine()) {
      lines.append(QString::fromUtf8(probe.readLine()).trimmed());
      if (done(lines.last())) return true;
    }
    probe.waitForReadyRead(100);
  }
  return false;
}

// Whether a line of the probe's shows pane, as "name:text".
bool Shows(const QString& line, const QString& pane) { return line.split(' ').contains(pane); }

}  // namespace

class LockKeyIndicatorsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void onlyTheLocksThePlatformTellsGetPanes_data() {
    QTest::addColumn<LockKeyLamps>("lamps");
    QTest::addColumn<QStringList>("panes");
    QTest::newRow("all off") << LockKeyLamps{false, false, false}
                             << QStringList({"capsLockPane:", "numLockPane:", "scrollLockPane:"});
    QTest::newRow("all on") << LockKeyLamps{true, true, true}
                            << QStringList(
                                   {"capsLockPane:CAP", "numLockPane:NUM", "scrollLockPane:SCRL"});
    QTest::newRow("no scroll lock") << LockKeyLamps{false, true, std::nullopt}
                                    << QStringList({"capsLockPane:", "numLockPane:NUM"});
    QTest::newRow("caps lock alone")
        << LockKeyLamps{true, std::nullopt, std::nullopt} << QStringList({"capsLockPane:CAP"});
    QTest::newRow("none") << LockKeyLamps{} << QStringList();
  }
  void onlyTheLocksThePlatformTellsGetPanes() {
    QFETCH(LockKeyLamps, lamps);
    QFETCH(QStringList, panes);
    QStatusBar bar;
    new LockKeyIndicators(bar, std::make_unique<SetLockKeys>(lamps));
    QCOMPARE(Panes(bar), panes);
  }

  // A lock key pressed in the workbench, or a lock changed while another
  // program was active, shows at once.
  void thePanesFollowTheLocks() {
    LockKeyLamps lamps{false, false, false};
    QStatusBar bar;
    new LockKeyIndicators(bar, std::make_unique<SetLockKeys>(lamps));
    lamps[0] = true;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
    QApplication::sendEvent(&bar, &press);
    QCOMPARE(Panes(bar), QStringList({"capsLockPane:CAP", "numLockPane:", "scrollLockPane:"}));
    lamps[0] = false;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);
    QApplication::sendEvent(&bar, &release);
    QCOMPARE(Panes(bar), QStringList({"capsLockPane:", "numLockPane:", "scrollLockPane:"}));
    lamps[1] = true;
    lamps[2] = true;
    QApplicationStateChangeEvent active(Qt::ApplicationActive);
    QApplication::sendEvent(qApp, &active);
    QCOMPARE(Panes(bar), QStringList({"capsLockPane:", "numLockPane:NUM", "scrollLockPane:SCRL"}));
  }

  // The lit and the dark pane take the same room: the bar does not jump.
  void aPaneKeepsItsWidth() {
    LockKeyLamps lamps{false, std::nullopt, std::nullopt};
    QStatusBar bar;
    auto* indicators = new LockKeyIndicators(bar, std::make_unique<SetLockKeys>(lamps));
    bar.show();
    auto* pane = bar.findChild<QLabel*>("capsLockPane");
    QVERIFY(pane != nullptr);
    QTRY_VERIFY(pane->isVisible());
    const int dark = pane->width();
    lamps[0] = true;
    indicators->Update();
    QApplication::processEvents();
    QCOMPARE(pane->width(), dark);
    QVERIFY(dark >= pane->fontMetrics().horizontalAdvance("CAP"));
  }

  void offscreenTellsNoLocks() {
    QCOMPARE(QGuiApplication::platformName(), QString("offscreen"));
    QVERIFY(varnel::PlatformLockKeys() == nullptr);
    QStatusBar bar;
    new LockKeyIndicators(bar, varnel::PlatformLockKeys());
    QCOMPARE(Panes(bar), QStringList());
  }

  // The probe is a window with the panes in its status bar, run under an X
  // server and a window manager of the test's own; it prints its panes
  // whenever they change. The keys are pressed with xdotool.
  void capsLockLightsOnAnXServer() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString openbox = QStandardPaths::findExecutable("openbox");
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xvfb.isEmpty() || openbox.isEmpty() || xdotool.isEmpty()) {
      QSKIP("Pressing lock keys needs Xvfb, openbox and xdotool (packages xvfb, openbox, xdotool)");
    }
    Started server;
    server.process->start(xvfb,
                          {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    QVERIFY2(server.process->waitForReadyRead(10000), "Xvfb did not start");
    const QString display = ":" + QString::fromLatin1(server.process->readLine()).trimmed();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    Started manager;
    manager.process->setProcessEnvironment(environment);
    manager.process->start(openbox, {});
    Started probe;
    probe.process->setProcessEnvironment(environment);
    probe.process->setProcessChannelMode(QProcess::MergedChannels);
    probe.process->start(VARNEL_LOCK_KEY_PROBE, {});
    const auto xdotoolRun = [&](const QStringList& arguments) {
      QProcess run;
      run.setProcessEnvironment(environment);
      run.start(xdotool, arguments);
      return run.waitForFinished(10000) && run.exitCode() == 0;
    };
    QStringList lines;
    QVERIFY2(ReadUntil(*probe.process, lines,
                       [](const QString& line) { return line.startsWith("window "); }),
             qPrintable(lines.join('\n')));
    const QString window = lines.last().mid(7);
    // The window manager may come up after the window: it is asked to
    // give the window the focus until it does. Then come the panes.
    bool active = false;
    for (int attempt = 0; attempt < 40 && !active; ++attempt) {
      xdotoolRun({"windowactivate", window});
      active = ReadUntil(
          *probe.process, lines, [](const QString& line) { return line == "active"; }, 250);
    }
    QVERIFY2(active, qPrintable(lines.join('\n')));
    QVERIFY2(ReadUntil(*probe.process, lines, [](const QString&) { return true; }),
             qPrintable(lines.join('\n')));
    QVERIFY2(Shows(lines.last(), "capsLockPane:") && Shows(lines.last(), "numLockPane:"),
             qPrintable(lines.last()));
    QVERIFY(xdotoolRun({"key", "Caps_Lock"}));
    QVERIFY2(ReadUntil(*probe.process, lines,
                       [](const QString& line) { return Shows(line, "capsLockPane:CAP"); }),
             qPrintable(lines.join('\n')));
    QVERIFY(xdotoolRun({"key", "Caps_Lock"}));
    QVERIFY2(ReadUntil(*probe.process, lines,
                       [](const QString& line) { return Shows(line, "capsLockPane:"); }),
             qPrintable(lines.join('\n')));
  }
};

QTEST_MAIN(LockKeyIndicatorsTest)
#include "lock_key_indicators_test.moc"
