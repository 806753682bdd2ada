/*
 * Checks how the window program's command line becomes a request and what is printed when that
 * request needs no window. ReadWindowArguments turns the argument list into a WindowRequest
 * carrying an action, an error text and a pick part that says whether --pick was given and with
 * which notation. AnswerWithoutWindow takes that request, writes help, the version or an error
 * with the usage to the two streams it is given, and returns the exit status. Qt's own options
 * pass through, while unknown options, stray arguments and any pair of --pick, --help and
 * --version are refused with the argument's position counted from 1.
 */
#include "cli/WindowArguments.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// One command line, the action expected, the notation a Pick must carry, and the exact error text.
struct ArgumentsCase {
    std::vector<std::string> args;
    WindowAction action;
    Notation notation; // what --pick copies
    std::string error; // empty when none
};

// Quoting each argument names the case in failure output, so blanks and control bytes show.
void PrintTo(const ArgumentsCase& c, std::ostream* out)
{
    for (const std::string& arg : c.args)
        *out << testing::PrintToString(arg) << ' ';
}

class ReadWindowArgumentsTest : public testing::TestWithParam<ArgumentsCase> { };

TEST_P(ReadWindowArgumentsTest, TellsWhatTheCommandLineAsksFor)
{
    const ArgumentsCase& c = GetParam();
    const WindowRequest request = ReadWindowArguments(c.args);
    EXPECT_EQ(request.action, c.action);
    EXPECT_EQ(request.error, c.error);
    // pick.wanted must be true exactly when the action is Pick; a refused --pick leaves it false.
    EXPECT_EQ(request.pick.wanted, c.action == WindowAction::Pick);
    if (c.action == WindowAction::Pick) {
        EXPECT_EQ(request.pick.notation, c.notation);
        EXPECT_EQ(request.pick.error, "");
    }
}

// The notation keys as the refusal lists them, appended after the quoted unknown notation.
const std::string keys = "(code, tcolor, tcolor-cast, decimal, colorref, rgb-macro, web, hex, css-rgb, rgb, "
                         "name, css-name, hsl, hwb, lab, lch, oklab, oklch, color)";

// Short names keep each case on one line.
constexpr WindowAction Open = WindowAction::OpenWindow;
constexpr WindowAction Pick = WindowAction::Pick;
constexpr WindowAction Help = WindowAction::Help;
constexpr WindowAction Version = WindowAction::Version;
constexpr WindowAction Refused = WindowAction::UsageError;
constexpr Notation Code = Notation::CodeText;

// "--" ends the options, so what follows is an unexpected argument; a word after --pick is taken
// as its notation unless it starts with a dash, so "--pick -platform xcb" picks CodeText; notation
// names match ignoring case; the byte 0x01 is quoted as the four characters \x01.
INSTANTIATE_TEST_SUITE_P(Arguments, ReadWindowArgumentsTest,
    testing::Values(ArgumentsCase { {}, Open, Code, "" },
        // Qt's own options, with one dash or two, and the values they take.
        ArgumentsCase {
            { "-platform", "xcb", "-reverse", "--style", "Fusion", "-style=Fusion" }, Open, Code, "" },
        ArgumentsCase { { "-display", ":1", "-qwindowgeometry", "640x480", "-widgetcount" }, Open, Code, "" },
        ArgumentsCase { { "-platform" }, Refused, Code, "argument 1: '-platform' needs a value" },
        ArgumentsCase { { "--help" }, Help, Code, "" },
        ArgumentsCase { { "-platform", "offscreen", "--version" }, Version, Code, "" },
        ArgumentsCase { { "--bogus" }, Refused, Code, "argument 1: unknown option '--bogus'" },
        ArgumentsCase { { "-x" }, Refused, Code, "argument 1: unknown option '-x'" },
        ArgumentsCase { { "--picker" }, Refused, Code, "argument 1: unknown option '--picker'" },
        ArgumentsCase { { "colours.txt" }, Refused, Code, "argument 1: unexpected argument 'colours.txt'" },
        ArgumentsCase { { "-" }, Refused, Code, "argument 1: unexpected argument '-'" },
        ArgumentsCase { { "--", "--help" }, Refused, Code, "argument 2: unexpected argument '--help'" },
        ArgumentsCase { { "--help", "stray" }, Refused, Code, "argument 2: unexpected argument 'stray'" },
        ArgumentsCase { { "--help", "--version" }, Refused, Code, "--pick, --help and --version go alone" },
        ArgumentsCase { { "--pick", "--help" }, Refused, Code, "--pick, --help and --version go alone" },
        ArgumentsCase { { "--pick" }, Pick, Code, "" },
        ArgumentsCase { { "--pick=web" }, Pick, Notation::WebColour, "" },
        // A space in place of "=" names the notation all the same.
        ArgumentsCase { { "--pick", "web" }, Pick, Notation::WebColour, "" },
        ArgumentsCase {
            { "--pick", "nowhere" }, Refused, Code, "argument 2: unknown notation 'nowhere' " + keys },
        ArgumentsCase { { "--pick", "web", "hex" }, Refused, Code, "argument 3: unexpected argument 'hex'" },
        ArgumentsCase { { "--pick", "-platform", "xcb" }, Pick, Code, "" },
        ArgumentsCase { { "--pick=RGB-Macro" }, Pick, Notation::RGBMacro, "" },
        ArgumentsCase { { "-platform", "xcb", "--pick=tcolor-cast" }, Pick, Notation::TColorCast, "" },
        ArgumentsCase { { "--pick=" }, Refused, Code, "argument 1: unknown notation '' " + keys },
        ArgumentsCase {
            { "--pick=#web\x01" }, Refused, Code, "argument 1: unknown notation '#web\\x01' " + keys },
        ArgumentsCase { { "--pick", "--pick=web" }, Refused, Code, "argument 2: --pick goes once" }));

// One command line with its exit status, the start of standard output (empty meaning nothing at
// all is written) and the whole of standard error.
struct AnswerCase {
    std::vector<std::string> args;
    int status;
    std::string outStart; // the start of standard output
    std::string err;
};

void PrintTo(const AnswerCase& c, std::ostream* out)
{
    for (const std::string& arg : c.args)
        *out << testing::PrintToString(arg) << ' ';
}

class AnswerWithoutWindowTest : public testing::TestWithParam<AnswerCase> { };

TEST_P(AnswerWithoutWindowTest, PrintsAndGivesTheStatus)
{
    const AnswerCase& c = GetParam();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(AnswerWithoutWindow(ReadWindowArguments(c.args), out, err), c.status);
    EXPECT_TRUE(out.str().starts_with(c.outStart)) << out.str();
    // starts_with passes any output when outStart is empty, so this also demands output be empty
    // exactly when none is expected.
    EXPECT_EQ(c.outStart.empty(), out.str().empty()) << out.str();
    EXPECT_EQ(err.str(), c.err);
}

// Written at the head of the help and again after the message of every refusal.
const std::string usage = "Usage: tinctavo [QT-OPTION...]\n"
                          "       tinctavo --pick[=NOTATION]\n"
                          "       tinctavo --help | --version\n";

// Help and version exit 0 with nothing on standard error; a refusal exits 2, prefixes its message
// with "tinctavo: " and adds the usage and a hint.
INSTANTIATE_TEST_SUITE_P(Answers, AnswerWithoutWindowTest,
    testing::Values(AnswerCase { { "--help" }, 0, usage + "\nOpens a window", "" },
        AnswerCase { { "--version" }, 0, std::string("tinctavo ") + TINCTAVO_VERSION + "\n", "" },
        AnswerCase { { "--bogus" }, 2, "",
            "tinctavo: argument 1: unknown option '--bogus'\n" + usage
                + "Try 'tinctavo --help' for more.\n" },
        AnswerCase { { "--pick", "weird" }, 2, "",
            "tinctavo: argument 2: unknown notation 'weird' " + keys + "\n" + usage
                + "Try 'tinctavo --help' for more.\n" }));

// The help's --pick entry names every notation --pick takes, in the order
// the converter's lists use, and stays within a terminal's width.
TEST(WindowHelpTest, ListsEveryNotationPickTakes)
{
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(AnswerWithoutWindow(ReadWindowArguments({ "--help" }), out, err), 0);
    const std::string help = out.str();
    // The notation list lies between these two marks; 10 is the length of "NOTATION:\n", skipped
    // so the list starts after the heading.
    const std::size_t from = help.find("NOTATION:\n");
    const std::size_t to = help.find(" (see tinctavo-convert");
    ASSERT_NE(from, std::string::npos) << help;
    ASSERT_NE(to, std::string::npos) << help;
    std::istringstream listed(help.substr(from + 10, to - from - 10));
    std::string list;
    // Rejoining the words with single spaces drops the wrapping and indentation, so only the words
    // and their order are compared.
    for (std::string word; listed >> word;)
        list += (list.empty() ? "" : " ") + word;
    EXPECT_EQ(list,
        "code, tcolor, tcolor-cast, decimal, colorref, rgb-macro, web, hex, css-rgb, rgb, name, css-name, "
        "hsl, hwb, lab, lch, oklab, oklch or color");
    std::istringstream lines(help);
    // Every line of the help, not only the list, must fit in 79 characters.
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79U) << line;
}

} // namespace
