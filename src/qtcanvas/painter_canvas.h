// The canvas calls over a QPainter, for any paint device: a QImage for
// bitmaps, the window's picture, a printer's page; rendered as the
// Rendering it is made with says. The painter is opened by the first drawing
// call and closed when the outermost saved state is restored, so a
// finished paint leaves the device ready to be read.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/font_description.h"

namespace varnel {

inline QColor ColourOf(std::uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// The font of a description: the face as installed and a pixel size that
// makes the font's cell (ascent plus descent) the height described; its
// letters smoothed or not.
inline QFont FontOf(const FontDescription& description, bool antialias) {
  QFont font = description.face == SYSTEM_FIXED_FACE
                   ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
               : description.face.empty()
                   ? QGuiApplication::font()
                   : QFont(QString::fromLatin1(description.face.data(),
                                               static_cast<qsizetype>(description.face.size())));
  constexpr int REFERENCE_PIXELS = 100;
  font.setPixelSize(REFERENCE_PIXELS);
  const int cell = QFontMetrics(font).height();
  const int pixels = cell > 0 ? (description.height * REFERENCE_PIXELS + cell / 2) / cell : 0;
  font.setPixelSize(pixels > 0 ? pixels : 1);
  font.setItalic(description.italic);
  font.setUnderline(description.underline);
  font.setStrikeOut(description.strikeOut);
  font.setStyleStrategy(antialias ? QFont::PreferAntialias : QFont::NoAntialias);
  return font;
}

template <typename Base>
class PainterCanvas : public Base {
 public:
  int PixelsPerInch() const override { return pixelsPerInch_; }
  double DeviceScale() const override { return rendering_.scale; }

  void SaveState() override { saved_.push_back(state_); }
  void RestoreState() override {
    if (saved_.empty()) return;
    state_ = saved_.back();
    saved_.pop_back();
    if (saved_.empty()) painter_.reset();
  }

  void SetPen(int width, std::uint32_t colour) override {
    state_.pen = QPen(ColourOf(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  }
  void MoveTo(int x, int y) override { current_ = QPoint(x, y); }
  void LineTo(int x, int y) override {
    QPainter& painter = Painter();
    painter.setPen(state_.pen);
    if (rendering_.antialias) {
      // A smoothed pen of odd width is centred on the pixels the exact one
      // fills, not on the edge between two rows of them, which would blur
      // it over both.
      const double centre = state_.pen.width() % 2 == 0 && state_.pen.width() > 0 ? 0.0 : 0.5;
      const QPointF shift(centre, centre);
      painter.drawLine(QPointF(current_) + shift, QPointF(x, y) + shift);
    } else {
      painter.drawLine(current_, QPoint(x, y));
    }
    current_ = QPoint(x, y);
  }

  void DrawText(int x, int y, std::string_view text) override {
    QPainter& painter = Painter();
    painter.setFont(state_.font);
    painter.setPen(state_.textColour);
    const int ascent = QFontMetrics(state_.font, &Device()).ascent();
    painter.drawText(QPoint(x, y + ascent),
                     QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  }
  void SetTextColor(std::uint32_t colour) override { state_.textColour = ColourOf(colour); }
  // Text is drawn without a background box, so the colour is only kept.
  void SetBackgroundColor(std::uint32_t colour) override { state_.background = ColourOf(colour); }

  void FillRect(int left, int top, int right, int bottom, std::uint32_t colour) override {
    if (right <= left || bottom <= top) return;
    Painter().fillRect(QRect(left, top, right - left, bottom - top), ColourOf(colour));
  }

  // Only a font of no height cannot be made; an unknown face is substituted
  // as Qt substitutes it.
  bool SetFont(const FontDescription& font) override {
    if (font.height < 1) return false;
    state_.font = FontOf(font, rendering_.antialias);
    return true;
  }

 protected:
  PainterCanvas(int pixelsPerInch, Rendering rendering)
      : pixelsPerInch_(pixelsPerInch), rendering_(rendering) {}
  ~PainterCanvas() override = default;

  virtual QPaintDevice& Device() = 0;
  void BeginPainting() { Painter(); }
  // Closes the painter, so that everything drawn is in the device.
  void EndPainting() { painter_.reset(); }
  // For devices of several pages, which place and clip each page's body.
  QPainter& ActivePainter() { return Painter(); }
  const QPen& CurrentPen() const { return state_.pen; }

 private:
  // Pen, font and colours as the painting routine saves and restores them.
  struct State {
    QPen pen{QColor(Qt::black), 0};
    QFont font;
    QColor textColour{Qt::black};
    QColor background{Qt::white};
  };

  QPainter& Painter() {
    if (!painter_) {
      painter_ = std::make_unique<QPainter>(&Device());
      painter_->setRenderHint(QPainter::Antialiasing, rendering_.antialias);
      painter_->setRenderHint(QPainter::TextAntialiasing, rendering_.antialias);
    }
    return *painter_;
  }

  int pixelsPerInch_;
  Rendering rendering_;
  State state_;
  std::vector<State> saved_;
  QPoint current_;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace varnel
