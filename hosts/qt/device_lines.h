#pragma once
// Lines drawn one device pixel wide. At a fractional screen scale (1.25, 1.5) a one-pixel pen at
// a logical position covers a pixel and a half, which the rasteriser rounds to one or two
// pixels, or to none where a neighbour's fill covers it; a cosmetic pen drawn after the fills
// keeps every frame and grid line one device pixel wide and in sight.

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRect>

namespace velkoro::qt {

inline qreal DevicePixel(const QPainter& painter) {
  return 1.0 / painter.device()->devicePixelRatioF();
}

// The frame just inside `rect`.
inline void DrawDeviceFrame(QPainter& painter, const QRect& rect, const QColor& color) {
  const qreal pixel = DevicePixel(painter);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(color, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(rect).adjusted(0, 0, -pixel, -pixel));
  painter.restore();
}

// A cell's right and bottom edges, on its last device pixels.
inline void DrawDeviceCellEdges(QPainter& painter, const QRect& cell, const QColor& color) {
  const qreal pixel = DevicePixel(painter);
  const QRectF r(cell);
  const qreal right = r.left() + r.width() - pixel, bottom = r.top() + r.height() - pixel;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(color, 0));
  painter.drawLine(QPointF(right, r.top()), QPointF(right, bottom));
  painter.drawLine(QPointF(r.left(), bottom), QPointF(right, bottom));
  painter.restore();
}

}  // namespace velkoro::qt
