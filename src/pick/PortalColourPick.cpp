#include "PortalColourPick.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

#include <algorithm>
#include <cmath>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// Errors that mean no portal with a colour pick is there to call.
bool NoPortal(QDBusError::ErrorType error)
{
    switch (error) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::NotSupported:
    case QDBusError::Disconnected:
        return true;
    default:
        return false;
    }
}

int ByteOf(double channel)
{
    return static_cast<int>(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0));
}

} // namespace

TColor ColourOfPortalResult(double red, double green, double blue)
{
    return static_cast<TColor>(ByteOf(red) | (ByteOf(green) << 8) | (ByteOf(blue) << 16));
}

TPortalColourPick::TPortalColourPick(QObject* parent)
    : QObject(parent)
{
}

void TPortalColourPick::Start()
{
    if (running_)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        emit Unavailable();
        return;
    }
    if (owner_ == nullptr) {
        owner_ = new QDBusServiceWatcher(PortalService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(owner_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString&) { OwnerChanged(oldOwner); });
    }
    running_ = true;
    // The portal names the request object after our bus name and this
    // token; listening before the call means its answer cannot be missed.
    const QString token = QStringLiteral("tinctavo%1").arg(++requests_);
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    ListenOn(QStringLiteral("%1/request/%2/%3").arg(PortalPath, sender, token));

    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalService, PortalPath, ScreenshotInterface, QStringLiteral("PickColor"));
    call << QString() << QVariantMap { { QStringLiteral("handle_token"), token } };
    call_ = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(call_, &QDBusPendingCallWatcher::finished, this, &TPortalColourPick::Called);
}

void TPortalColourPick::OwnerChanged(const QString& oldOwner)
{
    // A portal started for our call has no previous owner; any other change
    // means the one that had our request is gone, and its answer with it.
    if (running_ && !oldOwner.isEmpty())
        Fail(TPickLoss::ServiceExited);
}

bool TPortalColourPick::ListenOn(const QString& requestPath)
{
    requestPath_ = requestPath;
    return QDBusConnection::sessionBus().connect(PortalService, requestPath_, RequestInterface,
        QStringLiteral("Response"), this, SLOT(Response(uint, QVariantMap)));
}

void TPortalColourPick::StopListening()
{
    QDBusConnection::sessionBus().disconnect(PortalService, requestPath_, RequestInterface,
        QStringLiteral("Response"), this, SLOT(Response(uint, QVariantMap)));
    requestPath_.clear();
}

void TPortalColourPick::Called(QDBusPendingCallWatcher* watcher)
{
    watcher->deleteLater();
    if (watcher != call_ || !running_)
        return;
    call_ = nullptr;
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    if (reply.isError()) {
        const QDBusError::ErrorType error = reply.error().type();
        if (NoPortal(error)) {
            Finish();
            emit Unavailable();
        } else if (error == QDBusError::NoReply || error == QDBusError::Timeout
            || error == QDBusError::TimedOut) {
            // "No reply" is also what the bus answers for a portal that
            // quit before replying.
            QDBusConnectionInterface* names = QDBusConnection::sessionBus().interface();
            const bool gone = names != nullptr && !names->isServiceRegistered(PortalService).value();
            Fail(gone ? TPickLoss::ServiceExited : TPickLoss::NoAnswer);
        } else {
            Fail(TPickLoss::Failed);
        }
        return;
    }
    // Older portals choose the request path themselves.
    const QString handle = reply.value().path();
    if (handle != requestPath_) {
        StopListening();
        ListenOn(handle);
    }
}

void TPortalColourPick::Finish()
{
    StopListening();
    running_ = false;
    // A reply still on its way belongs to the pick that ended.
    delete call_;
    call_ = nullptr;
}

void TPortalColourPick::Fail(TPickLoss why)
{
    Finish();
    emit Lost(why);
}

void TPortalColourPick::Response(uint response, const QVariantMap& results)
{
    if (!running_)
        return;
    Finish();
    const auto found = results.find(QStringLiteral("color"));
    // 0 is success; 1 the user cancelled, 2 the pick ended otherwise.
    if (response != 0 || found == results.end() || !found->canConvert<QDBusArgument>()) {
        emit Cancelled();
        return;
    }
    double red = 0;
    double green = 0;
    double blue = 0;
    const QDBusArgument colour = found->value<QDBusArgument>();
    colour.beginStructure();
    colour >> red >> green >> blue;
    colour.endStructure();
    emit Picked(ColourOfPortalResult(red, green, blue));
}
