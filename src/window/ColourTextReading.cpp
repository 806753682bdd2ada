/*
 * Reads a pasted or dropped colour and either shows it on the swatch or tells in a message why it
 * cannot. ShowColourText reads the text once and takes the first case that holds: a colour, an
 * ambiguous text settled by a menu, an empty text, a system colour, a translucent colour, or
 * anything else. ShowDroppedColour shows the colour the drop carried or, failing that, describes
 * the bytes it got.
 */
#include "ColourTextReading.h"

#include "ColourSwatch.h"
#include "ColourWords.h"
#include "ReadingChoice.h"

#include "colour/notations/Notations.h"
#include "colour/table/ColourTable.h"
#include "platform/Announcer.h"
#include "platform/DroppedColour.h"
#include "platform/MessageBoxes.h"
#include "platform/QtSystemColors.h"
#include "text/ShownText.h"
#include "text/WebWrapping.h"

#include <algorithm>
#include <optional>
#include <string>

void ShowColourText(TColourSwatch& swatch, QWidget& parent, const QString& text, const QString& source,
    const QPoint& globalPos)
{
    const ReadResult read = ReadNotation(ToText(text), TableNames(BuiltInColourTable()));
    const QString how = QStringLiteral("已读取%1：").arg(source);
    if (read.IsColour()) {
        swatch.Show(read.Colour(), how);
        // A colour outside sRGB shows mapped into it; the status bar says so.
        if (read.mappedBy)
            swatch.SetStatus(QStringLiteral("超出 sRGB 色域，已按 CSS 方式映射（ΔE-OK %1）")
                                 .arg(*read.mappedBy, 0, 'f', 3));
        return;
    }
    if (read.IsAmbiguous()) {
        // Which byte order was meant only the user knows; Esc keeps what is
        // shown, and says so.
        if (const std::optional<TColor> chosen
            = ChooseReading(parent, swatch.Announcer(), text, read.readings, globalPos))
            swatch.Show(*chosen, how);
        else
            swatch.Announcer().Announce(QStringLiteral("未读取颜色，显示的颜色没有改变"));
        return;
    }
    // Checked only after reading has failed: a text of nothing but copied blanks, marks or a
    // byte-order mark counts as empty rather than unrecognised.
    if (WithoutWebWrapping(ToText(text)).empty()) {
        ShowMessage(source + QStringLiteral("为空，没有可读取的颜色。"));
        return;
    }
    // Only the first failure reason that holds is reported, a system colour before translucency.
    if (read.systemColour) {
        ShowMessage(source
            + QStringLiteral(" %1 是系统颜色：它随桌面上某一界面元素的颜色而定，没有固定的 RGB 值。")
                  .arg(ToQString(QuotedText(ToText(text)))));
        return;
    }
    if (read.translucent) {
        ShowMessage(source
            + QStringLiteral(" %1 带有透明度（alpha 小于 1），而 TColor 没有透明度。")
                  .arg(ToQString(QuotedText(ToText(text)))));
        return;
    }
    ShowMessage(source + QStringLiteral(" %1 不是可识别的颜色。").arg(ToQString(QuotedText(ToText(text)))));
}

void ShowDroppedColour(TColourSwatch& swatch, const DroppedColour& dropped)
{
    if (dropped.colour) {
        // The mask drops everything above the low 24 bits of the converted colour.
        swatch.Show(FromQColor(*dropped.colour) & 0xFFFFFF, QStringLiteral("已读取拖放的颜色："));
        return;
    }
    const QString source = QStringLiteral("拖放的颜色数据");
    if (dropped.data.isEmpty()) {
        ShowMessage(source + QStringLiteral("为空，没有可读取的颜色。"));
        return;
    }
    // The first bytes in hexadecimal are enough to tell what was sent.
    constexpr qsizetype shownBytes = 16;
    // For example, 20 bytes show as their first 16 as spaced upper-case hex pairs followed by an
    // ellipsis, while the message still counts all 20.
    std::string bytes
        = dropped.data.first(std::min(dropped.data.size(), shownBytes)).toHex(' ').toUpper().toStdString();
    if (dropped.data.size() > shownBytes)
        bytes += "\u2026";
    ShowMessage(source
        + QStringLiteral(" %1 不是可识别的颜色：应为 8 个字节，实为 %2 个。")
              .arg(ToQString(QuotedText(bytes)))
              .arg(dropped.data.size()));
}
