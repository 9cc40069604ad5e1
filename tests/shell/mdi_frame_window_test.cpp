// The child frame's placement as the layout file keeps it: what is set is
// read back as it was, and what a damaged or foreign file holds still gives
// a window the user can reach.
#include "shell/mdi_frame_window.h"

#include <QFrame>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <memory>

#include "shell/child_window.h"

using varnel::ChildWindow;
using varnel::MdiFrameWindow;
using varnel::WindowPlacement;

// Sets placements on an MdiFrameWindow around one child of an MDI area and compares them with what
// Placement returns or with the child's real geometry. Of the ten values, the second is the show
// command (1 normal, 2 minimized, 3 maximized) and the last four are the left, top, right and
// bottom of the normal rectangle. init and cleanup run around each test and each data row, so no
// window state carries over. The declaration here lets a placement be a column of a data table.
Q_DECLARE_METATYPE(WindowPlacement)

namespace {

// The expected values of the clamping rows are worked out from this size: 952 is 1000 - 48 and 752
// is 800 - 48. Changing the area means changing those rows.
constexpr int AREA_WIDTH = 1000;
constexpr int AREA_HEIGHT = 800;

WindowPlacement Of(std::array<std::int16_t, 10> values) {
  WindowPlacement placement;
  placement.values = values;
  return placement;
}

}  // namespace

class MdiFrameWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    area_ = std::make_unique<QMdiArea>();
    // Without a frame the viewport is as large as the area, which the size check below relies on.
    area_->setFrameShape(QFrame::NoFrame);
    area_->resize(AREA_WIDTH, AREA_HEIGHT);
    area_->show();
    QVERIFY(QTest::qWaitForWindowExposed(area_.get()));
    QCOMPARE(area_->viewport()->size(), QSize(AREA_WIDTH, AREA_HEIGHT));
    child_ = new ChildWindow(new QWidget);
    area_->addSubWindow(child_);
    child_->show();
    frame_ = std::make_unique<MdiFrameWindow>(*child_);
  }
  void cleanup() {
    // The frame goes first: it was built on a reference to the child, which the area owns and
    // deletes.
    frame_.reset();
    area_.reset();
  }

  void placementReadsBackAsSet_data() {
    QTest::addColumn<WindowPlacement>("set");
    QTest::addColumn<WindowPlacement>("expected");
    const auto same = [](const char* name, WindowPlacement p) { QTest::newRow(name) << p << p; };
    same("normal", Of({0, 1, -1, -1, -1, -1, 10, 20, 410, 320}));
    same("normal at the origin", Of({0, 1, -1, -1, -1, -1, 0, 0, 480, 320}));
    same("minimized", Of({0, 2, -1, -1, -1, -1, 30, 40, 530, 440}));
    same("minimized at a set position", Of({1, 2, 0, 760, -1, -1, 30, 40, 530, 440}));
    same("maximized", Of({0, 3, -1, -1, -1, -1, 50, 60, 650, 460}));
    same("maximized, restored to maximized", Of({2, 3, -1, -1, 0, 0, 50, 60, 650, 460}));
    // What a file may hold beside what we write.
    QTest::newRow("hidden shows normal") << Of({0, 0, -1, -1, -1, -1, 10, 20, 410, 320})
                                         << Of({0, 1, -1, -1, -1, -1, 10, 20, 410, 320});
    QTest::newRow("shown without activation") << Of({0, 4, -1, -1, -1, -1, 10, 20, 410, 320})
                                              << Of({0, 1, -1, -1, -1, -1, 10, 20, 410, 320});
    QTest::newRow("minimized without activation") << Of({0, 7, -1, -1, -1, -1, 10, 20, 410, 320})
                                                  << Of({0, 2, -1, -1, -1, -1, 10, 20, 410, 320});
    // The width is 100 - 300 = -200 and the height 200 less than nothing is likewise negative, so
    // the least size of 120 by 60 applies: right 300 + 120 = 420, bottom 200 + 60 = 260.
    QTest::newRow("reversed rectangle gets the least size")
        << Of({0, 1, -1, -1, -1, -1, 300, 200, 100, 100})
        << Of({0, 1, -1, -1, -1, -1, 300, 200, 420, 260});
    QTest::newRow("empty rectangle gets the least size")
        << Of({0, 1, -1, -1, -1, -1, 0, 0, 0, 0}) << Of({0, 1, -1, -1, -1, -1, 0, 0, 120, 60});
    // The size of 400 by 300 is kept and the window moved until 48 pixels of it remain inside at
    // the right and at the bottom.
    QTest::newRow("beyond the right and bottom edges")
        << Of({0, 1, -1, -1, -1, -1, 5000, 5000, 5400, 5300})
        << Of({0, 1, -1, -1, -1, -1, 952, 752, 1352, 1052});
    // The width of 200 is kept, so left is 48 - 200 = -152. The top stops at 0, never above the
    // area, which keeps the title bar in reach.
    QTest::newRow("beyond the left and top edges")
        << Of({0, 1, -1, -1, -1, -1, -3000, -3000, -2800, -2900})
        << Of({0, 1, -1, -1, -1, -1, -152, 0, 48, 100});
    QTest::newRow("larger than the area")
        << Of({0, 1, -1, -1, -1, -1, 0, 0, 32767, 32767})
        << Of({0, 1, -1, -1, -1, -1, 0, 0, AREA_WIDTH, AREA_HEIGHT});
    // The rectangle is empty, so it first gets 120 by 60 and is then moved: left 48 - 120 = -72,
    // top 0. The values outside the rectangle come back unchanged.
    QTest::newRow("most negative values")
        << Of({-32768, 3, -32768, -32768, -32768, -32768, -32768, -32768, -32768, -32768})
        << Of({-32768, 3, -32768, -32768, -32768, -32768, -72, 0, 48, 60});
  }
  void placementReadsBackAsSet() {
    QFETCH(WindowPlacement, set);
    QFETCH(WindowPlacement, expected);
    frame_->SetPlacement(set);
    QCOMPARE(frame_->Placement(), expected);
    // Written to a layout file and read again, nothing moves.
    frame_->SetPlacement(frame_->Placement());
    QCOMPARE(frame_->Placement(), expected);
  }

  void stateFollowsTheShowCommand() {
    frame_->SetPlacement(Of({0, 2, -1, -1, -1, -1, 10, 20, 410, 320}));
    QVERIFY(child_->isMinimized());
    frame_->SetPlacement(Of({0, 3, -1, -1, -1, -1, 10, 20, 410, 320}));
    QVERIFY(child_->isMaximized());
    QCOMPARE(child_->geometry().size(), area_->viewport()->size());
    frame_->SetPlacement(Of({0, 1, -1, -1, -1, -1, 10, 20, 410, 320}));
    QVERIFY(!child_->isMinimized() && !child_->isMaximized());
    QCOMPARE(child_->geometry(), QRect(10, 20, 400, 300));
  }

  // The user moves a window and then maximizes it: the layout keeps where
  // it was moved to, and restoring brings it back there.
  void maximizingKeepsWhereTheUserMovedIt() {
    frame_->SetPlacement(Of({0, 1, -1, -1, -1, -1, 10, 20, 410, 320}));
    // Moved through the widget and not through SetPlacement, so the frame has to take the position
    // from the window: 100 + 400 = 500, 150 + 300 = 450.
    child_->move(100, 150);
    child_->showMaximized();
    QCOMPARE(frame_->Placement(), Of({0, 3, -1, -1, -1, -1, 100, 150, 500, 450}));
    child_->showMinimized();
    QCOMPARE(frame_->Placement(), Of({0, 2, -1, -1, -1, -1, 100, 150, 500, 450}));
    child_->showNormal();
    QCOMPARE(child_->geometry(), QRect(100, 150, 400, 300));
  }

  void activateRestoresAndBringsToTheFront() {
    auto* other = new ChildWindow(new QWidget);
    area_->addSubWindow(other);
    other->show();
    // The other window is made active first, so that Activate has something to change.
    area_->setActiveSubWindow(other);
    frame_->SetPlacement(Of({0, 2, -1, -1, -1, -1, 10, 20, 410, 320}));
    frame_->Activate();
    QVERIFY(!child_->isMinimized());
    QCOMPARE(area_->activeSubWindow(), child_.data());
    QCOMPARE(child_->geometry(), QRect(10, 20, 400, 300));
  }

  void captionIsTheWindowTitle() {
    // The literal is split because a hex escape takes in every hex digit that follows, and the "e"
    // of "e.vnl" is one.
    frame_->SetCaption("Curve",
                       "Gr\xC3\xBC\xC3\x9F"
                       "e.vnl");
    QCOMPARE(child_->windowTitle(), QString::fromUtf8("Curve - Grüße.vnl"));
    QCOMPARE(frame_->Caption(), std::string("Curve - Gr\xC3\xBC\xC3\x9F"
                                            "e.vnl"));
  }

  void destroyingTheFrameRemovesTheWindow() {
    frame_.reset();
    QVERIFY(child_ != nullptr);
    QVERIFY(child_->isHidden());
    // The window is hidden at once but deleted later. No event loop runs here, so the pending
    // deletion is carried out by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(child_ == nullptr);
    QVERIFY(area_->subWindowList().isEmpty());
  }

 private:
  std::unique_ptr<QMdiArea> area_;
  // Turns null when the window is deleted, which the test of destroying the frame depends on.
  QPointer<ChildWindow> child_;
  std::unique_ptr<MdiFrameWindow> frame_;
};

QTEST_MAIN(MdiFrameWindowTest)
#include "mdi_frame_window_test.moc"
