#include "ColourWords.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/uDelpiColor.h"
#include "colour/maths/Conversions.h"
#include "colour/maths/SystemColours.h"
#include "colour/table/ColourTable.h"
#include "window/ColourDescription.h"

#include <optional>
#include <utility>

QString ToQString(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string ToText(const QString& text)
{
    return text.toStdString();
}

// Painting, the readouts and the picker share the table read once; the
// handlers read the document afresh, each into a list of its own.
const TNearestColours& NearestColours()
{
    return BuiltInColourTable().Nearest();
}

// At start both boxes show the window's colours: its background is asked
// for three times.
NearestEntry NearestConstant(TColor value)
{
    struct Answer {
        TColor value;
        NearestEntry found;
    };
    static std::optional<Answer> last;
    static std::optional<Answer> before;
    if (last && last->value == value)
        return last->found;
    if (before && before->value == value) {
        std::swap(last, before);
        return last->found;
    }
    before = std::move(last);
    last = Answer { value, NearestColours().Nearest(value) };
    return last->found;
}

QString SpokenColour(TColor value)
{
    return ToQString(ColorDescription(value)) + QStringLiteral("，最接近：")
        + ToQString(NearestConstant(ResolveColor(value)).name);
}

QString SpokenColourForms(TColor value, const std::string& code)
{
    return QStringLiteral("颜色代码 %1，16进制颜色代码 %2，RGB值 %3，最接近：%4")
        .arg(ToQString(code), ToQString(ColorToWebText(ResolveColor(value))),
            ToQString(RGBTextOf(ResolveColor(value))), ToQString(NearestConstant(ResolveColor(value)).name));
}
