/*
 * Checks the program's icon and manifest files against what is built into it. The Windows .ico is
 * parsed by hand into directory entries, and each entry is decoded as PNG or as a 32-bit DIB, then
 * compared pixel for pixel with the embedded PNG of the same size. Each manifest is walked once
 * into tables of attributes, namespaces and texts, keyed by element path, and the tests look up
 * expected values in them. TinctavoIcon() is checked for its sizes and pixels, and the 128 px
 * artwork is sampled for its frame, its opening and its wheel hues. main sets the offscreen
 * platform before creating the QGuiApplication that the QIcon and QPixmap tests need.
 */
#include "TinctavoIcon.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// 256 for Explorer's large icons, down to 16 for lists and title bars.
const std::vector<int> kExpectedSizes { 256, 128, 72, 64, 48, 32, 16 };
// The window's own icon stops at 128: an X11 window sends every size it has
// to the window manager with each start, and 256 px would add 256 KiB.
const std::vector<int> kWindowIconSizes { 128, 72, 64, 48, 32, 16 };

// An unreadable file gives an empty array, so a caller's isEmpty check covers both a missing file
// and an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Little-endian: bytes 0x10, 0x01 give 0x0110 = 272. There is no bounds check, so the caller must
// keep at + 1 inside data.
std::uint32_t readU16(const QByteArray& data, qsizetype at)
{
    return static_cast<std::uint8_t>(data[at]) | static_cast<std::uint8_t>(data[at + 1]) << 8;
}

std::uint32_t readU32(const QByteArray& data, qsizetype at)
{
    // Joins two little-endian halves: bytes 01 02 03 04 give 0x04030201. readU16 returns 32 bits,
    // so the shift by 16 loses nothing.
    return readU16(data, at) | readU16(data, at + 2) << 16;
}

QImage embeddedPng(int size)
{
    // Converting to ARGB32 gives the same format as the decoded entries, so that QImage ==
    // compares pixels and not formats. A missing resource gives a null image, which callers assert
    // against.
    return QImage(QStringLiteral(":/icons/tinctavo-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------------------
// The Windows .ico file

struct IcoEntry {
    // Ranges from 1 to 256; a stored byte of 0 means 256.
    int width = 0;
    int height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    // The entry's image bytes, copied out of the file from its offset and length.
    QByteArray data;
};

// Parses the ICONDIR and its entries; reports a failure and returns nothing
// if the container itself is malformed.
std::optional<std::vector<IcoEntry>> parseIco(const QByteArray& file)
{
    // The ICONDIR header is six bytes: reserved, type and entry count.
    if (file.size() < 6) {
        ADD_FAILURE() << "icon file too short: " << file.size() << " bytes";
        return std::nullopt;
    }
    EXPECT_EQ(readU16(file, 0), 0u) << "reserved field";
    EXPECT_EQ(readU16(file, 2), 1u) << "resource type must be 1 (icon)";
    const qsizetype count = readU16(file, 4);
    // Each directory entry takes 16 bytes, so 7 entries need 6 + 112 = 118 bytes.
    if (file.size() < 6 + 16 * count) {
        ADD_FAILURE() << "directory of " << count << " entries does not fit";
        return std::nullopt;
    }

    std::vector<IcoEntry> entries;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16 * i;
        // One byte cannot hold 256, so ICO writes 0 for it.
        const auto dimension = [](char byte) { return byte == 0 ? 256 : static_cast<std::uint8_t>(byte); };
        const std::uint32_t length = readU32(file, at + 8);
        const std::uint32_t offset = readU32(file, at + 12);
        // Image data must start after the directory. Widening to 64 bits keeps a large offset plus
        // length from wrapping round before the comparison.
        if (offset < 6 + 16 * count || offset + std::uint64_t { length } > std::uint64_t(file.size())) {
            ADD_FAILURE() << "entry " << i << " points outside the file";
            return std::nullopt;
        }
        // Byte 2 is the colour count; a 32-bit image has no palette, so it must be zero.
        EXPECT_EQ(file[at + 2], 0) << "entry " << i << " must not claim a palette";
        // Bytes 4–5 hold the planes and bytes 6–7 the bit count.
        entries.push_back({ dimension(file[at]), dimension(file[at + 1]), readU16(file, at + 4),
            readU16(file, at + 6), file.mid(offset, length) });
    }
    return entries;
}

// Decodes a DIB icon entry (BITMAPINFOHEADER, bottom-up BGRA rows followed by
// the AND mask), checking the header fields along the way.
QImage decodeBitmapEntry(const QByteArray& data, int size)
{
    // A BITMAPINFOHEADER alone is 40 bytes, so anything shorter cannot be decoded.
    EXPECT_GE(data.size(), 40);
    if (data.size() < 40)
        return {};
    EXPECT_EQ(readU32(data, 0), 40u) << "BITMAPINFOHEADER size";
    EXPECT_EQ(readU32(data, 4), std::uint32_t(size)) << "width";
    EXPECT_EQ(readU32(data, 8), std::uint32_t(size) * 2) << "height covers colour bitmap and mask";
    EXPECT_EQ(readU16(data, 12), 1u) << "planes";
    EXPECT_EQ(readU16(data, 14), 32u) << "bits per pixel";
    EXPECT_EQ(readU32(data, 16), 0u) << "compression must be BI_RGB";

    // For size 16 the colour pixels take 16·16·4 = 1024 bytes.
    const qsizetype colourBytes = qsizetype(size) * size * 4;
    // Mask rows are padded to 32 bits. Size 16 gives ((47)/32)·4 = 4 bytes per row, size 48 gives
    // 8, so size 16 needs 40 + 1024 + 64 = 1128 bytes in all.
    const qsizetype maskStride = ((size + 31) / 32) * 4;
    EXPECT_EQ(data.size(), 40 + colourBytes + maskStride * size);
    // Extra bytes fail the expectation above but still decode; only too few bytes stop decoding.
    if (data.size() < 40 + colourBytes + maskStride * size)
        return {};

    QImage image(size, size, QImage::Format_ARGB32);
    int maskMismatches = 0;
    for (int row = 0; row < size; ++row) {
        // DIB rows are stored bottom-up, so file row 0 becomes image row size − 1.
        const int y = size - 1 - row;
        for (int x = 0; x < size; ++x) {
            const qsizetype at = 40 + (qsizetype(row) * size + x) * 4;
            const auto byte = [&](int i) { return static_cast<std::uint8_t>(data[at + i]); };
            // Stored byte order is blue, green, red, alpha.
            image.setPixel(x, y, qRgba(byte(2), byte(1), byte(0), byte(3)));

            const qsizetype maskByte = 40 + colourBytes + qsizetype(row) * maskStride + x / 8;
            // Mask bits run most significant first: x = 9 reads byte 1 of the row, bit 0x40.
            const bool masked = (static_cast<std::uint8_t>(data[maskByte]) & (0x80 >> (x % 8))) != 0;
            // A set mask bit must coincide with alpha 0, and a clear bit with any other alpha.
            if (masked != (byte(3) == 0))
                ++maskMismatches;
        }
    }
    EXPECT_EQ(maskMismatches, 0) << "AND mask must mark exactly the fully transparent pixels";
    return image;
}

TEST(IconFile, HoldsThirtyTwoBitImagesOfTheShippedSizes)
{
    const QByteArray file = readFile(QStringLiteral(TINCTAVO_ICO_PATH));
    ASSERT_FALSE(file.isEmpty()) << "cannot read " << TINCTAVO_ICO_PATH;
    const auto entries = parseIco(file);
    ASSERT_TRUE(entries);

    std::vector<int> sizes;
    for (const IcoEntry& entry : *entries) {
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_EQ(entry.planes, 1u);
        EXPECT_EQ(entry.bitCount, 32u);
        sizes.push_back(entry.width);
    }
    // Vector equality also checks order, so the entries must be listed largest first, exactly as
    // in kExpectedSizes.
    EXPECT_EQ(sizes, kExpectedSizes);
}

TEST(IconFile, EveryImageMatchesTheEmbeddedPng)
{
    const auto entries = parseIco(readFile(QStringLiteral(TINCTAVO_ICO_PATH)));
    ASSERT_TRUE(entries);
    // Without this check, an empty directory would pass the loop below without testing anything.
    ASSERT_FALSE(entries->empty());

    // The standard eight-byte PNG signature. An ICO entry may hold a whole PNG in place of a DIB.
    const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    for (const IcoEntry& entry : *entries) {
        SCOPED_TRACE(testing::Message() << entry.width << " px entry");
        QImage decoded;
        if (entry.data.startsWith(pngSignature)) {
            decoded = QImage::fromData(entry.data, "PNG").convertToFormat(QImage::Format_ARGB32);
            EXPECT_TRUE(decoded.hasAlphaChannel());
        } else {
            decoded = decodeBitmapEntry(entry.data, entry.width);
        }
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.size(), QSize(entry.width, entry.height));

        const QImage expected = embeddedPng(entry.width);
        ASSERT_FALSE(expected.isNull());
        // Both sides are ARGB32, so == demands equal size and identical pixels, alpha included.
        EXPECT_TRUE(decoded == expected) << "pixels differ from :/icons/tinctavo-" << entry.width << ".png";
    }
}

// ---------------------------------------------------------------------------
// The application manifest

struct Manifest {
    // Attributes of each element, keyed by its slash-separated element path.
    QHash<QString, QXmlStreamAttributes> elements;
    // The namespace URI of each element, keyed by the same path as elements.
    QHash<QString, QString> namespaces;
    QHash<QString, QString> texts; // the text inside each element, blanks around it dropped
};

// Keys join local names without prefixes, as in "assembly/trustInfo/security". Two sibling
// elements with the same name would share a key, so each path may appear only once.
Manifest parseManifest(const QByteArray& xml)
{
    Manifest manifest;
    QStringList path;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            path.append(reader.name().toString());
            const QString key = path.join(u'/');
            EXPECT_FALSE(manifest.elements.contains(key)) << "duplicate element " << key.toStdString();
            manifest.elements.insert(key, reader.attributes());
            manifest.namespaces.insert(key, reader.namespaceUri().toString());
            break;
        }
        case QXmlStreamReader::Characters:
            // Text outside the root is skipped. Trimmed pieces are appended, so text that arrives
            // in several Characters events is joined.
            if (!path.isEmpty())
                manifest.texts[path.join(u'/')] += reader.text().toString().trimmed();
            break;
        case QXmlStreamReader::EndElement:
            // Well-formed XML pairs each end with a start, so path never underflows. On a parse
            // error atEnd() turns true and the loop stops.
            path.removeLast();
            break;
        default:
            break;
        }
    }
    // The error is reported after the loop, so a malformed manifest still returns what was read
    // before the error.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << " at line "
                                    << reader.lineNumber();
    return manifest;
}

TEST(Manifest, IsWellFormedAndDeclaresCommonControlsAndAsInvoker)
{
    const QByteArray xml = readFile(QStringLiteral(TINCTAVO_MANIFEST_PATH));
    ASSERT_FALSE(xml.isEmpty()) << "cannot read " << TINCTAVO_MANIFEST_PATH;
    const Manifest manifest = parseManifest(xml);

    // The assembly and its dependency belong to asm.v1; trustInfo and its children to asm.v3.
    const QString asmV1 = QStringLiteral("urn:schemas-microsoft-com:asm.v1");
    const QString asmV3 = QStringLiteral("urn:schemas-microsoft-com:asm.v3");
    const QString dependency = QStringLiteral("assembly/dependency/dependentAssembly/assemblyIdentity");
    const QString executionLevel
        = QStringLiteral("assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel");

    struct Expectation {
        QString element;
        QString attribute;
        QString value;
    };
    const std::vector<Expectation> expectations {
        { "assembly", "manifestVersion", "1.0" },
        { "assembly/assemblyIdentity", "type", "win32" },
        { "assembly/assemblyIdentity", "name", "Tinctavo.Tinctavo" },
        { "assembly/assemblyIdentity", "version", "1.0.0.0" },
        { dependency, "type", "win32" },
        { dependency, "name", "Microsoft.Windows.Common-Controls" },
        { dependency, "version", "6.0.0.0" },
        { dependency, "processorArchitecture", "*" },
        { dependency, "publicKeyToken", "6595b64144ccf1df" },
        { dependency, "language", "*" },
        { executionLevel, "level", "asInvoker" },
        { executionLevel, "uiAccess", "false" },
    };
    for (const Expectation& e : expectations) {
        SCOPED_TRACE(e.element.toStdString() + " @" + e.attribute.toStdString());
        // An ASSERT inside the loop ends the whole test at the first missing element or attribute.
        ASSERT_TRUE(manifest.elements.contains(e.element)) << "missing element";
        const QXmlStreamAttributes attributes = manifest.elements.value(e.element);
        ASSERT_TRUE(attributes.hasAttribute(e.attribute)) << "missing attribute";
        EXPECT_EQ(attributes.value(e.attribute).toString().toStdString(), e.value.toStdString());
    }

    EXPECT_EQ(manifest.namespaces.value("assembly").toStdString(), asmV1.toStdString());
    EXPECT_EQ(manifest.namespaces.value(dependency).toStdString(), asmV1.toStdString());
    EXPECT_EQ(manifest.namespaces.value("assembly/trustInfo").toStdString(), asmV3.toStdString());
    EXPECT_EQ(manifest.namespaces.value(executionLevel).toStdString(), asmV3.toStdString());
}

// What both programs' manifests tell Windows: made for Windows 10 and 11
// (without it Windows treats a program as one made for Vista), sharp at each
// screen's own scale, and paths beyond 260 characters.
class ProgramManifest : public testing::TestWithParam<const char*> { };

TEST_P(ProgramManifest, DeclaresTheSystemLongPathsAndPerMonitorScaling)
{
    // The parameter is one of the two build-supplied manifest paths.
    const QByteArray xml = readFile(QString::fromUtf8(GetParam()));
    ASSERT_FALSE(xml.isEmpty()) << "cannot read " << GetParam();
    const Manifest manifest = parseManifest(xml);
    const QString settings = QStringLiteral("assembly/application/windowsSettings/");
    const struct {
        QString element;
        QString namespaceUri;
        QString text; // or the Id attribute of supportedOS
    } expectations[] = {
        { QStringLiteral("assembly/compatibility/application/supportedOS"),
            QStringLiteral("urn:schemas-microsoft-com:compatibility.v1"),
            QStringLiteral("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") },
        { settings + "dpiAwareness", QStringLiteral("http://schemas.microsoft.com/SMI/2016/WindowsSettings"),
            QStringLiteral("PerMonitorV2") },
        { settings + "dpiAware", QStringLiteral("http://schemas.microsoft.com/SMI/2005/WindowsSettings"),
            QStringLiteral("true/pm") },
        { settings + "longPathAware", QStringLiteral("http://schemas.microsoft.com/SMI/2016/WindowsSettings"),
            QStringLiteral("true") },
        { QStringLiteral("assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel"),
            QStringLiteral("urn:schemas-microsoft-com:asm.v3"), QStringLiteral("asInvoker") },
    };
    for (const auto& e : expectations) {
        SCOPED_TRACE(e.element.toStdString());
        ASSERT_TRUE(manifest.elements.contains(e.element)) << "missing element";
        EXPECT_EQ(manifest.namespaces.value(e.element).toStdString(), e.namespaceUri.toStdString());
        const QXmlStreamAttributes attributes = manifest.elements.value(e.element);
        // supportedOS carries its value in Id and requestedExecutionLevel in level. The
        // windowsSettings entries have neither, so dpiAware is compared by its text "true/pm".
        const QString value = attributes.hasAttribute(QStringLiteral("Id"))
            ? attributes.value(QStringLiteral("Id")).toString()
            : attributes.hasAttribute(QStringLiteral("level"))
            ? attributes.value(QStringLiteral("level")).toString()
            : manifest.texts.value(e.element);
        EXPECT_EQ(value.toStdString(), e.text.toStdString());
    }
    // windowsSettings must sit under an application element in asm.v3.
    EXPECT_EQ(manifest.namespaces.value(QStringLiteral("assembly/application")).toStdString(),
        "urn:schemas-microsoft-com:asm.v3");
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramManifest,
    testing::Values(TINCTAVO_MANIFEST_PATH, TINCTAVO_CONVERT_MANIFEST_PATH),
    [](const testing::TestParamInfo<const char*>& info) {
        // Names the two instances by index; there are exactly two values.
        return info.index == 0 ? std::string("tinctavo") : std::string("tinctavo_convert");
    });

// ---------------------------------------------------------------------------
// The embedded resources and the icon built from them

TEST(TinctavoIcon, OffersEveryWindowIconSize)
{
    const QIcon icon = TinctavoIcon();
    ASSERT_FALSE(icon.isNull());

    const QList<QSize> available = icon.availableSizes();
    // An exact count keeps extra sizes, such as 256, out of the window icon.
    EXPECT_EQ(available.size(), qsizetype(kWindowIconSizes.size()));
    for (const int size : kWindowIconSizes) {
        EXPECT_TRUE(available.contains(QSize(size, size))) << size << " px missing";
        EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << size << " px pixmap";
    }
}

// The window icon comes from pixels stored undecoded beside the PNGs; at each
// size they must be the PNG's image, not another size's, a swapped byte order
// or colours premultiplied twice.
TEST(TinctavoIcon, ShowsThePngImageAtEverySize)
{
    const QIcon icon = TinctavoIcon();
    for (const int size : kWindowIconSizes) {
        // Converting to ARGB32 undoes any premultiplied pixmap format, so channels compare
        // directly with the PNG's.
        const QImage shown = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected = embeddedPng(size);
        ASSERT_EQ(shown.size(), expected.size()) << size << " px";
        int differing = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Premultiplying loses the colour of nearly clear pixels.
                const QRgb a = shown.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                // The tolerance grows as alpha falls. Alpha 255 allows 255/255 + 1 = 2, alpha 10
                // allows 26, and alpha 0 allows 256, which accepts any colour. Alpha itself must
                // match exactly.
                const int tolerance = 255 / std::max(qAlpha(b), 1) + 1;
                if (qAlpha(a) != qAlpha(b) || std::abs(qRed(a) - qRed(b)) > tolerance
                    || std::abs(qGreen(a) - qGreen(b)) > tolerance
                    || std::abs(qBlue(a) - qBlue(b)) > tolerance)
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << size << " px: pixels differ from :/icons/tinctavo-" << size << ".png";
    }
}

TEST(TinctavoIcon, EmbedsTheScalableSource)
{
    // The ":" prefix makes QFile read from the compiled-in resources.
    const QByteArray svg = readFile(QStringLiteral(":/icons/tinctavo.svg"));
    ASSERT_FALSE(svg.isEmpty());
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 128 128\""));
}

// Sample points are in the 128 px image; the wheel is centred at (64, 64).
TEST(IconArtwork, FrameIsOpenToTheRightAndBackgroundTransparent)
{
    const QImage image = embeddedPng(128);
    ASSERT_EQ(image.size(), QSize(128, 128));

    // All four corners must be fully transparent.
    for (const QPoint corner : { QPoint(0, 0), QPoint(127, 0), QPoint(0, 127), QPoint(127, 127) })
        EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << "corner " << corner.x() << "," << corner.y();

    // Left of the wheel, top and bottom: solid black frame.
    for (const QPoint onFrame : { QPoint(10, 64), QPoint(64, 10), QPoint(64, 117) }) {
        const QRgb pixel = image.pixel(onFrame);
        EXPECT_EQ(qAlpha(pixel), 255) << onFrame.x() << "," << onFrame.y();
        // A gray level below 16 out of 255 counts as black.
        EXPECT_LT(qGray(pixel), 16) << onFrame.x() << "," << onFrame.y();
    }

    // Right of the wheel, where the frame would be: the opening.
    for (const QPoint inGap : { QPoint(118, 64), QPoint(117, 56), QPoint(117, 72), QPoint(124, 64) }) {
        const QRgb pixel = image.pixel(inGap);
        // Only opaque, dark pixels would be frame. Anything else, even half-clear dark, passes as
        // the opening.
        const bool black = qAlpha(pixel) > 128 && qGray(pixel) < 64;
        EXPECT_FALSE(black) << inGap.x() << "," << inGap.y();
    }
}

TEST(IconArtwork, WheelRunsThroughEightHuesClockwiseFromRed)
{
    const QImage image = embeddedPng(128);
    ASSERT_EQ(image.size(), QSize(128, 128));

    struct Sector {
        const char* name;
        int hue;
    };
    // Nominal hues; the artwork may be tuned within the tolerance.
    const Sector sectors[] = {
        { "red", 0 },
        { "orange", 30 },
        { "yellow", 55 },
        { "green", 125 },
        { "cyan", 185 },
        { "blue", 225 },
        { "violet", 270 },
        { "magenta", 315 },
    };
    constexpr int tolerance = 20;

    // There are eight sectors, matching the eight entries of sectors.
    for (int i = 0; i < 8; ++i) {
        // Middle of each 45-degree sector, measured clockwise from twelve o'clock.
        const double angle = i * std::numbers::pi / 4;
        const QPoint at(
            64 + int(std::lround(26 * std::sin(angle))), 64 - int(std::lround(26 * std::cos(angle))));
        const QColor colour = QColor::fromRgba(image.pixel(at));
        SCOPED_TRACE(sectors[i].name);

        EXPECT_EQ(colour.alpha(), 255);
        // Saturation above 128 of 255 rules out grey or washed-out samples, whose hue would mean
        // little.
        EXPECT_GT(colour.hsvSaturation(), 128);
        // The distance wraps round the circle: hue 350 against red 0 gives |350| = 350, and
        // min(350, 10) = 10, which is within the tolerance.
        const int difference = std::abs(colour.hsvHue() - sectors[i].hue) % 360;
        EXPECT_LE(std::min(difference, 360 - difference), tolerance) << "hue " << colour.hsvHue();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // QIcon and QPixmap need a GUI application; the offscreen platform keeps
    // the tests independent of a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The environment variable must be set before this line, because QGuiApplication picks its
    // platform plugin when it is constructed.
    QGuiApplication app(argc, argv);
    // QGuiApplication takes argc by reference and may remove the arguments Qt handles before
    // googletest parses its own flags.
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
