#pragma once
// The pictures of the four move buttons as shapes rather than bitmaps: a triangle, with a bar
// for the first and last page, drawn at whatever size and device pixel ratio the button asks
// for, in the button's palette (its button text, or the disabled text when it is disabled), so
// that they stay crisp at any screen scale and follow a dark palette.

#include <QIcon>

#include "view/button_picture.h"

class QWidget;

namespace velkoro::qt {

// The icon of a move button; `button` gives the palette it is drawn in.
QIcon MoveButtonIcon(ButtonGlyph glyph, const QWidget* button);

}  // namespace velkoro::qt
