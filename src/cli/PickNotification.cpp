/*
 * Tells the desktop how a pick ended: a summary, the report text and a swatch of the picked
 * colour. On Windows it shows a balloon from a tray icon. Elsewhere it sends a Notify call to the
 * session bus notification service, with the swatch as an image-data hint. The body is written as
 * markup only when the service says it reads markup. Each ShowPickReport returns false when it
 * cannot reach a notifier.
 */
#include "PickNotification.h"

#include "platform/QtSystemColors.h"

#ifdef Q_OS_WIN
#include <QEventLoop>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QTimer>

#include <io.h>
#else
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>

#include <unistd.h>
#endif

#include <cstdio>

namespace {

// Big enough to see at a glance beside the text; notification services scale
// it to their icon size.
constexpr int SwatchSize = 48;

} // namespace

#ifndef Q_OS_WIN

// The "image-data" hint of the desktop notifications protocol: raw RGB rows.
struct NotificationImage {
    // The defaults match what ImageData produces from an RGB888 image: 8-bit samples, 3 channels,
    // no alpha.
    int width = 0;
    int height = 0;
    int rowStride = 0;
    bool hasAlpha = false;
    int bitsPerSample = 8;
    int channels = 3;
    QByteArray data;
};

QDBusArgument& operator<<(QDBusArgument& argument, const NotificationImage& image)
{
    // The field order is the wire order of the hint's structure, so reordering these fields breaks
    // the image the service reads.
    argument.beginStructure();
    argument << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample
             << image.channels << image.data;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, NotificationImage& image)
{
    // Reading back in the same order lets qDBusRegisterMetaType accept the type, since it needs
    // both operators.
    argument.beginStructure();
    argument >> image.width >> image.height >> image.rowStride >> image.hasAlpha >> image.bitsPerSample
        >> image.channels >> image.data;
    argument.endStructure();
    return argument;
}

Q_DECLARE_METATYPE(NotificationImage)

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

// Waits no longer for the service than a user waits for word of a pick.
constexpr int ServiceTimeoutMs = 5000;

NotificationImage ImageData(const QImage& swatch)
{
    const QImage rgb = swatch.convertToFormat(QImage::Format_RGB888);
    NotificationImage image;
    image.width = rgb.width();
    image.height = rgb.height();
    // The stride is taken from the image, not from width times 3, because QImage rows can carry
    // padding at their ends.
    image.rowStride = static_cast<int>(rgb.bytesPerLine());
    image.data = QByteArray(reinterpret_cast<const char*>(rgb.constBits()), rgb.sizeInBytes());
    return image;
}

// Whether the service reads the body as markup, where "<" and "&" must be
// written as entities.
bool ServiceReadsMarkup(const QDBusConnection& bus)
{
    const QDBusMessage reply
        = bus.call(QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("GetCapabilities")),
            QDBus::Block, ServiceTimeoutMs);
    // No reply, an error or an empty answer all count as plain text, so the body is then sent
    // unescaped.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().first().toStringList().contains(QStringLiteral("body-markup"));
}

} // namespace

#endif

QString PickReportSummary(const PickReport& report)
{
    // The summary is one of two fixed texts, chosen only by whether the text was copied.
    return report.copied ? QStringLiteral("屏幕取色：已复制到剪贴板") : QStringLiteral("屏幕取色：未复制");
}

QImage PickReportSwatch(const PickReport& report)
{
    // With no colour picked there is no swatch, and the callers then fall back to no image or the
    // window icon.
    if (!report.colour)
        return {};
    QImage swatch(SwatchSize, SwatchSize, QImage::Format_RGB32);
    swatch.fill(ToQColor(*report.colour));
    return swatch;
}

bool StandardErrorIsATerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

#ifdef Q_OS_WIN

bool ShowPickReport(const PickReport& report)
{
    // Without a system tray no message can be shown, so the caller learns it got no notice.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    const QImage swatch = PickReportSwatch(report);
    QSystemTrayIcon icon(swatch.isNull() ? QGuiApplication::windowIcon() : QIcon(QPixmap::fromImage(swatch)));
    icon.show();
    constexpr int ShownMs = 5000;
    icon.showMessage(PickReportSummary(report), report.text,
        report.copied ? QSystemTrayIcon::Information : QSystemTrayIcon::Warning, ShownMs);
    // The balloon goes with its icon: it stays while it is read.
    QEventLoop shown;
    QObject::connect(&icon, &QSystemTrayIcon::messageClicked, &shown, &QEventLoop::quit);
    QTimer::singleShot(ShownMs, &shown, &QEventLoop::quit);
    // The icon is destroyed when this function returns, taking its balloon with it, so this waits
    // until a click or ShownMs runs out.
    shown.exec();
    return true;
}

#else

bool ShowPickReport(const PickReport& report)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // The type must be registered before a QVariant holding it can be marshalled into the hints
    // map.
    qDBusRegisterMetaType<NotificationImage>();
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("io.github.tinctavo.tinctavo"));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)); // normal
    const QImage swatch = PickReportSwatch(report);
    if (!swatch.isNull())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(ImageData(swatch)));
    const QString body = ServiceReadsMarkup(bus) ? report.text.toHtmlEscaped() : report.text;
    QDBusMessage notify = QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("Notify"));
    // Notify's arguments in order: app name, replaces id 0 for a new notice, app icon, summary,
    // body, no actions, hints, and -1 to let the server choose the timeout.
    notify << QStringLiteral("Tinctavo") << 0u << QStringLiteral("tinctavo") << PickReportSummary(report)
           << body << QStringList() << hints << -1;
    // Blocks for up to ServiceTimeoutMs; true only when the service replied, not when it answered
    // with an error or timed out.
    return bus.call(notify, QDBus::Block, ServiceTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

#endif
