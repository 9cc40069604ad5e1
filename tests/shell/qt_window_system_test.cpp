// The workspace's windows in the MDI area: each child window is tied to its
// view and document and shows the right widget, and closing one from its
// own close handling takes the view and the window away.
#include <QPointer>
#include <QTest>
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
