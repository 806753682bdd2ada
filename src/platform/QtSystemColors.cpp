#include "QtSystemColors.h"

#include "colour/maths/SystemColours.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

struct PaletteSource {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr PaletteSource kUnmapped { QPalette::Active, QPalette::NoRole };

// Windows display-element indices and the palette role that plays the same
// part in a Qt window.
constexpr std::array<PaletteSource, 31> kSources { {
    { QPalette::Active, QPalette::Button }, // 0 scroll bar
    { QPalette::Active, QPalette::Dark }, // 1 desktop
    { QPalette::Active, QPalette::Highlight }, // 2 active caption
    { QPalette::Inactive, QPalette::Mid }, // 3 inactive caption
    { QPalette::Active, QPalette::Window }, // 4 menu
    { QPalette::Active, QPalette::Base }, // 5 window background
    { QPalette::Active, QPalette::Shadow }, // 6 window frame
    { QPalette::Active, QPalette::WindowText }, // 7 menu text
    { QPalette::Active, QPalette::Text }, // 8 window text
    { QPalette::Active, QPalette::HighlightedText }, // 9 caption text
    { QPalette::Active, QPalette::Button }, // 10 active border
    { QPalette::Inactive, QPalette::Button }, // 11 inactive border
    { QPalette::Active, QPalette::Dark }, // 12 application workspace
    { QPalette::Active, QPalette::Highlight }, // 13 highlight
    { QPalette::Active, QPalette::HighlightedText }, // 14 highlight text
    { QPalette::Active, QPalette::Button }, // 15 button face
    { QPalette::Active, QPalette::Dark }, // 16 button shadow
    { QPalette::Disabled, QPalette::Text }, // 17 grey text
    { QPalette::Active, QPalette::ButtonText }, // 18 button text
    { QPalette::Disabled, QPalette::WindowText }, // 19 inactive caption text
    { QPalette::Active, QPalette::Light }, // 20 button highlight
    { QPalette::Active, QPalette::Shadow }, // 21 3-D dark shadow
    { QPalette::Active, QPalette::Midlight }, // 22 3-D light
    { QPalette::Active, QPalette::ToolTipText }, // 23 tooltip text
    { QPalette::Active, QPalette::ToolTipBase }, // 24 tooltip background
    kUnmapped, // 25 not defined by Windows either
    { QPalette::Active, QPalette::Link }, // 26 hot-tracked item
    { QPalette::Active, QPalette::Highlight }, // 27 active caption gradient
    { QPalette::Inactive, QPalette::Mid }, // 28 inactive caption gradient
    { QPalette::Active, QPalette::Highlight }, // 29 highlighted menu item
    { QPalette::Active, QPalette::Window }, // 30 menu bar
} };

} // namespace

TColor QtSystemColor(int index)
{
    if (index < 0 || index >= static_cast<int>(kSources.size()))
        return SystemColorFallback;
    const PaletteSource source = kSources[static_cast<std::size_t>(index)];
    if (source.role == QPalette::NoRole)
        return SystemColorFallback;
    return FromQColor(QGuiApplication::palette().color(source.group, source.role));
}

void InstallQtSystemColors()
{
    SetSystemColorLookup(&QtSystemColor);
}

QColor ToQColor(TColor value)
{
    const TColor resolved = ResolveColor(value);
    return QColor(RedOf(resolved), GreenOf(resolved), BlueOf(resolved));
}

TColor FromQColor(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return static_cast<TColor>(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}
