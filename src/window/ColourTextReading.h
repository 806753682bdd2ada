#pragma once

#include <QString>

class QPoint;
class QWidget;
class TColourSwatch;
struct DroppedColour;

// Shows on `swatch` the colour a pasted or dropped `text` holds, read in any
// notation; an ambiguous text offers its readings at `globalPos` in a menu
// of `parent`, any other text is refused in a message naming `source`.
void ShowColourText(TColourSwatch& swatch, QWidget& parent, const QString& text, const QString& source,
    const QPoint& globalPos);

// Shows a dropped colour on `swatch`, or says what the dropped bytes lack.
void ShowDroppedColour(TColourSwatch& swatch, const DroppedColour& dropped);
