#pragma once

#include "colour/legacy/TColor.h"
#include "colour/notations/Notations.h"

#include <QString>

#include <optional>
#include <vector>

class QPoint;
class QWidget;
class TAnnouncer;

// The question a text written the same way in more than one notation asks:
// which byte order (or the decimal value) was meant.
QString ReadingsQuestion(const QString& text, const std::vector<NotationReading>& readings);

// Offers the readings of such a text at `globalPos`: a menu headed by the
// question, each reading with its swatch and nearest constant. The colour
// chosen, or nothing when the menu was left without a choice.
std::optional<TColor> ChooseReading(QWidget& parent, TAnnouncer& announcer, const QString& text,
    const std::vector<NotationReading>& readings, const QPoint& globalPos);
