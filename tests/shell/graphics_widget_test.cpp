// The graphics window's retained picture: a plain invalidation paints only
// the records added since the last paint, an erase or a resize replays the
// whole drawing, and invalidations between two paints make one paint.
#include <QTest>
#include <memory>

#include "shell/child_window_content.h"
#include "shell_fixture.h"
#include "views/graphics_view.h"

using namespace varnel;
using namespace varnel::testing;

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // The base class returns false, so the paint is counted but still reaches the widget.
    return QObject::eventFilter(watched, event);
  }
  int paints = 0;
};

bool IsBlack(const QImage& picture, int x, int y) {
  return picture.pixelColor(x, y) == QColor(Qt::black);
}

}  // namespace

class GraphicsWidgetTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    fixture_ = std::make_unique<ShellFixture>();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture_->area));
    Document& document = fixture_->workspace.NewDocumentWithoutFile();
    // The cast gives null if the window is of another kind, which the next line catches before the
    // pointer is used.
    view_ = dynamic_cast<GraphicsView*>(document.OpenGraphicsWindow(0));
    QVERIFY(view_ != nullptr);
    widget_ = GraphicsWidgetOf(ShellFixture::ChildOf(*view_));
    QVERIFY(widget_ != nullptr);
    QCOMPARE(widget_->View(), view_);
    // A square area, so that the default clip window fills the widget.
    ShellFixture::ChildOf(*view_).resize(400, 400);
    // The resize is delivered before the drawing is cleared and the side measured, so that no
    // left-over event disturbs a test.
    QCoreApplication::processEvents();
    QVERIFY(view_->ClearDrawing());
    side_ = std::min(widget_->width(), widget_->height());
  }
  // view_ and widget_ point into the fixture and are not valid again until the next init has set
  // them.
  void cleanup() { fixture_.reset(); }

  void firstPaintReplaysEverything() {
    // A horizontal line through the middle of a world that runs from 0 to 30000. With a side of
    // 400 it passes through the pixel (100, 200), which is side_ / 4 and side_ / 2.
    view_->MoveToWorld(0, 15000);
    view_->LineToWorld(30000, 15000);
    // The number of font lookups serves as the sign of a full replay: it grows when the whole
    // drawing is replayed and stays the same when only new line records are painted.
    const int before = fixture_->platform.fontLookups;
    // Not a paint of the view: the records have never been painted.
    view_->RefreshView();
    QVERIFY(fixture_->platform.fontLookups > before);
    QVERIFY(IsBlack(widget_->Picture(), side_ / 4, side_ / 2));
    QCOMPARE(view_->Paint().paintedUpTo, static_cast<std::int32_t>(view_->Drawing().Count()));
  }

  void plainInvalidationPaintsOnlyNewRecords() {
    view_->MoveToWorld(0, 15000);
    view_->LineToWorld(30000, 15000);
    view_->RefreshView();
    const int lookupsAfterFirst = fixture_->platform.fontLookups;
    view_->MoveToWorld(15000, 0);
    view_->LineToWorld(15000, 30000);
    view_->RefreshView();
    // An unchanged count shows that the first line was not replayed; that it is still black below
    // shows that the picture was kept.
    QCOMPARE(fixture_->platform.fontLookups, lookupsAfterFirst);
    QVERIFY(IsBlack(widget_->Picture(), side_ / 4, side_ / 2));
    QVERIFY(IsBlack(widget_->Picture(), side_ / 2, side_ / 4));
  }

  void eraseAndResizeReplayEverything_data() {
    QTest::addColumn<bool>("resize");
    QTest::newRow("erase") << false;
    QTest::newRow("resize") << true;
  }
  void eraseAndResizeReplayEverything() {
    QFETCH(bool, resize);
    view_->MoveToWorld(0, 15000);
    view_->LineToWorld(30000, 15000);
    view_->RefreshView();
    const int lookups = fixture_->platform.fontLookups;
    if (resize) {
      ShellFixture::ChildOf(*view_).resize(300, 300);
      // The probe points are fractions of the side, so it is measured again after the resize.
      side_ = std::min(widget_->width(), widget_->height());
    } else {
      // True asks for an erase, while false is a plain invalidation.
      view_->Surface().Invalidate(true);
    }
    QCoreApplication::processEvents();
    QVERIFY(fixture_->platform.fontLookups > lookups);
    // The picture is kept in device pixels, so the widget's size is scaled by the pixel ratio.
    QCOMPARE(widget_->Picture().size(), widget_->size() * widget_->devicePixelRatio());
    QVERIFY(IsBlack(widget_->Picture(), side_ / 4, side_ / 2));
    // A point off the line must not be black, or a wholly black picture would pass as well.
    QVERIFY(!IsBlack(widget_->Picture(), side_ / 4, side_ / 4));
  }

  // Clear All empties the list and erases: the window is white again.
  void clearAllLeavesAWhiteWindow() {
    view_->MoveToWorld(0, 15000);
    view_->LineToWorld(30000, 15000);
    view_->RefreshView();
    view_->ClearAndRepaint();
    QCoreApplication::processEvents();
    QVERIFY(!IsBlack(widget_->Picture(), side_ / 4, side_ / 2));
  }

  void manyInvalidationsMakeOnePaint() {
    // Painting once before the counter is installed keeps an earlier pending paint out of the
    // count.
    view_->RefreshView();
    PaintCounter counter(*widget_);
    for (int i = 0; i < 100; ++i) {
      view_->MoveToWorld(0, 100 * i);
      view_->LineToWorld(30000, 100 * i);
      view_->Surface().Invalidate(false);
    }
    view_->Surface().Invalidate(true);
    // The plain invalidation comes after the erasing one, so the mixed requests too must end in a
    // single paint.
    view_->Surface().Invalidate(false);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 1);
    // The single paint has to cover all the records added in the loop.
    QCOMPARE(view_->Paint().paintedUpTo, static_cast<std::int32_t>(view_->Drawing().Count()));
  }

  void sizeIsTheWidgetsOwn() {
    QCOMPARE(view_->Surface().ClientWidth(), widget_->width());
    QCOMPARE(view_->Surface().ClientHeight(), widget_->height());
  }

  // The view goes before its window is deleted: the window paints white.
  void aWidgetWithoutItsViewPaintsWhite() {
    view_->MoveToWorld(0, 15000);
    view_->LineToWorld(30000, 15000);
    view_->RefreshView();
    // The guarded pointer turns null when the widget is deleted, which the last check relies on;
    // widget_ would be left dangling.
    QPointer<GraphicsWidget> widget = widget_;
    // The document is fetched through the view before the view is detached.
    Document& document = view_->GetDocument();
    document.DetachWindow(*view_);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->View(), nullptr);
    // grab() paints at once without running the event loop, so the widget is tested while its
    // deletion is still pending.
    widget->grab();
    QVERIFY(!IsBlack(widget->Picture(), side_ / 4, side_ / 2));
    // Carries out the pending deleteLater() here, without waiting for control to return to an
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(widget == nullptr);
  }

 private:
  std::unique_ptr<ShellFixture> fixture_;
  GraphicsView* view_ = nullptr;
  GraphicsWidget* widget_ = nullptr;
  int side_ = 0;
};

QTEST_MAIN(GraphicsWidgetTest)
#include "graphics_widget_test.moc"
