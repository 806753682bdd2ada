#include "DroppedColour.h"

#include <QMimeData>
#include <QRgba64>

#include <array>
#include <cstring>

namespace {

const QString ColourFormat = QStringLiteral("application/x-color");

// QMimeData's public getters convert what they hold: colorData() reads
// bytes that spell a colour name ("red") as that colour, and data() gives a
// stored colour as its name. The value as held tells a colour (set by a drag
// of this program, or eight bytes Qt decoded from another's) from bytes.
struct HeldData : QMimeData {
    static QVariant Of(const QMimeData& data, const QString& format)
    {
        return (data.*(&HeldData::retrieveData))(format, QMetaType(QMetaType::QByteArray));
    }
};

} // namespace

DroppedColour ReadDroppedColour(const QMimeData& dropped)
{
    const QVariant held = HeldData::Of(dropped, ColourFormat);
    if (held.metaType() == QMetaType(QMetaType::QColor)) {
        const QColor colour = qvariant_cast<QColor>(held);
        if (colour.isValid())
            return { colour, {} };
        return { std::nullopt, {} };
    }
    const QByteArray bytes = held.toByteArray();
    if (bytes.size() != 8)
        return { std::nullopt, bytes };
    std::array<quint16, 4> channels {};
    std::memcpy(channels.data(), bytes.constData(), sizeof channels);
    return { QColor::fromRgba64(channels[0], channels[1], channels[2], channels[3]), {} };
}
