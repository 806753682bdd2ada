#include "CopyMenus.h"

#include "ColourWords.h"

#include "colour/ColourTable.h"
#include "colour/Notations.h"
#include "platform/Announcer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QVariant>

#include <optional>
#include <string>
#include <utility>

namespace {

// What each notation is called in the "复制为" submenus, in the order the
// submenus list them.
constexpr std::pair<const char*, Notation> kCopyAsItems[] = {
    { "颜色代码", Notation::CodeText },
    { "TColor 字面量", Notation::TColorLiteral },
    { "TColor 强制转换", Notation::TColorCast },
    { "十进制值", Notation::Decimal },
    { "COLORREF 值", Notation::ColorRef },
    { "RGB() 宏", Notation::RGBMacro },
    { "网页颜色", Notation::WebColour },
    { "不带 # 的网页颜色", Notation::WebHex },
    { "CSS rgb()", Notation::CssRgb },
    { "RGB 值", Notation::RGBText },
    { "常量名称", Notation::ConstantName },
    { "CSS 名称", Notation::CssName },
    { "CSS hsl()", Notation::CssHsl },
    { "CSS hwb()", Notation::CssHwb },
    { "CSS lab()", Notation::CssLab },
    { "CSS lch()", Notation::CssLch },
    { "CSS oklab()", Notation::CssOklab },
    { "CSS oklch()", Notation::CssOklch },
};

// Marks the items whose choice puts their text on the clipboard, so that a
// menu's own items (a text box's Copy) keep their meaning.
constexpr char kCopiedText[] = "tinctavoCopiedText";

} // namespace

void AddCopyAsMenu(QMenu& menu, const QString& title, TColor colour)
{
    QMenu* copyAs = menu.addMenu(title);
    const ConstantNames names = TableNames(BuiltInColourTable());
    for (const auto& [label, notation] : kCopyAsItems) {
        const std::optional<std::string> text = WriteNotation(notation, colour, names);
        if (!text)
            continue;
        const QString copied = ToQString(*text);
        QAction* action = copyAs->addAction(QStringLiteral("%1\t%2").arg(QString::fromUtf8(label), copied));
        action->setProperty(kCopiedText, copied);
    }
}

void CopyText(TAnnouncer& announcer, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    announcer.Announce(QStringLiteral("已复制：") + text);
}

void ExecCopyMenu(QMenu& menu, const QPoint& globalPos, TAnnouncer& announcer)
{
    if (const QAction* chosen = menu.exec(globalPos)) {
        const QVariant copied = chosen->property(kCopiedText);
        if (copied.isValid())
            CopyText(announcer, copied.toString());
    }
}
