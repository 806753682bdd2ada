#include "ModalBoxes.h"
#include "WindowFixture.h"

#include "cli/PickCommand.h"
#include "colour/table/ColourTable.h"
#include "pick/ScreenPicker.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A session bus of the test's own: a dbus-daemon with no services to start
// on demand, so a name nobody owns fails at once instead of waiting.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        const QString config = dir_.filePath(QStringLiteral("session.conf"));
        QFile file(config);
        // If the config cannot be written, the address stays empty and the environment is left
        // alone; SetUp then fails each test with its message.
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig>\n"
            "  <type>session</type>\n"
            "  <listen>unix:path=%1</listen>\n"
            "  <auth>EXTERNAL</auth>\n"
            "  <policy context=\"default\">\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "    <allow own=\"*\"/>\n"
            "  </policy>\n"
            "</busconfig>\n")
                       .arg(dir_.filePath(QStringLiteral("bus")))
                       .toUtf8());
        file.close();
        // --print-address=1 makes the daemon write its address as the first line on standard
        // output, which is what is read below; --nofork keeps it a child process that QProcess can
        // end.
        daemon_.start(QStringLiteral(TINCTAVO_DBUS_DAEMON),
            { QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1") });
        // On a ten-second timeout address_ stays empty, and the empty value is still exported.
        if (daemon_.waitForReadyRead(10000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        // Before anything in this process opens the session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    }
    ~PrivateSessionBus()
    {
        // The wait gives the daemon up to five seconds to go after the terminate request.
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }

    QString Address() const { return address_; }

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
};

class PortalPick : public WindowTest {
protected:
    // One bus serves every test of the suite; PortalPickCommand inherits these hooks and so gets a
    // fresh bus under the same static pointer.
    static void SetUpTestSuite() { bus = new PrivateSessionBus; }
    static void TearDownTestSuite()
    {
        delete bus;
        bus = nullptr;
    }

    void SetUp() override
    {
        ASSERT_FALSE(bus->Address().isEmpty()) << "dbus-daemon gave no address";
        WindowTest::SetUp();
    }

    void TearDown() override
    {
        if (standIn.state() != QProcess::NotRunning) {
            standIn.terminate();
            standIn.waitForFinished(5000);
        }
        WindowTest::TearDown();
    }

    void StartPortal(const QStringList& args)
    {
        // Only standard error is forwarded; standard output stays readable for the "ready" and
        // "picking" lines.
        standIn.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        standIn.start(QStringLiteral(TINCTAVO_PORTAL_STANDIN), args);
        ASSERT_TRUE(standIn.waitForReadyRead(10000)) << "the stand-in portal did not start";
        ASSERT_EQ(standIn.readLine().trimmed(), QByteArray("ready"));
    }

    bool PickRuns() const { return form.ScreenPicker1->Running(); }

    // Texts and swatch a pick must leave alone when it gives no colour.
    struct Shown {
        TColor swatch;
        QString edit2, edit3, edit4, readout;
        // Defaulted equality compares all five fields, so one check covers the swatch and every
        // text.
        bool operator==(const Shown&) const = default;
    };
    Shown Now()
    {
        return { ui().Memo1->Color(), ui().Edit2->text(), ui().Edit3->text(), ui().Edit4->text(),
            ui().Label6->text() };
    }

    void ShowSkyBlue()
    {
        // $F0CAA6 and #A6CAF0 are one colour in the two notations (red A6, green CA, blue F0), so
        // every field starts from a known value that a stray update would change.
        Type(ui().Edit2, QStringLiteral("$F0CAA6"));
        Click(ui().Button7);
        ui().Edit4->setText(QStringLiteral("#A6CAF0"));
    }

    // Picks while the stand-in started with `option` goes away during the
    // pick (killed by the test once the call reached it, or by itself): the
    // pick ends as a cancelled one, a message says why, and the next pick
    // goes through the portal that took its place.
    void GoAwayMidPick(const QString& option, bool kill)
    {
        StartPortal({ option });
        ShowSkyBlue();
        const Shown before = Now();
        // AnswerBoxes records and dismisses the message box that the ended pick opens, while this
        // lambda drives the pick.
        const std::vector<SeenBox> seen = AnswerBoxes([&] {
            Click(ui().Button8);
            EXPECT_TRUE(PickRuns());
            EXPECT_TRUE(standIn.waitForReadyRead(10000)) << "the call did not reach the stand-in";
            EXPECT_EQ(standIn.readLine().trimmed(), QByteArray("picking"));
            if (kill)
                standIn.kill();
            EXPECT_TRUE(standIn.waitForFinished(10000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !PickRuns(); }, 10000));
        });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, QStringLiteral("屏幕取色服务已退出，取色已取消。"));
        EXPECT_TRUE(Now() == before);

        StartPortal({ QStringLiteral("0.2"), QStringLiteral("0.4"), QStringLiteral("0.6") });
        Click(ui().Button8);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ui().Edit2->text() == QStringLiteral("$996633"); }, 10000))
            << ui().Edit2->text().toStdString();
        EXPECT_EQ(ui().Memo1->Color(), 0x996633);
        EXPECT_FALSE(PickRuns());
    }

    static PrivateSessionBus* bus;
    QProcess standIn;
};

PrivateSessionBus* PortalPick::bus = nullptr;

TEST_F(PortalPick, AColourFromThePortalShowsLikeTheShowButtons)
{
    StartPortal({ QStringLiteral("0.2"), QStringLiteral("0.4"), QStringLiteral("0.6") });
    Click(ui().Button8);
    // The Response arrives 50 ms after the call returns, so the field is polled rather than read
    // right after the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui().Edit2->text() == QStringLiteral("$996633"); }, 10000))
        << ui().Edit2->text().toStdString();
    EXPECT_EQ(ui().Memo1->Color(), 0x996633);
    EXPECT_EQ(ui().Edit3->text(), QStringLiteral("51,102,153"));
    EXPECT_EQ(ui().Edit4->text(), QStringLiteral("#336699"));
    EXPECT_TRUE(ui().Label6->text().startsWith(QStringLiteral("色标最接近：\nclWeb")))
        << ui().Label6->text().toStdString();
    EXPECT_FALSE(PickRuns());
}

TEST_F(PortalPick, ACancelledPickChangesNothing)
{
    StartPortal({ QStringLiteral("--cancel") });
    ShowSkyBlue();
    const Shown before = Now();
    Click(ui().Button8);
    // The cancelling Response also comes 50 ms later, so the pick is still running right after the
    // click.
    ASSERT_TRUE(PickRuns());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !PickRuns(); }, 10000));
    EXPECT_TRUE(Now() == before);
}

TEST_F(PortalPick, WithoutAPortalAMessageSaysPickingIsNotAvailable)
{
    ShowSkyBlue();
    const Shown before = Now();
    const std::vector<SeenBox> seen = AnswerBoxes([&] {
        Click(ui().Button8);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !PickRuns(); }, 10000));
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, QStringLiteral("此桌面不支持屏幕取色。"));
    EXPECT_TRUE(Now() == before);
}

// Its name leaves the bus while the pick is under way.
TEST_F(PortalPick, APortalKilledMidPickEndsThePickWithAMessage)
{
    // --silent replies with a request path but never sends a Response, so only the kill ends this
    // pick.
    GoAwayMidPick(QStringLiteral("--silent"), true);
}

// The bus answers the call with "no reply".
TEST_F(PortalPick, APortalQuittingBeforeItRepliesEndsThePickWithAMessage)
{
    // --quit exits inside the call without replying, so the bus answers the caller with an error,
    // and the test only waits for the process to end.
    GoAwayMidPick(QStringLiteral("--quit"), false);
}

// `tinctavo --pick` through the portal: what it prints, what it puts on the
// clipboard and how it ends, without the main window.
class PortalPickCommand : public PortalPick {
protected:
    // The command runs in the event loop that qWaitFor spins; a pick that never finishes yields a
    // default PickOutcome after the failed expectation.
    PickOutcome PickWith(Notation notation)
    {
        TPickCommand command(notation, BuiltInColourTable());
        std::optional<PickOutcome> outcome;
        QObject::connect(&command, &TPickCommand::Finished, [&](const PickOutcome& o) { outcome = o; });
        command.Start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000)) << "the pick never ended";
        return outcome.value_or(PickOutcome {});
    }
};

TEST_F(PortalPickCommand, APickedColourIsPrintedAndGivenInTheNotation)
{
    // 0.18, 0.545 and 0.341 times 255 give 45.9, 138.975 and 86.955, rounded to 46, 139 and 87:
    // #2E8B57, or $578B2E blue first; the clipboard gets the web-colour form.
    StartPortal({ QStringLiteral("0.18"), QStringLiteral("0.545"), QStringLiteral("0.341") });
    const PickOutcome outcome = PickWith(Notation::WebColour);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output, "$578B2E\t#2E8B57\t46,139,87\tclWebSeaGreen\t0.00\n");
    EXPECT_EQ(outcome.clipboard, std::optional<std::string>("#2E8B57"));
    EXPECT_EQ(outcome.message, "");
}

TEST_F(PortalPickCommand, ACancelledPickPrintsNothingAndFails)
{
    StartPortal({ QStringLiteral("--cancel") });
    const PickOutcome outcome = PickWith(Notation::CodeText);
    // A cancelled pick fails with status 1 but prints no message and leaves the clipboard
    // untouched.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(outcome.message, "");
    EXPECT_FALSE(outcome.clipboard.has_value());
}

TEST_F(PortalPickCommand, WithoutAPortalItSaysSoAndFails)
{
    const PickOutcome outcome = PickWith(Notation::CodeText);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(outcome.message, "tinctavo: this desktop cannot pick a colour from the screen\n");
}

TEST_F(PortalPickCommand, APortalKilledMidPickSaysWhatHappened)
{
    StartPortal({ QStringLiteral("--silent") });
    // PickWith is not used, because the kill has to fall between Start and the wait for the
    // outcome.
    TPickCommand command(Notation::CodeText, BuiltInColourTable());
    std::optional<PickOutcome> outcome;
    QObject::connect(&command, &TPickCommand::Finished, [&](const PickOutcome& o) { outcome = o; });
    command.Start();
    // The "ready" line was already consumed in StartPortal, so the next output is the "picking"
    // line sent when the call arrives.
    ASSERT_TRUE(standIn.waitForReadyRead(10000)) << "the call did not reach the stand-in";
    standIn.kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000)) << "the pick never ended";
    EXPECT_EQ(outcome->status, 1);
    EXPECT_EQ(outcome->message, "tinctavo: the screen picking service exited; nothing was picked\n");
}

} // namespace
