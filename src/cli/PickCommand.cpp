#include "PickCommand.h"

#include "ColourText.h"
#include "PickNotification.h"
#include "PickedNotice.h"
#include "StandardStreams.h"
#include "colour/legacy/Exceptions.h"
#include "colour/table/ColourTable.h"
#include "pick/ScreenPicker.h"
#include "platform/Application.h"
#include "text/ShownText.h"

#include <QClipboard>
#include <QGuiApplication>

#include <ostream>
#include <string_view>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace {

constexpr std::string_view Program = "tinctavo";

std::string Complaint(std::string_view message)
{
    return std::string(Program) + ": " + std::string(message) + '\n';
}

// The reason in a message for standard error, without the program's name
// before it and the line end after it.
QString ReasonIn(const std::string& message)
{
    std::string_view reason = message;
    if (reason.starts_with(Program) && reason.substr(Program.size()).starts_with(": "))
        reason.remove_prefix(Program.size() + 2);
    while (reason.ends_with('\n'))
        reason.remove_suffix(1);
    return QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
}

PickOutcome LostOutcome(std::string_view why)
{
    PickOutcome outcome;
    outcome.message = Complaint(why);
    return outcome;
}

} // namespace

PickOutcome PickedOutcome(TColor colour, Notation notation, const TColourTable& table)
{
    PickOutcome outcome;
    outcome.colour = colour;
    outcome.output = NearestLine(colour, table.Nearest()) + '\n';
    try {
        outcome.clipboard = NotationLine(colour, notation, table);
        outcome.status = 0;
    } catch (const Exception& e) {
        outcome.message = Complaint(e.Message());
    }
    return outcome;
}

TPickCommand::TPickCommand(Notation notation, const TColourTable& table, QObject* parent)
    : QObject(parent)
    , notation_(notation)
    , table_(table)
    , picker_(new TScreenPicker(table.Nearest(), this))
{
    connect(picker_, &TScreenPicker::Picked, this,
        [this](TColor colour) { emit Finished(PickedOutcome(colour, notation_, table_)); });
    // Escape prints nothing: a shortcut's script sees only the status.
    connect(picker_, &TScreenPicker::Cancelled, this, [this] { emit Finished(PickOutcome {}); });
    connect(picker_, &TScreenPicker::Unavailable, this,
        [this] { emit Finished(LostOutcome("this desktop cannot pick a colour from the screen")); });
    connect(picker_, &TScreenPicker::Lost, this, [this](TPickLoss why) {
        switch (why) {
        case TPickLoss::ServiceExited:
            emit Finished(LostOutcome("the screen picking service exited; nothing was picked"));
            return;
        case TPickLoss::NoAnswer:
            emit Finished(LostOutcome("the screen picking service did not answer; nothing was picked"));
            return;
        case TPickLoss::Failed:
            emit Finished(LostOutcome("the screen picking service failed; nothing was picked"));
            return;
        }
    });
}

void TPickCommand::Start()
{
    picker_->Start();
}

namespace {

#ifdef Q_OS_UNIX

// The end of the pipe on which the picking child tells the waiting program
// its exit status, or -1 where no child was made.
int statusPipe = -1;

// Waits in the program the shell started for the child doing the pick: a
// status byte means the child lives on to serve the clipboard; without one
// the child's own exit status counts.
int WaitForPickingChild(pid_t child, int pipe)
{
    unsigned char status = 1;
    ssize_t got;
    do
        got = read(pipe, &status, 1);
    while (got < 0 && errno == EINTR);
    close(pipe);
    if (got == 1)
        return status;
    int waitStatus = 0;
    while (waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) { }
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 1;
}

// Ends the picking child with the program that waits for it, until the pick
// is over: a shortcut's script killed mid-pick must not leave the frozen
// desktop up with the pointer and the keyboard grabbed. The X server takes
// the overlay, the grab and the clipboard back when the process ends. A
// parent that died before the request is checked for by its pid, since the
// child would then have a new parent and never get the signal.
void EndWithParent(pid_t parent)
{
#ifdef Q_OS_LINUX
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
        _exit(1);
#else
    Q_UNUSED(parent);
#endif
}

// The child outlives its parent from here on, to serve the clipboard.
void OutliveParent()
{
#ifdef Q_OS_LINUX
    prctl(PR_SET_PDEATHSIG, 0);
#endif
}

// Lets the shell go on while this process keeps serving the clipboard: the
// streams a command substitution or a pipe waits on are closed, the session
// is left so that closing the terminal does not end it, and the waiting
// program is told the status.
void ReleaseTheShell(int status)
{
    OutliveParent();
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    setsid();
    const unsigned char byte = static_cast<unsigned char>(status);
    while (write(statusPipe, &byte, 1) < 0 && errno == EINTR) { }
    close(statusPipe);
    statusPipe = -1;
}

#endif

// Ends the process once another program has taken the clipboard from it.
void QuitWhenClipboardTaken()
{
    QClipboard& clipboard = *QGuiApplication::clipboard();
    QObject::connect(&clipboard, &QClipboard::changed, &clipboard, [&clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard.ownsClipboard())
            QCoreApplication::quit();
    });
}

// Whether the clipboard may be set only in answer to the user's click or key
// in one of the program's windows: a Wayland compositor ignores any other
// request, and Qt cannot tell that it did.
bool ClipboardNeedsUserInput()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

} // namespace

int RunPickCommand(int& argc, char** argv, const PickRequest& request)
{
    {
        StandardStreams streams;
        if (!request.error.empty()) {
            streams.Err() << Complaint(request.error);
            return 2;
        }
    }
#ifdef Q_OS_UNIX
    // The child is made before Qt starts any thread or connection.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) == 0) {
        const pid_t parent = getpid();
        const pid_t child = fork();
        if (child > 0) {
            close(pipeEnds[1]);
            return WaitForPickingChild(child, pipeEnds[0]);
        }
        close(pipeEnds[0]);
        if (child == 0) {
            EndWithParent(parent);
            statusPipe = pipeEnds[1];
        } else
            close(pipeEnds[1]);
    }
#endif
    TApplication application(argc, argv);
    // The picker's overlays and the notice are its only windows; closing
    // them must not end a process that still serves the clipboard.
    application.setQuitOnLastWindowClosed(false);
    const TColourTable& table = BuiltInColourTable();
    TPickCommand command(request.notation, table);
    int status = 1;
    bool serving = false;
    // Started from a keyboard shortcut or the desktop entry, nobody reads
    // standard error: the desktop's notification says how the pick ended.
    const bool toldOnTerminal = StandardErrorIsATerminal();
    PickReport report;
    const auto tell = [&](bool copied, const QString& text) {
        report.copied = copied;
        report.text = text;
        if (!toldOnTerminal)
            ShowPickReport(report);
    };
    const auto served = [&] {
        serving = true;
        // The small window of a Wayland desktop has said it already.
        if (!ClipboardNeedsUserInput())
            tell(true, report.text);
        QuitWhenClipboardTaken();
#ifdef Q_OS_UNIX
        if (statusPipe >= 0) {
            ReleaseTheShell(status);
            return;
        }
#endif
        // Windows keeps a clipboard's text after its program ends.
        QCoreApplication::exit(status);
    };
    const auto refused = [&] {
        status = 1;
        const std::string message = Complaint("the desktop did not let the colour onto the clipboard");
        {
            StandardStreams streams;
            streams.Err() << message << std::flush;
        }
        tell(false, ReasonIn(message));
        QCoreApplication::exit(status);
    };
    QObject::connect(&command, &TPickCommand::Finished, &application, [&](const PickOutcome& outcome) {
        status = outcome.status;
        {
            StandardStreams streams;
            streams.Out() << outcome.output << std::flush;
            streams.Err() << outcome.message << std::flush;
        }
        // A colour was picked when its line was printed.
        if (!outcome.output.empty())
            report.colour = outcome.colour;
        if (!outcome.clipboard) {
            // Escape says nothing: the user knows.
            if (!outcome.message.empty())
                tell(false, ReasonIn(outcome.message));
            QCoreApplication::exit(status);
            return;
        }
        const QString text = QString::fromStdString(*outcome.clipboard);
        report.text = text;
        if (ClipboardNeedsUserInput()) {
            auto* notice = new TPickedNotice(outcome.colour, text);
            QObject::connect(notice, &TPickedNotice::Copied, &application, served);
            // Closed by the user: as an Escape in the picker, nothing copied.
            QObject::connect(
                notice, &TPickedNotice::Dismissed, &application, [] { QCoreApplication::exit(1); });
            notice->show();
            return;
        }
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
        // Qt asks the X server (or Windows) who owns the clipboard now.
        if (QGuiApplication::clipboard()->ownsClipboard())
            served();
        else
            refused();
    });
    command.Start();
    const int loopStatus = application.exec();
    return serving ? 0 : loopStatus;
}
