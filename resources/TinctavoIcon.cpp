#include "TinctavoIcon.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>

#include <array>

// Q_INIT_RESOURCE declares the generated registration function at block
// scope, which would give it internal linkage inside an unnamed namespace, so
// this helper has to live in the global namespace.
static void ensureIconResources()
{
    // The generated resource object is linked straight into each executable
    // and registers itself during static initialisation. Registering it again
    // is a no-op then, but it makes the icon available even when TinctavoIcon()
    // runs before that object's static initialisers have (for example from
    // another static initialiser).
    Q_INIT_RESOURCE(icons);
}

QIcon TinctavoIcon()
{
    static constexpr std::array kIconSizes { 16, 32, 48, 64, 72, 128 };

    ensureIconResources();
    QIcon icon;
    // Naming the format is not enough to keep Qt from loading every image
    // plugin (the SVG one pulls in Qt Svg) to ask whether it reads PNG
    // better; only a reader that may not guess the format skips them. That
    // costs start-up time and memory for a window icon.
    for (const int size : kIconSizes) {
        QImageReader reader(QStringLiteral(":/icons/tinctavo-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
