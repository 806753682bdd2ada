// Build-time helper: renders the application icon SVG into the PNG sizes that
// desktop environments and the Qt resource system use, packs them into a
// Windows .ico file, and writes each size's pixels ready to use, for the
// window icon the program sets at start.
//
// Usage: render_icon <icon.svg> <output-dir>
//
// Writes <output-dir>/tinctavo-<N>.png and <output-dir>/tinctavo-<N>.rgba for
// every size and <output-dir>/tinctavo.ico.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QSvgRenderer>

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// Largest first: Windows picks the first entry of a matching size, and
// listing the high-resolution images first is the usual order for .ico files.
constexpr std::array kIconSizes { 256, 128, 72, 64, 48, 32, 16 };

// Small images are stored as classic DIBs, which every Windows version and
// most third-party icon readers understand. Larger ones are PNG-compressed to
// keep the file small; Windows Vista and later accept PNG entries of any size.
constexpr int kLargestBitmapEntry = 64;

constexpr std::size_t kIconDirSize = 6;
constexpr std::size_t kIconDirEntrySize = 16;
constexpr std::size_t kBitmapInfoHeaderSize = 40;

void appendU8(QByteArray& out, unsigned value)
{
    out.append(static_cast<char>(value & 0xFFu));
}

void appendU16(QByteArray& out, unsigned value)
{
    appendU8(out, value);
    appendU8(out, value >> 8);
}

void appendU32(QByteArray& out, std::uint32_t value)
{
    appendU16(out, value & 0xFFFFu);
    appendU16(out, value >> 16);
}

QImage renderIcon(QSvgRenderer& renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    // Both PNG and DIB icon entries store straight (non-premultiplied) alpha.
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray encodePng(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        std::fprintf(stderr, "render_icon: could not encode a %dx%d PNG\n", image.width(), image.height());
    return png;
}

// A DIB icon entry: BITMAPINFOHEADER with the height doubled (the XOR colour
// bitmap and the AND transparency mask are stacked), 32-bit BGRA rows stored
// bottom-up, then the 1-bit AND mask with rows padded to 32 bits. The mask is
// redundant for 32-bit images but old readers still expect it, so it marks
// fully transparent pixels.
QByteArray encodeBitmap(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    const std::uint32_t colourBytes = static_cast<std::uint32_t>(width) * height * 4;
    const std::uint32_t maskStride = ((static_cast<std::uint32_t>(width) + 31) / 32) * 4;
    const std::uint32_t maskBytes = maskStride * height;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(kBitmapInfoHeaderSize + colourBytes + maskBytes));
    appendU32(out, kBitmapInfoHeaderSize);
    appendU32(out, static_cast<std::uint32_t>(width));
    appendU32(out, static_cast<std::uint32_t>(height) * 2);
    appendU16(out, 1); // planes
    appendU16(out, 32); // bits per pixel
    appendU32(out, 0); // BI_RGB
    appendU32(out, colourBytes + maskBytes);
    appendU32(out, 0); // horizontal resolution
    appendU32(out, 0); // vertical resolution
    appendU32(out, 0); // palette colours used
    appendU32(out, 0); // important colours

    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            appendU8(out, static_cast<unsigned>(qBlue(row[x])));
            appendU8(out, static_cast<unsigned>(qGreen(row[x])));
            appendU8(out, static_cast<unsigned>(qRed(row[x])));
            appendU8(out, static_cast<unsigned>(qAlpha(row[x])));
        }
    }

    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray maskRow(static_cast<qsizetype>(maskStride), '\0');
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) == 0)
                maskRow[x / 8] = static_cast<char>(maskRow[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(maskRow);
    }
    return out;
}

// The pixels as the program hands them to Qt, with nothing to decode: rows
// top-down, 4 bytes a pixel in the order red, green, blue, alpha, colours
// premultiplied by alpha (QImage::Format_RGBA8888_Premultiplied). Byte order
// is fixed, so a build machine of any endianness writes the same file.
QByteArray encodePixels(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QByteArray out;
    const qsizetype rowBytes = static_cast<qsizetype>(pixels.width()) * 4;
    out.reserve(rowBytes * pixels.height());
    for (int y = 0; y < pixels.height(); ++y)
        out.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
    return out;
}

struct IconEntry {
    int size;
    QByteArray data;
};

QByteArray buildIco(const std::array<IconEntry, kIconSizes.size()>& entries)
{
    QByteArray out;
    appendU16(out, 0); // reserved
    appendU16(out, 1); // resource type: icon
    appendU16(out, static_cast<unsigned>(entries.size()));

    auto offset = static_cast<std::uint32_t>(kIconDirSize + kIconDirEntrySize * entries.size());
    for (const IconEntry& entry : entries) {
        // A width or height of 256 is written as 0; anything smaller fits the byte.
        const unsigned dimension = entry.size >= 256 ? 0u : static_cast<unsigned>(entry.size);
        appendU8(out, dimension);
        appendU8(out, dimension);
        appendU8(out, 0); // no palette
        appendU8(out, 0); // reserved
        appendU16(out, 1); // colour planes
        appendU16(out, 32); // bits per pixel
        appendU32(out, static_cast<std::uint32_t>(entry.data.size()));
        appendU32(out, offset);
        offset += static_cast<std::uint32_t>(entry.data.size());
    }
    for (const IconEntry& entry : entries)
        out.append(entry.data);
    return out;
}

bool writeFile(const QString& path, const QByteArray& contents)
{
    // QSaveFile keeps a half-written file from ever replacing a good one, so
    // an interrupted build cannot leave a truncated icon behind that looks
    // up to date.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit()) {
        std::fprintf(stderr, "render_icon: cannot write %s: %s\n", qPrintable(QDir::toNativeSeparators(path)),
            qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_icon <icon.svg> <output-dir>\n");
        return 2;
    }

    // Rendering into a QImage needs neither a windowing system nor an
    // application object, so the tool also runs on headless build machines.
    const QString svgPath = QString::fromLocal8Bit(argv[1]);
    const QDir outputDir(QString::fromLocal8Bit(argv[2]));

    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: cannot load %s\n", argv[1]);
        return 1;
    }
    if (!outputDir.exists() && !QDir().mkpath(outputDir.path())) {
        std::fprintf(stderr, "render_icon: cannot create %s\n", argv[2]);
        return 1;
    }

    std::array<IconEntry, kIconSizes.size()> entries;
    for (std::size_t i = 0; i < kIconSizes.size(); ++i) {
        const int size = kIconSizes[i];
        const QImage image = renderIcon(renderer, size);
        const QByteArray png = encodePng(image);
        if (png.isEmpty())
            return 1;
        if (!writeFile(outputDir.filePath(QStringLiteral("tinctavo-%1.png").arg(size)), png))
            return 1;
        if (!writeFile(outputDir.filePath(QStringLiteral("tinctavo-%1.rgba").arg(size)), encodePixels(image)))
            return 1;
        entries[i] = { size, size <= kLargestBitmapEntry ? encodeBitmap(image) : png };
    }

    return writeFile(outputDir.filePath(QStringLiteral("tinctavo.ico")), buildIco(entries)) ? 0 : 1;
}
