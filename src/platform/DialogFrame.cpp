#include "DialogFrame.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

Qt::WindowFlags DialogFrameFlags()
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
#ifdef Q_OS_WIN
    // A thin dialog border in place of the sizing one (WS_DLGFRAME, no
    // WS_THICKFRAME); Qt keeps it whenever it recomputes the window's style.
    flags |= Qt::MSWindowsFixedSizeDialogHint;
#endif
    return flags;
}

void TrimDialogSystemMenu([[maybe_unused]] QWidget& window)
{
#ifdef Q_OS_WIN
    const auto handle = reinterpret_cast<HWND>(window.winId());
    HMENU menu = GetSystemMenu(handle, FALSE);
    if (menu == nullptr)
        return;
    // Absent commands are simply not found; deleting twice is harmless.
    for (UINT command : { SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE })
        DeleteMenu(menu, command, MF_BYCOMMAND);
#endif
}
