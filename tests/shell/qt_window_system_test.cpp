// The workspace's windows in the MDI area: each child window is tied to its
// view and document and shows the right widget, and closing one from its
// own close handling takes the view and the window away.
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <memory>

#include "shell/child_window_content.h"
#include "shell_fixture.h"
#include "views/graphics_view.h"
#include "views/text_view.h"

using namespace varnel;
using namespace varnel::testing;

class QtWindowSystemTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { fixture_ = std::make_unique<ShellFixture>(); }
  void cleanup() { fixture_.reset(); }

  void windowsAreTiedToTheirViews_data() {
    QTest::addColumn<bool>("graphics");
    QTest::newRow("text") << false;
    QTest::newRow("graphics") << true;
  }
  void windowsAreTiedToTheirViews() {
    QFETCH(bool, graphics);
    std::vector<ChildWindow*> made;
    fixture_->factory.onWindowMade = [&made](ChildWindow& window) { made.push_back(&window); };
    Document& document = fixture_->workspace.NewDocumentWithoutFile();
    DocumentWindow* window = graphics ? document.OpenGraphicsWindow(0) : document.OpenTextWindow(0);
    QVERIFY(window != nullptr);
    ChildWindow& child = ShellFixture::ChildOf(*window);
    QCOMPARE(made, std::vector<ChildWindow*>{&child});
    QCOMPARE(child.documentWindow, window);
    QCOMPARE(child.document, &document);
    QCOMPARE(ViewOf(child), dynamic_cast<View*>(window));
    QCOMPARE(fixture_->area.subWindowList().size(), 1);
    QVERIFY(child.isVisible());
    QCOMPARE(child.windowTitle(), QString(" - "));
    if (graphics) {
      QVERIFY(TextEditOf(child) == nullptr);
      QCOMPARE(GraphicsWidgetOf(child)->View(), dynamic_cast<GraphicsView*>(window));
    } else {
      QVERIFY(GraphicsWidgetOf(child) == nullptr);
      auto* view = dynamic_cast<TextView*>(window);
      view->SetWindowText("one\ntwo");
      QCOMPARE(TextEditOf(child)->toPlainText(), QString("one\ntwo"));
    }
  }

  // New windows step down and right from the area's top left, each a title
  // bar below the last, and start again after ten: wherever the windows
  // already open lie, a new one is seen whole. Placed where it overlapped
  // least, a window on a view opened beside a full layout went half out of
  // the area, behind its scroll bars.
  void newWindowsStepDownFromTheTopLeftInsideTheArea() {
    Document& document = fixture_->workspace.NewDocumentWithoutFile();
    DocumentWindow* big = document.OpenTextWindow(0);
    big->Frame().SetPlacement(
        WindowPlacement{{0, WindowPlacement::SHOW_NORMAL, -1, -1, -1, -1, 0, 0, 640, 500}});
    const QRect area = fixture_->area.viewport()->rect();
    std::vector<QPoint> corners;
    for (int k = 0; k < 12; ++k) {
      const QRect made = ShellFixture::ChildOf(*document.OpenTextWindow(1)).geometry();
      QVERIFY2(area.contains(made), qPrintable(QString("window %1 at %2,%3 %4x%5")
                                                   .arg(k)
                                                   .arg(made.x())
                                                   .arg(made.y())
                                                   .arg(made.width())
                                                   .arg(made.height())));
      corners.push_back(made.topLeft());
    }
    QVERIFY(std::find(corners.begin(), corners.end(), QPoint(0, 0)) != corners.end());
    for (const QPoint& corner : corners) QCOMPARE(corner.x(), corner.y());
    QCOMPARE(corners[10], corners[0]);
    QCOMPARE(corners[11], corners[1]);
  }

  // The main window's close handling destroys the view from inside the
  // child window's close event.
  void closingTheWindowFromItsCloseEvent() {
    Document& document = fixture_->workspace.NewDocumentWithoutFile();
    fixture_->factory.onWindowMade = [](ChildWindow& window) {
      window.onCloseRequest = [](ChildWindow& closing) {
        closing.document->DetachWindow(*closing.documentWindow);
      };
    };
    DocumentWindow* text = document.OpenTextWindow(0);
    DocumentWindow* graphics = document.OpenGraphicsWindow(1);
    QPointer<ChildWindow> textChild = &ShellFixture::ChildOf(*text);
    QPointer<ChildWindow> graphicsChild = &ShellFixture::ChildOf(*graphics);
    QVERIFY(!textChild->close());
    QVERIFY(!graphicsChild->close());
    QVERIFY(document.Windows().empty());
    QVERIFY(textChild != nullptr && textChild->isHidden());
    QCOMPARE(textChild->documentWindow, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(textChild == nullptr);
    QVERIFY(graphicsChild == nullptr);
    QVERIFY(fixture_->area.subWindowList().isEmpty());
  }

  void closingTheDocumentRemovesItsWindows() {
    Document& document = fixture_->workspace.NewDocumentWithoutFile();
    document.OpenTextWindow(0);
    document.OpenGraphicsWindow(1);
    fixture_->workspace.CloseDocument(document);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(fixture_->area.subWindowList().isEmpty());
  }

 private:
  std::unique_ptr<ShellFixture> fixture_;
};

QTEST_MAIN(QtWindowSystemTest)
#include "qt_window_system_test.moc"
