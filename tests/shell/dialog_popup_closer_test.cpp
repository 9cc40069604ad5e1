// Popups do not outlive the modal dialog they were opened from: an open
// popup keeps the main window from becoming the active window again. (The
// file dialog's completion list stays open only under a real window
// manager; tests/app/click_activates_window.sh shows that case.)
#include "shell/dialog_popup_closer.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <memory>

using varnel::DialogPopupCloser;

class DialogPopupCloserTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    main_ = std::make_unique<QWidget>();
    main_->resize(400, 300);
    main_->show();
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
  }
  void cleanup() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    main_.reset();
  }

  void whoseWindowGoesDecides_data() {
    QTest::addColumn<Qt::WindowModality>("modality");
    QTest::addColumn<bool>("popupStaysOpen");
    QTest::newRow("modal dialog: its menu goes with it") << Qt::ApplicationModal << false;
    QTest::newRow("window-modal dialog: its menu goes with it") << Qt::WindowModal << false;
    // A tool window going away while the user is in a menu of another
    // window leaves that menu alone.
    QTest::newRow("window that is not modal: the menu stays") << Qt::NonModal << true;
  }
  void whoseWindowGoesDecides() {
    QFETCH(Qt::WindowModality, modality);
    QFETCH(bool, popupStaysOpen);
    DialogPopupCloser closer;
    QDialog window(main_.get());
    window.setWindowModality(modality);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenu menu(modality == Qt::NonModal ? main_.get() : &window);
    menu.addAction("Cascade");
    menu.popup(QPoint(10, 10));
    QTRY_COMPARE(QApplication::activePopupWidget(), &menu);
    window.hide();
    QCOMPARE(menu.isVisible(), popupStaysOpen);
  }

 private:
  std::unique_ptr<QWidget> main_;
};

QTEST_MAIN(DialogPopupCloserTest)
#include "dialog_popup_closer_test.moc"
