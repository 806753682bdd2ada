#include "TinctavoIcon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>

#include <array>
#include <cstring>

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
    Q_INIT_RESOURCE(icon_pixels);
}

namespace {

// One size's pixels as render_icon wrote them (see tinctavo-N.rgba there), or
// a null image when the resource is missing or of another size. The resource
// is stored uncompressed, so its bytes are read where they lie; they are
// copied row by row because resource data carries no alignment promise.
QImage IconPixels(int size)
{
    const QResource resource(QStringLiteral(":/icons/tinctavo-%1.rgba").arg(size));
    const qsizetype rowBytes = static_cast<qsizetype>(size) * 4;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() != rowBytes * size)
        return {};
    QImage image(size, size, QImage::Format_RGBA8888_Premultiplied);
    const auto* bytes = reinterpret_cast<const char*>(resource.data());
    for (int y = 0; y < size; ++y)
        std::memcpy(image.scanLine(y), bytes + rowBytes * y, static_cast<std::size_t>(rowBytes));
    return image;
}

} // namespace

QIcon TinctavoIcon()
{
    static constexpr std::array kIconSizes { 16, 32, 48, 64, 72, 128 };

    ensureIconResources();
    QIcon icon;
    // The window icon is set before the window first shows, with every size
    // (the X11 window property carries them all); decoding six PNGs for it
    // was about 4% of all the work done before the window maps, so the pixels
    // are embedded ready to use. No image plugin is loaded either.
    for (const int size : kIconSizes)
        icon.addPixmap(QPixmap::fromImage(IconPixels(size)));
    return icon;
}
