#pragma once
// Lines drawn one device pixel wide. At a fractional screen scale (1.25, 1.5) a one-pixel pen at
// a logical position covers a pixel and a half, which the rasteriser rounds to one or two
// pixels, or to none where a neighbour's fill covers it; a cosmetic pen drawn after the fills
// keeps every frame and grid line one device pixel wide and in sight.

#include <cmath>

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QTransform>

namespace velkoro::qt {

inline qreal DevicePixel(const QPainter& painter) {
  return 1.0 / painter.device()->devicePixelRatioF();
}

// The frame on the outermost whole device pixels inside `rect`. A child widget's edge can fall
// mid-pixel at a fractional scale (x = 31 is device 46.5 at 1.5); a line on that half pixel lands
// on the pixel the parent paints and is clipped away, so the frame's edges are snapped inwards
// to pixel centres in device space and mapped back.
inline void DrawDeviceFrame(QPainter& painter, const QRect& rect, const QColor& color) {
  const QTransform to_device = painter.deviceTransform();
  const QRectF device = to_device.mapRect(QRectF(rect));
  const QRectF centres(QPointF(std::ceil(device.left()) + 0.5, std::ceil(device.top()) + 0.5),
                       QPointF(std::floor(device.right()) - 0.5, std::floor(device.bottom()) - 0.5));
  const QRectF frame = to_device.inverted().mapRect(centres);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(color, 0));
  painter.drawLine(frame.topLeft(), frame.topRight());
  painter.drawLine(frame.bottomLeft(), frame.bottomRight());
  painter.drawLine(frame.topLeft(), frame.bottomLeft());
  painter.drawLine(frame.topRight(), frame.bottomRight());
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
