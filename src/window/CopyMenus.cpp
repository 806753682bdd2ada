/*
 * Builds the window's copy menus and puts a chosen text on the clipboard. AddCopyAsMenu adds one
 * item per notation that yields a text and tags the item with that text; ExecCopyMenu runs a menu
 * and copies only a tagged item, through CopyText, which also announces it.
 */
#include "CopyMenus.h"

#include "ColourWords.h"

#include "colour/table/ColourTable.h"
#include "platform/Announcer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QVariant>

#include <optional>
#include <string>

namespace {

// Marks the items whose choice puts their text on the clipboard, so that a
// menu's own items (a text box's Copy) keep their meaning.
constexpr char kCopiedText[] = "tinctavoCopiedText";

} // namespace

QString MenuLabel(const NotationInfo& info)
{
    return QString::fromUtf8(info.menuLabel.data(), static_cast<qsizetype>(info.menuLabel.size()));
}

QString CopyItemLabel(const NotationInfo& info)
{
    const QString label = MenuLabel(info);
    // A label beginning with an ASCII letter, such as "RGB", gets a space after "复制"; one
    // beginning with a Chinese character does not.
    const bool latin = !label.isEmpty() && label.front().isLetter() && label.front().unicode() < 0x80;
    return QStringLiteral("复制") + (latin ? QStringLiteral(" ") : QString()) + label;
}

void AddCopyAsMenu(QMenu& menu, const QString& title, TColor colour)
{
    QMenu* copyAs = menu.addMenu(title);
    const ConstantNames names = TableNames(BuiltInColourTable());
    for (const NotationInfo& info : AllNotations()) {
        const std::optional<std::string> text = WriteNotation(info.notation, colour, names);
        // A notation with no text for this colour gets no item.
        if (!text)
            continue;
        const QString copied = ToQString(*text);
        QAction* action = copyAs->addAction(QStringLiteral("%1\t%2").arg(MenuLabel(info), copied));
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
        // Items without the property, such as a text box's own Copy, are left to their own action.
        if (copied.isValid())
            CopyText(announcer, copied.toString());
    }
}
