/*
 * Starts the program by reading the command line first, so that a pick or any other request
 * answered without a window returns before the application object exists. Only an OpenWindow
 * request builds the application, installs the accessibility hooks, creates the main window and
 * runs its loop.
 */
#include "TinctavoIcon.h"
#include "Unit1.h"
#include "cli/PickCommand.h"
#include "cli/ProgramArguments.h"
#include "cli/StandardStreams.h"
#include "cli/WindowArguments.h"
#include "platform/AccessibleEventFilter.h"
#include "platform/Application.h"
#include "platform/LineEditAccessible.h"
#include "platform/StringGridAccessible.h"

int main(int argc, char* argv[])
{
    const WindowRequest request = ReadWindowArguments(ProgramArguments(argc, argv));
    if (request.action == WindowAction::Pick)
        return RunPickCommand(argc, argv, request.pick);
    if (request.action != WindowAction::OpenWindow) {
        StandardStreams streams;
        return AnswerWithoutWindow(request, streams.Out(), streams.Err());
    }
    TApplication application(argc, argv);
    application.SetIcon(TinctavoIcon());
    InstallStringGridAccessibility();
    InstallLineEditAccessibility();
    InstallAccessibleEventFilter();
    TForm1 form;
    // Form1 points at a local object, so it is valid only while Run has not returned.
    Form1 = &form;
    return application.Run(form);
}
