// Every image is drawn in the coordinates of its 16 × 15 grid; lines of one
// unit sit on half units so that at the design size they cover whole pixels.
#include "shell/toolbar_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <algorithm>

#include "shell/painted_icon_engine.h"

namespace varnel {

namespace {

// The shared colours are fixed rather than taken from the palette, so the images look the same
// whatever colours the toolbar has.
const QColor INK(35, 35, 40);
const QColor PAPER(252, 252, 248);
const QColor PAPER_SHADE(205, 205, 200);
const QColor RULING(150, 150, 160);
const QColor HELP_BLUE(30, 90, 210);

// Pen and brush stay set until the next change, so one call serves all the shapes drawn after it.
// Square caps and mitred joins keep the corners sharp.
void Outlined(QPainter& painter, const QColor& fill, qreal width = 1.0) {
  painter.setPen(QPen(INK, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(fill);
}

// The empty brush matters as much as the pen: without it a path or ellipse drawn next would be
// filled with whatever colour was used before.
void Stroked(QPainter& painter, const QColor& colour, qreal width) {
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
}

// Draws with the current pen and brush, and closes the outline from the last point back to the
// first.
void Polygon(QPainter& painter, std::initializer_list<QPointF> points) {
  painter.drawPolygon(QPolygonF(QList<QPointF>(points)));
}

// A question mark filling box: a hook over a stem, and a dot below.
void QuestionMark(QPainter& painter, const QRectF& box, const QColor& colour, qreal width) {
  // A stroke lies half on each side of its path, so the hook's circle is inset by half the width.
  // A box 9 wide with a stroke of 2.4 gives a circle of 6.6, and the ink just fills the box.
  const qreal diameter = box.width() - width;
  const QRectF hook(box.left() + width / 2, box.top() + width / 2, diameter, diameter);
  const qreal centre = box.center().x();
  const qreal dotRadius = width * 0.65;
  // Measured up from the bottom: the dot's height, then 0.9 widths, of which the stem's round cap
  // takes 0.5 and 0.4 stays as a gap. With a bottom of 14.5 and a width of 2.4 the stem ends at
  // 9.22.
  const qreal stemEnd = box.bottom() - 2 * dotRadius - width * 0.9;
  QPainterPath path;
  // Angles run counterclockwise from three o'clock, so the arc starts at the left, goes clockwise
  // over the top and ends at -60 degrees, lower right. Without arcMoveTo, arcTo would first draw a
  // line from the origin.
  path.arcMoveTo(hook, 165);
  path.arcTo(hook, 165, -225);
  // The control point and the end share the centre's x, so the curve ends vertically, in line with
  // the stem.
  path.quadTo(QPointF(centre, hook.bottom() - width * 0.3), QPointF(centre, stemEnd - width));
  path.lineTo(centre, stemEnd);
  Stroked(painter, colour, width);
  painter.drawPath(path);
  // The dot has no outline, which would add to its radius and eat into the gap above it.
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(QPointF(centre, box.bottom() - dotRadius), dotRadius, dotRadius);
}

// A sheet with its top right corner folded over.
void Page(QPainter& painter, const QRectF& sheet, qreal fold) {
  Outlined(painter, PAPER);
  Polygon(painter, {sheet.topLeft(),
                    {sheet.right() - fold, sheet.top()},
                    {sheet.right(), sheet.top() + fold},
                    sheet.bottomRight(),
                    sheet.bottomLeft()});
  Outlined(painter, PAPER_SHADE);
  // The fold's long side is the slanted edge of the sheet, so it must come second to lie over it.
  // For a right edge of 13.5, a top of 0.5 and a fold of 3 its corners are (10.5, 0.5), (10.5,
  // 3.5) and (13.5, 3.5).
  Polygon(painter, {{sheet.right() - fold, sheet.top()},
                    {sheet.right() - fold, sheet.top() + fold},
                    {sheet.right(), sheet.top() + fold}});
}

void Rulings(QPainter& painter, qreal left, qreal right, std::initializer_list<qreal> rows) {
  // Flat caps end each line exactly at left and right; square ones would add half a unit at both
  // ends.
  painter.setPen(QPen(RULING, 1.0, Qt::SolidLine, Qt::FlatCap));
  for (const qreal y : rows) painter.drawLine(QPointF(left, y), QPointF(right, y));
}

// The back with its tab comes first, then the slanted front over it; both stand on the same bottom
// edge at 13.5.
void DrawOpenFolder(QPainter& painter) {
  Outlined(painter, QColor(205, 160, 45));
  Polygon(painter, {{1.5, 2.5}, {5.5, 2.5}, {6.5, 3.5}, {12.5, 3.5}, {12.5, 13.5}, {1.5, 13.5}});
  Outlined(painter, QColor(250, 212, 85));
  Polygon(painter, {{1.5, 13.5}, {4.5, 6.5}, {15.5, 6.5}, {12.5, 13.5}});
}

void DrawDisk(QPainter& painter) {
  Outlined(painter, QColor(55, 80, 155));
  Polygon(painter, {{1.5, 0.5}, {13.5, 0.5}, {14.5, 1.5}, {14.5, 13.5}, {1.5, 13.5}});
  Outlined(painter, QColor(200, 202, 212));
  painter.drawRect(QRectF(4.5, 0.5, 7, 4));
  painter.fillRect(QRectF(9, 1.5, 1.5, 2.5), INK);
  Outlined(painter, PAPER);
  painter.drawRect(QRectF(3.5, 7.5, 9, 6));
  Rulings(painter, 5, 11, {9.5, 11.5});
}

void DrawSignal(QPainter& painter, bool running) {
  Outlined(painter, QColor(55, 55, 60));
  painter.drawRoundedRect(QRectF(4.5, 0.5, 7, 14), 2, 2);
  // Both lamps are drawn in either state, the unlit one in a dark shade of its colour, so the
  // state shows by position as well as by colour.
  const QColor red = running ? QColor(255, 45, 30) : QColor(95, 25, 25);
  const QColor green = running ? QColor(25, 85, 35) : QColor(40, 235, 70);
  painter.setPen(Qt::NoPen);
  painter.setBrush(red);
  painter.drawEllipse(QPointF(8, 4.25), 2.4, 2.4);
  painter.setBrush(green);
  painter.drawEllipse(QPointF(8, 10.75), 2.4, 2.4);
  // The lit lamp shines: a highlight on its glass.
  painter.setBrush(QColor(255, 255, 255, 190));
  // The highlight sits 0.75 above the lit lamp's centre: 3.5 for the red one at 4.25, 10.0 for the
  // green one at 10.75.
  painter.drawEllipse(QPointF(7.3, running ? 3.5 : 10.0), 0.8, 0.8);
}

void DrawComputeExpression(QPainter& painter) {
  Stroked(painter, QColor(30, 55, 165), 1.7);
  painter.drawLine(QPointF(1.5, 5.5), QPointF(6.5, 12.5));
  painter.drawLine(QPointF(6.5, 5.5), QPointF(1.5, 12.5));
  QuestionMark(painter, QRectF(8.5, 0.5, 7, 14), QColor(205, 40, 40), 1.8);
}

void DrawSpectacles(QPainter& painter) {
  painter.setPen(QPen(INK, 1.2));
  painter.setBrush(QColor(175, 215, 250, 200));
  painter.drawEllipse(QPointF(4.5, 9), 3.2, 3.2);
  painter.drawEllipse(QPointF(11.5, 9), 3.2, 3.2);
  // Clears the glass colour from the brush, which would otherwise fill the space under the bridge.
  Stroked(painter, INK, 1.2);
  QPainterPath bridge;
  bridge.moveTo(7.5, 8.2);
  bridge.quadTo(8, 6.6, 8.5, 8.2);
  painter.drawPath(bridge);
  // The arms mirror each other about x = 8. With half the pen's width of 1.2 their outer ends at
  // 0.6 and 15.4 just reach the grid's edges.
  painter.drawLine(QPointF(1.4, 8.2), QPointF(0.6, 4));
  painter.drawLine(QPointF(14.6, 8.2), QPointF(15.4, 4));
}

void DrawBlankPage(QPainter& painter) { Page(painter, QRectF(2.5, 0.5, 11, 14), 3); }

void DrawScissors(QPainter& painter) {
  Stroked(painter, QColor(125, 130, 140), 1.6);
  painter.drawLine(QPointF(5.6, 9.8), QPointF(11.5, 0.8));
  painter.drawLine(QPointF(10.4, 9.8), QPointF(4.5, 0.8));
  painter.setPen(Qt::NoPen);
  painter.setBrush(INK);
  // The pivot covers the point where the blades cross, at x = 8 and y about 6.1; moving a blade's
  // end moves that point.
  painter.drawEllipse(QPointF(8, 6.1), 0.9, 0.9);
  Stroked(painter, QColor(200, 35, 35), 1.5);
  painter.drawEllipse(QPointF(4.5, 12), 2.2, 2.2);
  painter.drawEllipse(QPointF(11.5, 12), 2.2, 2.2);
}

void DrawTwoPages(QPainter& painter) {
  Page(painter, QRectF(0.5, 0.5, 9, 10), 2);
  // The front page, 5 to the right and 4 down, hides part of the first, so it must be drawn
  // second.
  Page(painter, QRectF(5.5, 4.5, 9, 10), 2);
  Rulings(painter, 7, 13, {8.5, 10.5, 12.5});
}

void DrawClipboard(QPainter& painter) {
  Outlined(painter, QColor(165, 112, 52));
  painter.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1, 1);
  Outlined(painter, PAPER);
  painter.drawRect(QRectF(4.5, 3.5, 7, 9));
  Rulings(painter, 6, 10, {6.5, 8.5, 10.5});
  Outlined(painter, QColor(175, 178, 188));
  // The clip comes last to cover the board's top edge; its lower outline falls on the sheet's top
  // at 3.5.
  painter.drawRect(QRectF(5.5, 0.5, 5, 3));
}

void DrawPrinter(QPainter& painter) {
  Outlined(painter, PAPER);
  painter.drawRect(QRectF(4.5, 0.5, 7, 5));
  Outlined(painter, QColor(172, 172, 178));
  painter.drawRoundedRect(QRectF(0.5, 5.5, 15, 6), 1, 1);
  painter.fillRect(QRectF(12.5, 7, 1.5, 1.5), QColor(40, 200, 60));
  // The printed sheet comes after the body, to hang out in front of it, while the blank one above
  // ends at the body's top edge.
  Outlined(painter, PAPER);
  painter.drawRect(QRectF(3.5, 9.5, 9, 5));
  Rulings(painter, 5, 11, {11.5, 13});
}

void DrawQuestionMark(QPainter& painter) {
  QuestionMark(painter, QRectF(3.5, 0.5, 9, 14), HELP_BLUE, 2.4);
}

void DrawArrowWithQuestionMark(QPainter& painter) {
  // The white outline keeps the dark arrow visible on a dark background.
  painter.setPen(QPen(Qt::white, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(INK);
  Polygon(painter,
          {{1.5, 0.5}, {1.5, 11.5}, {4.2, 9.0}, {6.2, 13.8}, {8.0, 13.0}, {6.0, 8.3}, {9.3, 8.3}});
  QuestionMark(painter, QRectF(9.5, 0.5, 6, 11), HELP_BLUE, 1.7);
}

// There is no default case, so a compiler that checks switches over enums can point out an image
// left without a drawing.
void Draw(ToolbarImage image, QPainter& painter) {
  switch (image) {
    case ToolbarImage::Open:
      return DrawOpenFolder(painter);
    case ToolbarImage::Save:
      return DrawDisk(painter);
    case ToolbarImage::ExecuteIdle:
      return DrawSignal(painter, false);
    case ToolbarImage::ExecuteRunning:
      return DrawSignal(painter, true);
    case ToolbarImage::ComputeExpression:
      return DrawComputeExpression(painter);
    case ToolbarImage::Configure:
      return DrawSpectacles(painter);
    case ToolbarImage::ClearAll:
      return DrawBlankPage(painter);
    case ToolbarImage::Cut:
      return DrawScissors(painter);
    case ToolbarImage::Copy:
      return DrawTwoPages(painter);
    case ToolbarImage::Paste:
      return DrawClipboard(painter);
    case ToolbarImage::Print:
      return DrawPrinter(painter);
    case ToolbarImage::About:
      return DrawQuestionMark(painter);
    case ToolbarImage::ContextHelp:
      return DrawArrowWithQuestionMark(painter);
  }
}

// The grid is fitted into the target keeping its proportions, centred.
void DrawFitted(ToolbarImage image, QPainter& painter, const QRectF& target) {
  // The smaller ratio wins: a 32 × 32 target gives min(2, 2.13) = 2, an image of 32 × 30 with one
  // unit free above and below.
  const qreal scale = std::min(target.width() / TOOLBAR_IMAGE_SIZE.width(),
                               target.height() / TOOLBAR_IMAGE_SIZE.height());
  painter.save();
  // These apply to a point in reverse order: the grid's centre (8, 7.5) moves to the origin, is
  // scaled there and lands on the target's centre.
  painter.translate(target.center());
  painter.scale(scale, scale);
  painter.translate(-TOOLBAR_IMAGE_SIZE.width() / 2.0, -TOOLBAR_IMAGE_SIZE.height() / 2.0);
  Draw(image, painter);
  painter.restore();
}

}  // namespace

QIcon ToolbarIcon(ToolbarImage image) {
  // QIcon takes ownership of the engine. The image is captured by value because the engine
  // outlives this call.
  return QIcon(new PaintedIconEngine(
      [image](QPainter& painter, const QRectF& target) { DrawFitted(image, painter, target); },
      QStringLiteral("varnel-toolbar-%1").arg(static_cast<int>(image))));
}

}  // namespace varnel
