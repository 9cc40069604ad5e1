/*
 * Brings font requests into a usable form: sizes are forced into their ranges, and a face that
 * cannot be matched leaves the previous font in force.
 */
#include "views/view_font.h"

#include <optional>
#include <string>

#include "platform/platform.h"

namespace varnel {

double ClampFontPoints(double points) {
  // Negated so that NaN, for which each comparison is false, lands here.
  if (!(points >= SMALLEST_FONT_POINTS)) return SMALLEST_FONT_POINTS;
  return points > LARGEST_FONT_POINTS ? LARGEST_FONT_POINTS : points;
}

int FontHeight(int pixelsPerInch, double points) {
  double height = pixelsPerInch * points / 72.0;
  // Written so that NaN ends at the low bound too.
  if (!(height >= SMALLEST_FONT_HEIGHT)) height = SMALLEST_FONT_HEIGHT;
  if (height > LARGEST_FONT_HEIGHT) height = LARGEST_FONT_HEIGHT;
  return static_cast<int>(height);
}

FontDescription LookUpFont(const Platform& platform, std::string_view face, int height,
                           std::int32_t style, const FontDescription& previous) {
  const std::optional<std::string> found = platform.FindFontFamily(face);
  // Only the beginning must match: "Sans" accepts an installed "Sans Mono", but "sans" keeps the
  // previous font, with its old height and style.
  if (!found || found->compare(0, face.size(), face) != 0) return previous;
  FontDescription font;
  font.face = *found;
  font.height = height;
  font.italic = (style & FONT_ITALIC) != 0;
  font.underline = (style & FONT_UNDERLINE) != 0;
  font.strikeOut = (style & FONT_STRIKE_OUT) != 0;
  return font;
}

}  // namespace varnel
