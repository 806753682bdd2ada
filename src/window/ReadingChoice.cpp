/*
 * Asks which notation a colour text written ambiguously was meant in. ReadingsQuestion joins the
 * order name of each reading into one question. ChooseReading heads a menu with that question and
 * lists one item per reading, each with a swatch, its nearest built-in constant and the delta E.
 * It stores the reading's colour in the action's data, announces the question, and returns the
 * data of the chosen action.
 */
#include "ReadingChoice.h"

#include "colour/maths/NearestColour.h"
#include "colour/table/ColourTable.h"
#include "platform/Announcer.h"
#include "platform/QtSystemColors.h"

#include <QMenu>
#include <QPixmap>

namespace {

QString OrderName(Notation notation)
{
    // The three byte-order notations get spelled-out names. Every other notation falls back to its
    // title in the notation table.
    switch (notation) {
    case Notation::WebHex:
        return QStringLiteral("网页颜色顺序（#RRGGBB，红色在前）");
    case Notation::CodeText:
        return QStringLiteral("TColor 顺序（$BBGGRR，蓝色在前）");
    case Notation::Decimal:
        return QStringLiteral("十进制值");
    default:
        return QString::fromUtf8(InfoOf(notation).title);
    }
}

} // namespace

QString ReadingsQuestion(const QString& text, const std::vector<NotationReading>& readings)
{
    QString choices;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        // Readings after the first are joined by the list comma, except the last, which gets the
        // "or" word. For example, three readings read A、B还是C, and a single reading is just its
        // name.
        if (i > 0)
            choices += i + 1 == readings.size() ? QStringLiteral("还是") : QStringLiteral("、");
        choices += OrderName(readings[i].notation);
    }
    return QStringLiteral("“%1”按哪种读取：%2？").arg(text.trimmed(), choices);
}

std::optional<TColor> ChooseReading(QWidget& parent, TAnnouncer& announcer, const QString& text,
    const std::vector<NotationReading>& readings, const QPoint& globalPos)
{
    QMenu menu(&parent);
    menu.setObjectName(QStringLiteral("ReadingsMenu"));
    // The question heads the menu for the eye and names it; a screen reader
    // speaks a menu's first item but not its name, so it is told the
    // question too.
    const QString question = ReadingsQuestion(text, readings);
    menu.setAccessibleName(question);
    QAction* heading = menu.addAction(question);
    // The heading is disabled so it cannot be chosen. exec therefore returns either one of the
    // readings or null.
    heading->setEnabled(false);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    menu.addSeparator();
    const TNearestColours& nearest = BuiltInColourTable().Nearest();
    for (const NotationReading& reading : readings) {
        const NearestEntry found = nearest.Nearest(reading.colour);
        QPixmap swatch(16, 16);
        swatch.fill(ToQColor(reading.colour));
        QAction* action = menu.addAction(QIcon(swatch),
            QStringLiteral("%1\t最接近：%2，%3")
                .arg(QString::fromStdString(UnambiguousText(reading)), QString::fromStdString(found.name),
                    QString::fromStdString(DeltaEText(found.deltaE))));
        // The colour goes in as a qlonglong and comes back out through toLongLong, so nothing has
        // to be worked out again from the label.
        action->setData(static_cast<qlonglong>(reading.colour));
    }
    // The question is announced before exec, because exec blocks until the menu closes.
    announcer.Announce(question);
    const QAction* chosen = menu.exec(globalPos);
    // Escape or a click outside the menu returns null, which becomes nullopt.
    if (chosen == nullptr)
        return std::nullopt;
    return static_cast<TColor>(chosen->data().toLongLong());
}
