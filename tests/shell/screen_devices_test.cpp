// The workbench's memory bitmaps and font lookup: sizes that cannot be made
// give no bitmap, and faces are found as the headless pictures find them.
#include "shell/screen_devices.h"

#include <QFontDatabase>
#include <QTest>
#include <climits>
#include <vector>

using namespace varnel;

// Runs MakeScreenBitmap over a table of sizes and reads pixels back through ReadRow, which fills
// three bytes for each pixel. A size that is refused ends its row at the null pointer, so the
// later checks touch only a bitmap that was made. The font checks need no bitmap: they compare the
// names FindInstalledFontFamily returns with fixed ones and with a family QFontDatabase reports on
// the machine running the test.
class ScreenDevicesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void bitmapsOfPossibleSizes_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("made");
    QTest::newRow("small") << 40 << 30 << true;
    QTest::newRow("one pixel") << 1 << 1 << true;
    QTest::newRow("one long row") << 32767 << 1 << true;
    QTest::newRow("no width") << 0 << 30 << false;
    QTest::newRow("no height") << 30 << 0 << false;
    QTest::newRow("negative") << -25536 << 100 << false;
    QTest::newRow("beyond the limit") << 40000 << 40000 << false;
    // The product of these two does not fit an int, so the size has to be refused without relying
    // on it.
    QTest::newRow("largest ints") << INT_MAX << INT_MAX << false;
  }
  void bitmapsOfPossibleSizes() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, made);
    const std::unique_ptr<BitmapCanvas> bitmap = MakeScreenBitmap(width, height, Rendering{});
    QCOMPARE(bitmap != nullptr, made);
    if (!bitmap) return;
    QCOMPARE(bitmap->Width(), width);
    QCOMPARE(bitmap->Height(), height);
    QCOMPARE(bitmap->PixelsPerInch(), ScreenPixelsPerInch());
    QVERIFY(!bitmap->IsPrinter());
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    // The last row of a new bitmap must be white to its end: for 40 x 30, row 29 gives 120 bytes
    // of 0xFF.
    bitmap->ReadRow(height - 1, row.data());
    QCOMPARE(row, std::vector<std::uint8_t>(row.size(), 0xFF));
  }

  void paintedPixelsReadBack() {
    const std::unique_ptr<BitmapCanvas> bitmap = MakeScreenBitmap(4, 2, Rendering{});
    bitmap->SaveState();
    bitmap->FillRect(1, 0, 3, 1, 0x0000FF);  // red
    bitmap->RestoreState();
    std::vector<std::uint8_t> row(12);
    bitmap->ReadRow(0, row.data());
    // The right edge is exclusive: the fill from 1 to 3 colours pixels 1 and 2 and leaves 0 and 3
    // white. Red reads back as 0, 0, 255, so a row holds blue first.
    QCOMPARE(row, (std::vector<std::uint8_t>{255, 255, 255, 0, 0, 255, 0, 0, 255, 255, 255, 255}));
  }

  void fontFamiliesAsInstalled() {
    QCOMPARE(FindInstalledFontFamily("Fixedsys"), std::optional<std::string>("Fixedsys"));
    QCOMPARE(FindInstalledFontFamily("FIXEDSYS"), std::optional<std::string>("Fixedsys"));
    QCOMPARE(FindInstalledFontFamily(""), std::optional<std::string>("Fixedsys"));
    QCOMPARE(FindInstalledFontFamily("No Such Family At All"), std::nullopt);
    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.isEmpty());
    const std::string installed = families.first().toStdString();
    // A lower-case face must come back in the installed spelling, not as it was asked for.
    QCOMPARE(FindInstalledFontFamily(families.first().toLower().toStdString()),
             std::optional<std::string>(installed));
  }
};

QTEST_MAIN(ScreenDevicesTest)
#include "screen_devices_test.moc"
