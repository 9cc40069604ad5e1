// Window/Cascade over any number of windows: each stays at least half the
// area each way and inside it, one title bar lower and further right than
// the one behind it, the active window in front; minimized windows keep
// their icons and maximized ones take part as normal windows.
#include "shell/window_cascade.h"

#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "shell/child_window.h"
#include "shell/graphics_widget.h"

using varnel::CascadeWindows;
using varnel::ChildWindow;
using varnel::GraphicsWidget;

namespace {

constexpr QSize AREA(1000, 800);

}  // namespace

class WindowCascadeTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    area_ = std::make_unique<QMdiArea>();
    area_->setFrameShape(QFrame::NoFrame);
    area_->resize(AREA);
    area_->show();
    QVERIFY(QTest::qWaitForWindowExposed(area_.get()));
    QCOMPARE(area_->viewport()->size(), AREA);
  }
  void cleanup() { area_.reset(); }

  void everyWindowStaysUsable_data() {
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("maximized");  // index of a maximized window, or -1
    QTest::addColumn<int>("minimized");  // index of a minimized window, or -1
    QTest::newRow("one window fills the area") << 1 << -1 << -1;
    QTest::newRow("a picture and two texts") << 3 << -1 << -1;
    QTest::newRow("a maximized window") << 3 << 0 << -1;
    QTest::newRow("a minimized window keeps its icon") << 4 << -1 << 2;
    QTest::newRow("more windows than steps fit") << 40 << -1 << 7;
  }
  void everyWindowStaysUsable() {
    QFETCH(int, windows);
    QFETCH(int, maximized);
    QFETCH(int, minimized);
    QList<ChildWindow*> made;
    for (int i = 0; i < windows; ++i) {
      // Pictures have no size of their own to prefer; texts do.
      QWidget* content = i % 3 == 0 ? static_cast<QWidget*>(new GraphicsWidget)
                                    : static_cast<QWidget*>(new QPlainTextEdit);
      auto* window = new ChildWindow(content);
      area_->addSubWindow(window);
      window->resize(200, 100);
      window->show();
      made.append(window);
    }
    if (maximized >= 0) made[maximized]->showMaximized();
    if (minimized >= 0) made[minimized]->showMinimized();
    QMdiSubWindow* active = made[windows > 1 ? 1 : 0];
    area_->setActiveSubWindow(active);

    CascadeWindows(*area_);

    QCOMPARE(area_->activeSubWindow(), active);
    QList<QMdiSubWindow*> cascaded;
    for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::StackingOrder)) {
      if (!window->isMinimized()) cascaded.append(window);
    }
    QCOMPARE(cascaded.size(), windows - (minimized >= 0 ? 1 : 0));
    QCOMPARE(cascaded.back(), active);
    if (minimized >= 0) QVERIFY(made[minimized]->isMinimized());
    const int step = cascaded.size() > 1 ? cascaded[1]->y() - cascaded[0]->y() : 0;
    for (int i = 0; i < cascaded.size(); ++i) {
      const QMdiSubWindow* window = cascaded[i];
      QVERIFY(!window->isMaximized());
      const QRect at = window->geometry();
      QVERIFY2(at.width() >= AREA.width() / 2 && at.height() >= AREA.height() / 2,
               qPrintable(QString("window %1: %2x%3").arg(i).arg(at.width()).arg(at.height())));
      QVERIFY2(QRect(QPoint(0, 0), AREA).contains(at), qPrintable(QString::number(i)));
      QCOMPARE(at.left(), at.top());
      // The title bar of the window behind shows above this one, unless the
      // cascade began again at the top.
      if (i > 0 && at.top() > 0) QCOMPARE(at.top() - cascaded[i - 1]->y(), step);
    }
    if (cascaded.size() > 1) QVERIFY(step >= active->widget()->y());
    if (windows == 1) QCOMPARE(cascaded.front()->geometry(), QRect(QPoint(0, 0), AREA));
  }

  void nothingToCascadeIsNoTrouble() { CascadeWindows(*area_); }

 private:
  std::unique_ptr<QMdiArea> area_;
};

QTEST_MAIN(WindowCascadeTest)
#include "window_cascade_test.moc"
