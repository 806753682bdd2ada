#include "TinctavoIcon.h"
#include "Unit1.h"
#include "platform/Application.h"
#include "platform/StringGridAccessible.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.SetIcon(TinctavoIcon());
    InstallStringGridAccessibility();
    TForm1 form;
    Form1 = &form;
    return application.Run(form);
}
