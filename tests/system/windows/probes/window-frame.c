/* Prints how Windows sees the top-level window of a given title: its frame
 * style bits, the commands of its system menu and its client area size.
 *
 *   window-frame.exe TITLE
 *
 * Output, one item a line:
 *   style WS_CAPTION WS_SYSMENU ...
 *   menu SC_MOVE SC_CLOSE ...
 *   client 717x733
 *   at 283,115
 * Exit status 2 when no such window exists. */
#include <stdio.h>
#include <windows.h>

struct named {
    unsigned long long value;
    const char* name;
};

static const struct named styles[] = {
    { WS_CAPTION, "WS_CAPTION" },
    { WS_DLGFRAME, "WS_DLGFRAME" },
    { WS_BORDER, "WS_BORDER" },
    { WS_THICKFRAME, "WS_THICKFRAME" },
    { WS_SYSMENU, "WS_SYSMENU" },
    { WS_MINIMIZEBOX, "WS_MINIMIZEBOX" },
    { WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX" },
};

static const struct named commands[] = {
    { SC_RESTORE, "SC_RESTORE" },
    { SC_MOVE, "SC_MOVE" },
    { SC_SIZE, "SC_SIZE" },
    { SC_MINIMIZE, "SC_MINIMIZE" },
    { SC_MAXIMIZE, "SC_MAXIMIZE" },
    { SC_CLOSE, "SC_CLOSE" },
};

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: window-frame.exe TITLE\n");
        return 1;
    }
    HWND window = FindWindowW(NULL, argv[1]);
    if (window == NULL) {
        fprintf(stderr, "no top-level window with that title\n");
        return 2;
    }

    const unsigned long long style = (unsigned long long)GetWindowLongPtrW(window, GWL_STYLE);
    printf("style");
    for (size_t i = 0; i < sizeof styles / sizeof styles[0]; ++i)
        if ((style & styles[i].value) == styles[i].value)
            printf(" %s", styles[i].name);
    printf("\n");

    HMENU menu = GetSystemMenu(window, FALSE);
    printf("menu");
    const int count = menu != NULL ? GetMenuItemCount(menu) : -1;
    for (int i = 0; i < count; ++i) {
        const UINT id = GetMenuItemID(menu, i);
        for (size_t j = 0; j < sizeof commands / sizeof commands[0]; ++j)
            if (id == commands[j].value)
                printf(" %s", commands[j].name);
    }
    if (count < 0)
        printf(" (none)");
    printf("\n");

    RECT client;
    GetClientRect(window, &client);
    printf("client %ldx%ld\n", client.right - client.left, client.bottom - client.top);
    RECT frame;
    GetWindowRect(window, &frame);
    printf("at %ld,%ld\n", frame.left, frame.top);
    return 0;
}
