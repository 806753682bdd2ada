#pragma once

#include "colour/notations/Notations.h"

#include <iosfwd>
#include <string>
#include <vector>

// `tinctavo --pick[=NOTATION]`: one pick from the screen without the main
// window, for a keyboard shortcut.
struct PickRequest {
    bool wanted = false; // --pick was given
    Notation notation = Notation::CodeText;
    std::string error; // a usage error, to print before exiting with 2
};

// What the window program's command line asks for.
enum class WindowAction {
    OpenWindow, // no option of ours: the main window
    Pick, // --pick[=NOTATION]
    Help, // --help: print the help and exit
    Version, // --version: print the version and exit
    UsageError, // print `error` and the usage, and exit with 2
};

struct WindowRequest {
    WindowAction action = WindowAction::OpenWindow;
    PickRequest pick; // what --pick copies, when the action is Pick
    std::string error;
};

// Reads the window program's arguments (those after the program's name).
// Qt's own options (-platform xcb, -style Fusion, -reverse, ...) stand beside
// ours and are left to Qt; an unknown option or any other argument is a usage
// error. `--pick NOTATION` is read as --pick=NOTATION.
WindowRequest ReadWindowArguments(const std::vector<std::string>& args);

// Answers a request that needs no window (help, version or a usage error) on
// `out` or `err`; returns the exit status: 0, or 2 for a usage error.
int AnswerWithoutWindow(const WindowRequest& request, std::ostream& out, std::ostream& err);
