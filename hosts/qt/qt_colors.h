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

}  // namespace velkoro::qt
