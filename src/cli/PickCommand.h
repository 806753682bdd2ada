#pragma once

#include "WindowArguments.h"
#include "colour/legacy/TColor.h"
#include "colour/notations/Notations.h"

#include <QObject>

#include <optional>
#include <string>

class TColourTable;
class TScreenPicker;

// What a finished pick hands back to the shell.
struct PickOutcome {
    int status = 1; // 0 picked, 1 cancelled or failed
    TColor colour = 0; // the colour picked, if any
    std::string output; // the line for standard output, with its line end
    std::string message; // the line for standard error, with its line end
    // The text for the clipboard; nothing when the pick gave none.
    std::optional<std::string> clipboard;
};

// The outcome of a picked colour in a notation: a name notation with no
// constant or CSS colour of exactly that colour prints the line but fails.
PickOutcome PickedOutcome(TColor colour, Notation notation, const TColourTable& table);

// Runs one pick and tells how it ended.
class TPickCommand : public QObject {
    Q_OBJECT

public:
    TPickCommand(Notation notation, const TColourTable& table, QObject* parent = nullptr);

    void Start();
    // The picker, for a look at its overlays while it runs.
    const TScreenPicker& Picker() const { return *picker_; }

signals:
    void Finished(const PickOutcome& outcome);

private:
    Notation notation_;
    const TColourTable& table_;
    TScreenPicker* picker_;
};

// The whole `tinctavo --pick` process, run instead of the window: returns
// the exit status. On a POSIX system the pick runs in a child process that
// stays behind the shell, holding the clipboard until another program takes
// it, as xclip does; the program itself returns as soon as the text is there.
int RunPickCommand(int& argc, char** argv, const PickRequest& request);
