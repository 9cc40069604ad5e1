// Checks a picture varnel-run exported: it must decode, have the size the
// export was asked for, and show each of the given colours, so that a
// picture whose drawing was lost on the way (all background) or drawn in
// the wrong place does not pass for an example's picture.
//
//   example_picture_check WIDTH HEIGHT FILE [RRGGBB...]
//
// Exit status 0 when the picture is right; 1, after saying why on standard
// error, when it is not; 2 for a usage error.
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A colour must cover this many pixels: a few stray pixels of an
// anti-aliased edge are no line of that colour.
constexpr long LEAST_PIXELS_OF_A_COLOUR = 20;

bool ParseCount(const char* text, int& count) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value <= 0 || value > 100000) return false;
  count = static_cast<int>(value);
  return true;
}

bool ParseColour(const std::string& text, QRgb& colour) {
  if (text.size() != 6) return false;
  char* end = nullptr;
  unsigned long value = std::strtoul(text.c_str(), &end, 16);
  if (*end != '\0') return false;
  colour = qRgb(static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                static_cast<int>(value & 0xFF));
  return true;
}

long PixelsOfColour(const QImage& image, QRgb colour) {
  long count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
    }
  }
  return count;
}

int Fail(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", file.c_str(), why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 0;
  int height = 0;
  if (argc < 4 || !ParseCount(argv[1], width) || !ParseCount(argv[2], height)) {
    std::fprintf(stderr, "usage: example_picture_check WIDTH HEIGHT FILE [RRGGBB...]\n");
    return 2;
  }
  std::vector<QRgb> colours;
  for (int i = 4; i < argc; ++i) {
    QRgb colour = 0;
    if (!ParseColour(argv[i], colour)) {
      std::fprintf(stderr, "example_picture_check: %s is no colour RRGGBB\n", argv[i]);
      return 2;
    }
    colours.push_back(colour);
  }

  const std::string file = argv[3];
  QImage loaded;
  if (!loaded.load(QString::fromLocal8Bit(argv[3]))) return Fail(file, "does not decode");
  if (loaded.width() != width || loaded.height() != height) {
    return Fail(file, std::to_string(loaded.width()) + " by " + std::to_string(loaded.height()) +
                          " pixels, not " + std::to_string(width) + " by " +
                          std::to_string(height));
  }
  const QImage image = loaded.convertToFormat(QImage::Format_RGB32);
  for (QRgb colour : colours) {
    long count = PixelsOfColour(image, colour);
    if (count < LEAST_PIXELS_OF_A_COLOUR) {
      char name[8];
      std::snprintf(name, sizeof name, "%06X", colour & 0xFFFFFF);
      return Fail(file, std::string("shows ") + std::to_string(count) + " pixels of " + name +
                            ", fewer than " + std::to_string(LEAST_PIXELS_OF_A_COLOUR));
    }
  }
  return 0;
}
