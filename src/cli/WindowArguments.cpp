/*
 * Turns the window program's arguments into a WindowRequest and answers the requests that need no
 * window. ReadWindowArguments walks the arguments once, collecting help, version and pick actions,
 * stepping over Qt's options and their values, and stops at the first usage error.
 * AnswerWithoutWindow then prints the help, the version or the error. The help's list of --pick
 * notations is built from the notation table each time it is printed and wrapped to the help's
 * columns.
 */
#include "WindowArguments.h"

#include "ArgumentText.h"
#include "ColourText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Program = "tinctavo";

constexpr std::string_view Synopsis = "Usage: tinctavo [QT-OPTION...]\n"
                                      "       tinctavo --pick[=NOTATION]\n"
                                      "       tinctavo --help | --version\n";

constexpr std::string_view HelpBeforeNotations
    = "\n"
      "Opens a window with a table of 162 named colour constants of a Windows\n"
      "Pascal-family class library, and converts colours between code text\n"
      "($F0CAA6), web colour text (#A6CAF0) and RGB text (166,202,240).\n"
      "\n"
      "Options:\n"
      "  --pick[=NOTATION]\n"
      "                  pick one colour from the screen without the main window,\n"
      "                  print it as tinctavo-convert --nearest prints it and put\n"
      "                  it on the clipboard as its code text, or in NOTATION:\n";

constexpr std::string_view HelpAfterNotations
    = "  --help          print this help and exit\n"
      "  --version       print the version and exit\n"
      "Qt's own options (-platform NAME, -style NAME, -reverse, ...) are passed to\n"
      "Qt.\n"
      "\n"
      "Exit status of --pick:\n"
      "  0  a colour was picked and put on the clipboard\n"
      "  1  the pick was cancelled, or nothing could be copied\n"
      "  2  usage error: an unknown option or notation, or an extra argument\n";

// The column an option's text starts at, and the widest line the help has.
constexpr std::size_t HelpIndent = 18;
constexpr std::size_t HelpWidth = 76;

// The words as lines of the option text column, each filled up to HelpWidth.
std::string FilledLines(const std::vector<std::string>& words)
{
    const std::string indent(HelpIndent, ' ');
    std::string lines;
    std::string line;
    for (const std::string& word : words) {
        // A word starts a new line when the current line, a space and the word would pass
        // HelpWidth: after the indent of 18, a 50-character line still takes a 7-character word
        // (18 + 50 + 1 + 7 = 76) but not an 8-character one. A word wider than the column still
        // gets a line of its own, past the width.
        if (!line.empty() && HelpIndent + line.size() + 1 + word.size() > HelpWidth) {
            lines += indent + line + '\n';
            line.clear();
        }
        // Only a word that follows another on the same line gets a space before it.
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty())
        lines += indent + line + '\n';
    return lines;
}

// The --pick entry's list of every notation it takes, in the notation
// table's order: "code, tcolor, ..., oklch or color (see ...".
std::string PickNotationLines()
{
    const std::span<const NotationInfo> all = AllNotations();
    std::vector<std::string> words;
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::string word(all[i].key);
        // Every key but the last two gets a comma, and "or" goes between the last two: keys a, b,
        // c give the words "a," "b" "or" "c". With a single key no "or" is added.
        if (i + 2 < all.size())
            word += ',';
        words.push_back(word);
        if (i + 2 == all.size())
            words.emplace_back("or");
    }
    // These fixed words close the entry's sentence and are wrapped together with the keys.
    for (const char* word :
        { "(see", "tinctavo-convert", "--help);", "--pick", "NOTATION", "is", "the", "same" })
        words.emplace_back(word);
    return FilledLines(words);
}

std::string HelpText()
{
    std::string help(HelpBeforeNotations);
    help += PickNotationLines();
    help += HelpAfterNotations;
    return help;
}

// Qt's own command-line options, read by QGuiApplication, QApplication and the
// X11 platform plugin, and whether each takes the argument after it. Qt takes
// each with one dash or two.
struct QtOption {
    std::string_view name;
    bool takesValue;
};

// Matched exactly, after one or two leading dashes are stripped; an option that takes a value
// makes the reader skip the argument after it.
constexpr std::array QtOptions = {
    QtOption { "display", true },
    QtOption { "dograb", false },
    QtOption { "geometry", true },
    QtOption { "icon", true },
    QtOption { "name", true },
    QtOption { "nograb", false },
    QtOption { "platform", true },
    QtOption { "platformpluginpath", true },
    QtOption { "platformtheme", true },
    QtOption { "plugin", true },
    QtOption { "qwindowgeometry", true },
    QtOption { "qwindowicon", true },
    QtOption { "qwindowtitle", true },
    QtOption { "reverse", false },
    QtOption { "session", true },
    QtOption { "style", true },
    QtOption { "stylesheet", true },
    QtOption { "sync", false },
    QtOption { "testability", false },
    QtOption { "title", true },
    QtOption { "visual", true },
    QtOption { "widgetcount", false },
};

// Qt's options written with their value after "=" in the same argument.
constexpr std::array QtOptionsWithEquals = {
    std::string_view("style="),
    std::string_view("stylesheet="),
    std::string_view("qmljsdebugger="),
};

// The Qt option `arg` names ("-platform", "--style"), or none.
std::optional<QtOption> QtOptionNamed(std::string_view arg)
{
    if (!arg.starts_with('-'))
        return std::nullopt;
    // The caller only passes arguments of at least two characters that are not "--", so something
    // is always left to compare.
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    for (const QtOption& option : QtOptions)
        if (arg == option.name)
            return option;
    // A prefix match: "-style=Fusion" matches "style=". The value is inside the same argument, so
    // nothing after it is skipped.
    for (std::string_view prefix : QtOptionsWithEquals)
        if (arg.starts_with(prefix))
            return QtOption { arg, false };
    return std::nullopt;
}

// A message about the argument at `position`: "argument 3: <message>".
std::string AboutArgument(std::size_t position, std::string_view message)
{
    return ArgumentPosition(position) + ": " + std::string(message);
}

std::string UnknownNotation(std::string_view key)
{
    return "unknown notation " + QuotedText(key) + " (" + NotationKeys() + ")";
}

WindowRequest UsageError(std::string message)
{
    WindowRequest request;
    request.action = WindowAction::UsageError;
    request.error = std::move(message);
    return request;
}

} // namespace

WindowRequest ReadWindowArguments(const std::vector<std::string>& args)
{
    std::vector<WindowAction> actions;
    PickRequest pick;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t position = i + 1;
        // Anything not starting with '-', a lone "-", and any argument at all after "--" is
        // refused, so "--" ends the options but admits nothing after it.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-')
            return UsageError(AboutArgument(position, "unexpected argument " + QuotedText(arg)));
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            actions.push_back(WindowAction::Help);
        } else if (arg == "--version") {
            actions.push_back(WindowAction::Version);
        } else if (arg == "--pick" || arg.starts_with("--pick=")) {
            // A second --pick, in either form, is an error of its own, reported at the second
            // one's position.
            if (pick.wanted)
                return UsageError(AboutArgument(position, "--pick goes once"));
            pick.wanted = true;
            actions.push_back(WindowAction::Pick);
            std::string key;
            // The "--pick=" form takes the text after its seven-character prefix, even when that
            // text is empty.
            if (arg != "--pick")
                key = arg.substr(7);
            else if (i + 1 < args.size() && !args[i + 1].starts_with('-'))
                key = args[++i];
            else
                continue;
            const std::optional<Notation> notation = NotationWithKey(key);
            if (!notation)
                return UsageError(AboutArgument(i + 1, UnknownNotation(key)));
            pick.notation = *notation;
        } else if (const std::optional<QtOption> option = QtOptionNamed(arg)) {
            if (!option->takesValue)
                continue;
            // A value-taking Qt option as the last argument is refused; otherwise its value is
            // skipped unread, even one that starts with '-'.
            if (i + 1 == args.size())
                return UsageError(AboutArgument(position, QuotedText(arg) + " needs a value"));
            ++i;
        } else {
            return UsageError(AboutArgument(position, "unknown option " + QuotedText(arg)));
        }
    }
    // Counts repeats too, so "--help --help" gets this error just as "--help --version" does.
    if (actions.size() > 1)
        return UsageError("--pick, --help and --version go alone");
    WindowRequest request;
    // With no action of ours the default OpenWindow stays. The pick is copied either way, and its
    // wanted flag is false unless --pick was given.
    if (!actions.empty())
        request.action = actions.front();
    request.pick = pick;
    return request;
}

int AnswerWithoutWindow(const WindowRequest& request, std::ostream& out, std::ostream& err)
{
    // OpenWindow and Pick write nothing here and return 0.
    switch (request.action) {
    case WindowAction::Help:
        out << Synopsis << HelpText() << std::flush;
        return 0;
    case WindowAction::Version:
        out << Program << ' ' << TINCTAVO_VERSION << '\n' << std::flush;
        return 0;
    case WindowAction::UsageError:
        // The message, the synopsis and a pointer to --help all go to err; exit status 2 matches
        // the help's list of --pick exit statuses.
        err << Program << ": " << request.error << '\n'
            << Synopsis << "Try '" << Program << " --help' for more.\n"
            << std::flush;
        return 2;
    case WindowAction::OpenWindow:
    case WindowAction::Pick:
        break;
    }
    return 0;
}
