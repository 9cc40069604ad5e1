// Compares a picture of the manual with the one its document draws now:
// both are decoded and compared pixel by pixel. A pixel counts as changed
// when one of its colour parts differs by more than CHANNEL_TOLERANCE, and
// the pictures differ when more than PIXEL_TOLERANCE pixels changed: the
// shortest line or dot the manual's pictures show covers more than that, so
// a line that is missing or lies one pixel off is caught, while a few edge
// pixels that a font or an anti-aliased edge renders a shade apart are not.
//
//   manual_picture_compare COMMITTED MADE
//
// Exit status 0 when the pictures match; 1, after saying where they differ
// on standard error, when they do not or one does not decode; 2 for a
// usage error.
#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int CHANNEL_TOLERANCE = 48;
constexpr long PIXEL_TOLERANCE = 6;

bool Changed(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) > CHANNEL_TOLERANCE ||
         std::abs(qGreen(a) - qGreen(b)) > CHANNEL_TOLERANCE ||
         std::abs(qBlue(a) - qBlue(b)) > CHANNEL_TOLERANCE;
}

// The changed pixels and the rectangle around them.
struct Difference {
  long count = 0;
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
};

Difference Compare(const QImage& committed, const QImage& made) {
  Difference difference;
  for (int y = 0; y < committed.height(); ++y) {
    const auto* was = reinterpret_cast<const QRgb*>(committed.constScanLine(y));
    const auto* now = reinterpret_cast<const QRgb*>(made.constScanLine(y));
    for (int x = 0; x < committed.width(); ++x) {
      if (!Changed(was[x], now[x])) continue;
      if (difference.count == 0) {
        difference.left = difference.right = x;
        difference.top = difference.bottom = y;
      }
      ++difference.count;
      difference.left = std::min(difference.left, x);
      difference.right = std::max(difference.right, x);
      difference.top = std::min(difference.top, y);
      difference.bottom = std::max(difference.bottom, y);
    }
  }
  return difference;
}

bool Load(const char* path, QImage& image) {
  QImage loaded;
  if (!loaded.load(QString::fromLocal8Bit(path))) {
    std::fprintf(stderr, "%s: does not decode\n", path);
    return false;
  }
  image = loaded.convertToFormat(QImage::Format_RGB32);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: manual_picture_compare COMMITTED MADE\n");
    return 2;
  }
  QImage committed;
  QImage made;
  if (!Load(argv[1], committed) || !Load(argv[2], made)) return 1;
  if (committed.size() != made.size()) {
    std::fprintf(stderr, "%s is %d by %d pixels, the picture made now %d by %d\n", argv[1],
                 committed.width(), committed.height(), made.width(), made.height());
    return 1;
  }
  const Difference difference = Compare(committed, made);
  if (difference.count > PIXEL_TOLERANCE) {
    std::fprintf(stderr,
                 "%s: %ld pixels differ from the picture made now, within (%d, %d) to (%d, %d)\n",
                 argv[1], difference.count, difference.left, difference.top, difference.right,
                 difference.bottom);
    return 1;
  }
  return 0;
}
