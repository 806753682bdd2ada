#include "TinctavoIcon.h"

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
    // Naming the format keeps Qt from loading every image plugin to guess it,
    // which costs start-up time and memory for a window icon.
    for (const int size : kIconSizes)
        icon.addPixmap(QPixmap(QStringLiteral(":/icons/tinctavo-%1.png").arg(size), "PNG"));
    return icon;
}
