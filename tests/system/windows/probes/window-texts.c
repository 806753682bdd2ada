/* Prints the texts a person sees in the visible top-level windows: each
 * window's title, then the text of each of its visible controls (buttons,
 * labels, the page's heading), in UTF-8, one a line:
 *   window Tinctavo 1.0.0 安装
 *   text 下一步(&N) >
 * The texts are asked for with WM_GETTEXT, which Windows carries across
 * processes, so the controls answer as they do for a screen reader.
 *
 *   window-texts.exe
 *
 * Exit status 2 when no visible window has a title. */
#include <stdio.h>
#include <windows.h>

static void print_utf8(const char* label, HWND window)
{
    wchar_t text[1024];
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, sizeof text / sizeof text[0], (LPARAM)text, SMTO_ABORTIFHUNG,
            5000, &length)
        || length == 0)
        return;
    char utf8[4096];
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, (int)length, utf8, sizeof utf8, NULL, NULL);
    if (bytes > 0)
        printf("%s %.*s\n", label, bytes, utf8);
}

static BOOL CALLBACK print_control(HWND control, LPARAM unused)
{
    (void)unused;
    if (IsWindowVisible(control))
        print_utf8("text", control);
    return TRUE;
}

static BOOL CALLBACK print_window(HWND window, LPARAM found)
{
    if (!IsWindowVisible(window) || GetWindowTextLengthW(window) == 0)
        return TRUE;
    print_utf8("window", window);
    *(int*)found = 1;
    EnumChildWindows(window, print_control, 0);
    return TRUE;
}

int wmain(void)
{
    int found = 0;
    EnumWindows(print_window, (LPARAM)&found);
    fflush(stdout);
    return found ? 0 : 2;
}
