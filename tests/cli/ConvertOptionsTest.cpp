/*
 * Checks the converter's option handling through RunWith and RunConvert: the usage text on
 * standard error when nothing or a bad combination is given, the help and version texts, --list,
 * the -- terminator and an output stream that fails. Synopsis and TryHelp are the exact texts that
 * every usage error ends with, so a change to the program's usage text must be made here too. The
 * parameterised ConvertUsage suite pairs an argument list with the one message that must come
 * before the synopsis.
 */
#include "ConvertRun.h"

#include <gtest/gtest.h>

namespace {

// --help must start with this same text, so the help and the usage error cannot drift apart.
const std::string Synopsis = "Usage: tinctavo-convert TEXT...\n"
                             "       tinctavo-convert --nearest TEXT...\n"
                             "       tinctavo-convert --format NOTATION TEXT...\n"
                             "       tinctavo-convert --palette FILE [--format NOTATION | --nearest]\n"
                             "       tinctavo-convert --list\n"
                             "       tinctavo-convert --export FORMAT [FILE]\n"
                             "       tinctavo-convert --palette FILE --export FORMAT [OUT]\n"
                             "       tinctavo-convert --help | --version\n";
const std::string TryHelp = "Try 'tinctavo-convert --help' for more.\n";

TEST(ConvertOptions, NoArgumentsAtAllPrintsTheUsageOnStandardError)
{
    const ConvertRun run = RunWith({});
    EXPECT_EQ(run.status, ConvertUsageError);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, Synopsis + TryHelp);
}

TEST(ConvertOptions, HelpShowsEveryFormWithAnExampleEveryOptionAndEveryExitStatus)
{
    const ConvertRun run = RunWith({ "--help" });
    EXPECT_EQ(run.status, ConvertSuccess);
    EXPECT_EQ(run.err, "");
    // The help is compared from its start only; after the synopsis, just the fragments below must
    // appear somewhere, so the wording around them may change.
    EXPECT_TRUE(run.out.starts_with(Synopsis)) << run.out;
    for (const char* shown :
        { "clSkyBlue", "$F0CAA6", "$ff", "$00F0CAA6", "#A6CAF0", "166,202,240", "--list",
            "--export FORMAT [FILE]", "--nearest TEXT...", "--palette FILE", "--help", "--version", "  --  ",
            "txt", "csv", "gpl", "css", "pas", "Exit status", "  0  success", "  1  a TEXT could not be read",
            "  2  usage error", "$F0CAA6<TAB>#A6CAF0<TAB>166,202,240<TAB>clSkyBlue" })
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown;
}

// The quoting the help shows must work in the shells of the system: cmd
// passes single quotes on as part of the text, PowerShell expands "$..." in
// double quotes and reads a bare "#" as a comment.
TEST(ConvertOptions, HelpShowsQuotingThatWorksInTheSystemsShells)
{
    // The expected quoting is chosen when the test is compiled, not by the shell that runs it. On
    // Windows the help names both cmd and PowerShell; elsewhere it must not mention cmd at all.
    const std::string out = RunWith({ "--help" }).out;
#ifdef _WIN32
    for (const char* shown :
        { "In cmd", "\"$F0CAA6\" \"#A6CAF0\"", "In PowerShell", "single quotes: '$F0CAA6' '#A6CAF0'" })
        EXPECT_NE(out.find(shown), std::string::npos) << shown;
#else
    EXPECT_NE(out.find("In a shell, quote the\ntexts starting with \"$\" or \"#\": '$F0CAA6' '#A6CAF0'."),
        std::string::npos);
    EXPECT_EQ(out.find("cmd"), std::string::npos);
#endif
}

TEST(ConvertOptions, VersionNamesTheProgramAndTheProjectVersion)
{
    const ConvertRun run = RunWith({ "--version" });
    EXPECT_EQ(run.status, ConvertSuccess);
    EXPECT_EQ(run.out, "tinctavo-convert " TINCTAVO_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

TEST(ConvertOptions, ListPrintsEveryEntryTextInTableOrder)
{
    const ConvertRun run = RunWith({ "--list" });
    EXPECT_EQ(run.status, ConvertSuccess);
    // The expected text is built from TableEntries, one entry per line, so this part follows the
    // table. The fixed prefix and the count of 162 lines pin down its start and its size on their
    // own.
    const TStringList entries = TableEntries();
    std::string expected;
    for (int i = 0; i < entries.Count(); ++i)
        expected += entries[i] + "\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_TRUE(run.out.starts_with("clBlack=$000000\nclMaroon=$000080\n"));
    EXPECT_EQ(LinesOf(run.out).size(), 162u);
}

TEST(ConvertOptions, DoubleDashEndsOptionsSoATextMayStartWithAMinus)
{
    // -1 modulo 256 is 255.
    const ConvertRun run = RunWith({ "--", "-1,0,0", "--list" });
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(LinesOf(run.out), std::vector<std::string> { "$0000FF\t#FF0000\t255,0,0\tclRed clWebRed" });
    EXPECT_TRUE(run.err.starts_with("tinctavo-convert: argument 3: '--list' is not a colour name"))
        << run.err;
}

struct UsageCase {
    std::vector<std::string> args;
    std::string message;
};

// Lets gtest print a failing case as its quoted arguments instead of as raw struct bytes.
void PrintTo(const UsageCase& c, std::ostream* os)
{
    for (const std::string& arg : c.args)
        *os << '"' << arg << "\" ";
}

class ConvertUsage : public testing::TestWithParam<UsageCase> { };

TEST_P(ConvertUsage, NamesTheProblemShowsTheUsageAndDoesNothing)
{
    const ConvertRun run = RunWith(GetParam().args);
    EXPECT_EQ(run.status, ConvertUsageError);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tinctavo-convert: " + GetParam().message + "\n" + Synopsis + TryHelp);
}

// Argument numbers count from 1. Messages about a missing FILE, or about two mode options
// together, carry no number. Export format names are matched case by case, so TXT is refused.
INSTANTIATE_TEST_SUITE_P(Errors, ConvertUsage,
    testing::Values(UsageCase { { "--bogus" }, "argument 1: unknown option '--bogus'" },
        UsageCase { { "clRed", "-x" }, "argument 2: unknown option '-x'" },
        UsageCase { { "-1,0,0" }, "argument 1: unknown option '-1,0,0'" },
        UsageCase { { "--" }, "no TEXT to convert" },
        UsageCase { { "--export" }, "argument 1: --export needs a FORMAT" },
        UsageCase {
            { "--export", "xml" }, "argument 2: unknown export format 'xml' (txt, csv, gpl, css or pas)" },
        UsageCase {
            { "--export", "TXT" }, "argument 2: unknown export format 'TXT' (txt, csv, gpl, css or pas)" },
        UsageCase { { "--export", "csv", "a.csv", "b.csv" },
            "argument 4: --export writes one FILE, not 'b.csv' too" },
        UsageCase { { "--list", "clRed" }, "argument 2: unexpected argument 'clRed'" },
        UsageCase { { "--palette" }, "--palette needs a FILE" },
        UsageCase {
            { "--palette", "a.gpl", "b.gpl" }, "argument 3: --palette reads one FILE, not 'b.gpl' too" },
        UsageCase { { "--palette", "a.gpl", "--list" },
            "--nearest, --format, --palette, --list, --export, --help and --version go alone" },
        UsageCase { { "--version", "--help" },
            "--nearest, --format, --palette, --list, --export, --help and --version go alone" },
        UsageCase { { "--list", "--export", "txt" },
            "--nearest, --format, --palette, --list, --export, --help and --version go alone" },
        UsageCase { { "--bom", "clRed" }, "argument 1: --bom and --no-bom go with --export csv only" },
        UsageCase {
            { "--export", "txt", "--no-bom" }, "argument 3: --bom and --no-bom go with --export csv only" },
        UsageCase { { "--palette", "a.gpl", "--export", "pas", "--bom" },
            "argument 5: --bom and --no-bom go with --export csv only" },
        UsageCase { { "--list", "--bom" }, "argument 2: --bom and --no-bom go with --export csv only" }));

TEST(ConvertOptions, AnOutputThatCannotBeWrittenFailsTheRun)
{
    // With badbit set every write to out fails, so even --list, which otherwise succeeds, returns
    // ConvertFailure and reports it on err.
    std::ostringstream out;
    std::ostringstream err;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(RunConvert(std::vector<std::string> { "--list" }, out, err), ConvertFailure);
    EXPECT_EQ(err.str(), "tinctavo-convert: cannot write to standard output\n");
}

} // namespace
