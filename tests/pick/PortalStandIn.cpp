// A stand-in for the desktop portal's Screenshot interface, for tests: it owns
// org.freedesktop.portal.Desktop on the session bus and answers every
// PickColor call with one fixed Response.
//
//   tinctavo_portal_standin RED GREEN BLUE   answer success with that colour (0 to 1 each)
//   tinctavo_portal_standin --cancel         answer "cancelled by the user"
//   tinctavo_portal_standin --silent         reply to the call, never send a Response
//   tinctavo_portal_standin --quit           quit on the call, without replying
//
// Prints "ready" once the name is owned and "picking" on each PickColor call.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

class Screenshot : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

public:
    enum class Mode { Answer, Silent, Quit };

    Screenshot(Mode mode, uint response, double red, double green, double blue)
        : mode_(mode)
        , response_(response)
        , red_(red)
        , green_(green)
        , blue_(blue)
    {
    }

public slots:
    QDBusObjectPath PickColor(const QString&, const QVariantMap& options, const QDBusMessage& message)
    {
        std::printf("picking\n");
        std::fflush(stdout);
        // As a portal that crashes: the bus tells the caller there will be
        // no reply.
        if (mode_ == Mode::Quit)
            std::_Exit(0);
        // The request object's path, named the way the portal names it.
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        // The answer comes after the reply, as from a real pick.
        if (mode_ == Mode::Answer)
            QTimer::singleShot(50, this, [this, path] { Respond(path); });
        return QDBusObjectPath(path);
    }

private:
    void Respond(const QString& path)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        QVariantMap results;
        if (response_ == 0) {
            QDBusArgument colour;
            colour.beginStructure();
            colour << red_ << green_ << blue_;
            colour.endStructure();
            results.insert(QStringLiteral("color"), QVariant::fromValue(colour));
        }
        signal << response_ << results;
        QDBusConnection::sessionBus().send(signal);
    }

    Mode mode_;
    uint response_;
    double red_;
    double green_;
    double blue_;
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString option = args.size() == 2 ? args[1] : QString();
    const bool cancel = option == QLatin1String("--cancel");
    Screenshot::Mode mode = Screenshot::Mode::Answer;
    if (option == QLatin1String("--silent"))
        mode = Screenshot::Mode::Silent;
    else if (option == QLatin1String("--quit"))
        mode = Screenshot::Mode::Quit;
    else if (!cancel && args.size() != 4) {
        std::fprintf(
            stderr, "usage: tinctavo_portal_standin RED GREEN BLUE | --cancel | --silent | --quit\n");
        return 2;
    }
    const bool colour = args.size() == 4;
    Screenshot screenshot(mode, cancel ? 1 : 0, colour ? args[1].toDouble() : 0,
        colour ? args[2].toDouble() : 0, colour ? args[3].toDouble() : 0);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(
            QStringLiteral("/org/freedesktop/portal/desktop"), &screenshot, QDBusConnection::ExportAllSlots)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "cannot own the portal's name: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "PortalStandIn.moc"
