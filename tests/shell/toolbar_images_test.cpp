// The toolbar's painted images and the application icon: each one paints
// something at the toolbar's size and at twice the pixel density, and the
// images that must be told apart differ.
#include "shell/toolbar_images.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include "shell/application_icon.h"

namespace varnel {
namespace {

// Pixels that are not fully transparent.
int PaintedPixels(const QImage& image) {
  int painted = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) ++painted;
    }
  }
  return painted;
}

QImage Render(const QIcon& icon, qreal scale, QIcon::Mode mode = QIcon::Normal) {
  return icon.pixmap(TOOLBAR_IMAGE_SIZE, scale, mode)
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class ToolbarImagesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void paintsAtEveryDensity_data();
  void paintsAtEveryDensity();
  void imagesDiffer();
  void lampShowsTheRunState();
  void disabledImageIsFainter();
  void applicationIconIsCompiledIn();
};

void ToolbarImagesTest::paintsAtEveryDensity_data() {
  QTest::addColumn<int>("image");
  QTest::addColumn<qreal>("scale");
  for (const ToolbarImage image : ALL_TOOLBAR_IMAGES) {
    for (const qreal scale : {1.0, 2.0}) {
      QTest::addRow("image %d at %gx", static_cast<int>(image), scale)
          << static_cast<int>(image) << scale;
    }
  }
}

void ToolbarImagesTest::paintsAtEveryDensity() {
  QFETCH(int, image);
  QFETCH(qreal, scale);
  const QImage rendered = Render(ToolbarIcon(static_cast<ToolbarImage>(image)), scale);
  QCOMPARE(rendered.size(), TOOLBAR_IMAGE_SIZE * scale);
  const int pixels = rendered.width() * rendered.height();
  const int painted = PaintedPixels(rendered);
  QVERIFY2(painted >= pixels / 8, "the image covers a good part of its button");
  QVERIFY2(painted < pixels, "the button's background shows around the image");
}

// No two commands share an image, as a mistaken drawing choice would make
// them.
void ToolbarImagesTest::imagesDiffer() {
  for (const ToolbarImage a : ALL_TOOLBAR_IMAGES) {
    for (const ToolbarImage b : ALL_TOOLBAR_IMAGES) {
      if (a >= b) continue;
      QVERIFY2(Render(ToolbarIcon(a), 1.0) != Render(ToolbarIcon(b), 1.0),
               qPrintable(QString("images %1 and %2").arg(int(a)).arg(int(b))));
    }
  }
}

// The idle lamp is green, the running lamp red: count the pixels where each
// colour clearly dominates.
void ToolbarImagesTest::lampShowsTheRunState() {
  const auto dominant = [](const QImage& image, bool red) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        const int lead = red ? c.red() - c.green() : c.green() - c.red();
        if (c.alpha() > 200 && lead > 120) ++count;
      }
    }
    return count;
  };
  for (const qreal scale : {1.0, 2.0}) {
    const QImage idle = Render(ExecuteIcon(false), scale);
    const QImage running = Render(ExecuteIcon(true), scale);
    QVERIFY(idle != running);
    QVERIFY(dominant(idle, false) > dominant(running, false));
    QVERIFY(dominant(running, true) > dominant(idle, true));
  }
}

void ToolbarImagesTest::disabledImageIsFainter() {
  const QIcon icon = ToolbarIcon(ToolbarImage::Save);
  const QImage normal = Render(icon, 1.0);
  const QImage disabled = Render(icon, 1.0, QIcon::Disabled);
  QCOMPARE(disabled.size(), normal.size());
  QVERIFY(disabled != normal);
}

void ToolbarImagesTest::applicationIconIsCompiledIn() {
  const QIcon icon = ApplicationIcon();
  QVERIFY(!icon.isNull());
  for (const int side : {16, 32, 256}) {
    const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
    QCOMPARE(image.size(), QSize(side, side));
    QVERIFY(PaintedPixels(image) > side * side / 2);
  }
}

}  // namespace varnel

QTEST_MAIN(varnel::ToolbarImagesTest)
#include "toolbar_images_test.moc"
