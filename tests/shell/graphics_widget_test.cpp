// The graphics window's retained picture: a plain invalidation paints only
// the records added since the last paint, an erase or a resize replays the
// whole drawing, and invalidations between two paints make one paint. The
// picture is painted in the screen's device pixels; the test runs again
// at a device pixel ratio of 2.
#include <QTest>
#include <QtMath>
#include <memory>

#include "shell/child_window_content.h"
#include "shell/screen_devices.h"
#include "shell/smooth_pictures_setting.h"
#include "shell_fixture.h"
#include "views/bitmap_export.h"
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

// The picture's pixel under the widget's point (x, y).
bool IsBlack(const GraphicsWidget& widget, int x, int y) {
  const qreal ratio = widget.PictureRatio();
  return widget.Picture().pixelColor(qFloor(x * ratio), qFloor(y * ratio)) == QColor(Qt::black);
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
    view_->MoveToWorld(0, 15000);
    view_->LineToWorld(30000, 15000);
    const int before = fixture_->platform.fontLookups;
    // Not a paint of the view: the records have never been painted.
    view_->RefreshView();
    QVERIFY(fixture_->platform.fontLookups > before);
    QVERIFY(IsBlack(*widget_, side_ / 4, side_ / 2));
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
    QCOMPARE(fixture_->platform.fontLookups, lookupsAfterFirst);
    QVERIFY(IsBlack(*widget_, side_ / 4, side_ / 2));
    QVERIFY(IsBlack(*widget_, side_ / 2, side_ / 4));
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
      side_ = std::min(widget_->width(), widget_->height());
    } else {
      view_->Surface().Invalidate(true);
    }
    QCoreApplication::processEvents();
    QVERIFY(fixture_->platform.fontLookups > lookups);
    QCOMPARE(widget_->Picture().size(), widget_->size() * widget_->devicePixelRatio());
    QVERIFY(IsBlack(*widget_, side_ / 4, side_ / 2));
    QVERIFY(!IsBlack(*widget_, side_ / 4, side_ / 4));
  }

  // Clear All empties the list and erases: the window is white again.
  void clearAllLeavesAWhiteWindow() {
    view_->MoveToWorld(0, 15000);
    view_->LineToWorld(30000, 15000);
    view_->RefreshView();
    view_->ClearAndRepaint();
    QCoreApplication::processEvents();
    QVERIFY(!IsBlack(*widget_, side_ / 4, side_ / 2));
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

  // At any device pixel ratio the window holds the drawing painted again in
  // the screen's pixels: exactly the bitmap export's picture at that scale
  // when Smooth Pictures is off.
  void thePictureIsPaintedInDevicePixels() {
    view_->MoveToWorld(1000, 3000);
    view_->LineToWorld(29000, 27000);
    view_->SetGraphFont("DejaVu Sans", 14, 0);
    view_->MoveToWorld(2000, 20000);
    view_->DrawTextHere("Hg");
    SetSmoothPictures(false);
    view_->Surface().Invalidate(true);
    widget_->grab();
    SetSmoothPictures(true);
    const qreal ratio = widget_->devicePixelRatioF();
    QCOMPARE(widget_->PictureRatio(), ratio);
    const QImage picture = widget_->Picture().convertToFormat(QImage::Format_RGB888);
    QCOMPARE(picture.size(), (QSizeF(widget_->size()) * ratio).toSize());
    const std::unique_ptr<BitmapCanvas> bitmap = MakeScreenBitmap(
        picture.width(), picture.height(), Rendering{.antialias = false, .scale = ratio});
    QVERIFY(bitmap != nullptr);
    PaintState state;
    PaintWholeDrawing(view_->Drawing(), view_->ClipWindow(), state, widget_->width(),
                      widget_->height(), *bitmap, fixture_->platform);
    std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(bitmap->Width()));
    int ink = 0;
    for (int y = 0; y < bitmap->Height(); ++y) {
      bitmap->ReadRow(y, row.data());
      const uchar* rgb = picture.constScanLine(y);
      for (int x = 0; x < bitmap->Width(); ++x) {
        const std::uint8_t* bgr = &row[3 * static_cast<std::size_t>(x)];
        QVERIFY2(rgb[3 * x] == bgr[2] && rgb[3 * x + 1] == bgr[1] && rgb[3 * x + 2] == bgr[0],
                 qPrintable(QString("%1,%2").arg(x).arg(y)));
        ink += bgr[0] == 0 ? 1 : 0;
      }
    }
    // The line and the letters, one device pixel thin at a ratio of 1.
    QVERIFY(ink > side_ * ratio);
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
    QPointer<GraphicsWidget> widget = widget_;
    Document& document = view_->GetDocument();
    document.DetachWindow(*view_);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->View(), nullptr);
    widget->grab();
    QVERIFY(!IsBlack(*widget, side_ / 4, side_ / 2));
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
