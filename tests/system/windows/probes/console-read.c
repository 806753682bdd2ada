/* Runs a program in a console of a given code page and prints, as UTF-8,
 * what the console then shows: the characters of its screen buffer, row by
 * row, trailing blanks dropped. Standard output and error of the program are
 * the console itself, as when a user types the command in cmd.
 *
 *   console-read.exe CODEPAGE PROGRAM [ARGUMENT...]
 *
 * The last line printed is "exit N", the program's exit status. */
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

static HANDLE output;

static void print_wide(const wchar_t* text, int length)
{
    char bytes[4 * 1024];
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, bytes, (int)sizeof bytes, NULL, NULL);
    DWORD written = 0;
    WriteFile(output, bytes, (DWORD)size, &written, NULL);
}

static void print_text(const char* text)
{
    DWORD written = 0;
    WriteFile(output, text, (DWORD)strlen(text), &written, NULL);
}

int wmain(int argc, wchar_t** argv)
{
    output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (argc < 3) {
        print_text("usage: console-read.exe CODEPAGE PROGRAM [ARGUMENT...]\n");
        return 1;
    }
    const UINT codepage = (UINT)_wtoi(argv[1]);

    /* A console of our own, whatever this program was started with. */
    FreeConsole();
    if (!AllocConsole()) {
        print_text("AllocConsole failed\n");
        return 1;
    }
    if (!SetConsoleOutputCP(codepage) || !SetConsoleCP(codepage)) {
        print_text("code page not available\n");
        return 1;
    }
    SECURITY_ATTRIBUTES inherit = { sizeof inherit, NULL, TRUE };
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
        &inherit, OPEN_EXISTING, 0, NULL);
    HANDLE keyboard = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
        &inherit, OPEN_EXISTING, 0, NULL);
    if (screen == INVALID_HANDLE_VALUE || keyboard == INVALID_HANDLE_VALUE) {
        print_text("no console handles\n");
        return 1;
    }

    /* The command line: every argument in double quotes (none holds one). */
    static wchar_t command[8192];
    command[0] = 0;
    for (int i = 2; i < argc; ++i) {
        wcscat(command, L"\"");
        wcscat(command, argv[i]);
        wcscat(command, i + 1 < argc ? L"\" " : L"\"");
    }
    STARTUPINFOW start;
    memset(&start, 0, sizeof start);
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = keyboard;
    start.hStdOutput = screen;
    start.hStdError = screen;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &start, &process)) {
        print_text("cannot start the program\n");
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);

    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(screen, &info)) {
        print_text("cannot read the console\n");
        return 1;
    }
    static wchar_t row[1024];
    const SHORT width = info.dwSize.X < 1024 ? info.dwSize.X : 1024;
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        COORD at = { 0, y };
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, row, (DWORD)width, at, &read);
        while (read > 0 && (row[read - 1] == L' ' || row[read - 1] == 0))
            --read;
        print_wide(row, (int)read);
        print_text("\n");
    }
    char line[32];
    snprintf(line, sizeof line, "exit %lu\n", (unsigned long)status);
    print_text(line);
    return 0;
}
