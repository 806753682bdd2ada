#include "TinctavoIcon.h"
#include "Unit1.h"
#include "cli/PickCommand.h"
#include "cli/ProgramArguments.h"
#include "platform/Application.h"
#include "platform/LineEditAccessible.h"
#include "platform/StringGridAccessible.h"

int main(int argc, char* argv[])
{
    const PickRequest pick = ReadPickRequest(ProgramArguments(argc, argv));
    if (pick.wanted || !pick.error.empty())
        return RunPickCommand(argc, argv, pick);
    TApplication application(argc, argv);
    application.SetIcon(TinctavoIcon());
    InstallStringGridAccessibility();
    InstallLineEditAccessibility();
    TForm1 form;
    Form1 = &form;
    return application.Run(form);
}
