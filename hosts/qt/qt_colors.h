#pragma once
// OLE colours on the desktop: a plain 0x00BBGGRR colour as itself, a system colour as the
// QPalette role that plays its part on this desktop.

#include <QColor>
#include <QPalette>
#include <QString>

#include "platform/ole_color.h"

namespace velkoro::qt {

// An invalid OLE colour gives an invalid QColor.
QColor ToQColor(OleColor color, const QPalette& palette);
// The name of a system colour by index (0 to 30), as a colour chooser lists them.
QString SystemColorName(int index);
// The plain OLE colour of a QColor (its alpha is dropped).
OleColor ToOleColor(const QColor& color);

// The contrast of two colours by their relative luminance, from 1 (the same) to 21 (black on
// white), as accessibility guidelines measure it.
double ContrastRatio(const QColor& a, const QColor& b);
// Text of colour ink as it is drawn on back. The control's colours were chosen for light pages
// (the classic dark blue of Saturdays); on a dark back one that would nearly vanish (below 3:1)
// is drawn lighter in its own hue until it reads well (4.5:1). On a light back, and wherever the
// ink reads already, the ink is drawn as it is.
QColor ReadableInk(const QColor& ink, const QColor& back);

}  // namespace velkoro::qt
