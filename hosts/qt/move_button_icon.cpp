/*
 * Supplies an icon engine that fills a move button's glyph as a path whenever a picture is asked
 * for, at the requested size. Pixmap requests end in scaledPixmap(), which calls the same paint()
 * that direct painting uses, so both give the same shape and colours.
 */
#include "move_button_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

namespace velkoro::qt {
namespace {

// The shapes in the proportions of the control's own pictures.
constexpr double kPictureSize = Picture::kSize;
// Measured in units of the picture's side; paint() scales them to the rectangle.
constexpr double kGlyphHeight = GlyphMeasures::kHeight;
constexpr double kTriangleWidth = GlyphMeasures::kTriangleWidth;
constexpr double kBarWidth = GlyphMeasures::kBarWidth;
constexpr double kBarGap = GlyphMeasures::kBarGap;

class MoveButtonIconEngine : public QIconEngine {
 public:
  MoveButtonIconEngine(ButtonGlyph glyph, const QWidget* button) : glyph_(glyph), button_(const_cast<QWidget*>(button)) {}

  QIconEngine* clone() const override { return new MoveButtonIconEngine(glyph_, button_); }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    // Read at each paint, so a changed palette shows the next time; the default palette steps in
    // once the button is gone.
    const QPalette palette = button_ ? button_->palette() : QPalette();
    const QColor ink = mode == QIcon::Disabled
                           ? palette.color(QPalette::Disabled, QPalette::ButtonText)
                           : palette.color(QPalette::Active, QPalette::ButtonText);
    // The shorter side sets the scale, so the glyph keeps its proportions in a rectangle that is
    // not square.
    const double unit = std::min(rect.width(), rect.height()) / kPictureSize;
    const bool bar = glyph_ == ButtonGlyph::kFirst || glyph_ == ButtonGlyph::kLast;
    const double width = (bar ? kBarWidth + kBarGap : 0) + kTriangleWidth;
    // QRect::center() names a whole pixel and the half moves to its middle: for x from 0 to 14
    // that is 7 + 0.5 = 7.5.
    const double left = rect.center().x() + 0.5 - width * unit / 2;
    const double top = rect.center().y() + 0.5 - kGlyphHeight * unit / 2;
    // Drawn pointing left, then mirrored for the buttons that point right.
    QPainterPath path;
    double x = left;
    if (bar) {
      path.addRect(QRectF(x, top, kBarWidth * unit, kGlyphHeight * unit));
      x += (kBarWidth + kBarGap) * unit;
    }
    path.moveTo(x, top + kGlyphHeight * unit / 2);
    path.lineTo(x + kTriangleWidth * unit, top);
    path.lineTo(x + kTriangleWidth * unit, top + kGlyphHeight * unit);
    path.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (glyph_ == ButtonGlyph::kFore || glyph_ == ButtonGlyph::kLast) {
      const double centre = rect.center().x() + 0.5;
      // Together these two steps map x to 2 * centre - x: with the centre at 7.5, 4 becomes 11.
      // The bar of kLast thus ends up on the right.
      painter->translate(2 * centre, 0);
      painter->scale(-1, 1);
    }
    painter->fillPath(path, ink);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // Painted afresh at the device's own pixels, never scaled from a smaller picture.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    // A size of 16 at scale 1.5 gives 24 pixels, and the ratio set next lets paint() work in 16
    // logical units.
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

 private:
  ButtonGlyph glyph_;
  // The icon can outlive the button, so the pointer must clear itself.
  QPointer<QWidget> button_;
};

}  // namespace

QIcon MoveButtonIcon(ButtonGlyph glyph, const QWidget* button) {
  // QIcon takes ownership of the engine.
  return QIcon(new MoveButtonIconEngine(glyph, button));
}

}  // namespace velkoro::qt
