/*
 * Tests the converter reading colour texts from standard input, where "-" stands among its
 * arguments, and from palette files given with --palette. The parameterised suite feeds a whole
 * input string through RunWithInput and compares the answered lines, the status and the error
 * lines, each of which gets the program-name prefix. Two stream buffers then stand in for an
 * interactive pipe: each time the converter asks for more input, they record what it had flushed,
 * which proves every answer is written before the next line is read. The palette tests use the
 * PaletteFiles fixture to write files, then check rows prefixed with each colour's name,
 * --nearest, and translucent colours laid over --over.
 */
#include "ConvertRun.h"

#include "cli/InputLines.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <streambuf>
#include <string>
#include <vector>

namespace {

// A row without --format has the TColor code, web text, RGB text and the table names joined by
// tabs. A colour with several names lists them space-separated, as Grey and Red do.
const std::string SkyBlue = "$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue";
const std::string Grey = "$808080\t#808080\t128,128,128\tclGray clDkGray clWebGray";
const std::string Red = "$0000FF\t#FF0000\t255,0,0\tclRed clWebRed";
// The tail of the message for a line that matches no form; each case puts the quoted line before
// it.
const std::string NotAnyForm
    = " is not a colour name, code text ($BBGGRR), web colour text (#RRGGBB) or RGB text (r,g,b)";

// name becomes the test name through the lambda below. err lines leave out the "tinctavo-convert:
// " prefix, which the test adds.
struct InputCase {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

void PrintTo(const InputCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConvertStandardInput : public testing::TestWithParam<InputCase> { };

TEST_P(ConvertStandardInput, AnswersEachLineInOrderAndNamesTheLinesItCannotRead)
{
    const ConvertRun run = RunWithInput(GetParam().args, GetParam().input);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_EQ(LinesOf(run.out), GetParam().out);
    std::vector<std::string> errors;
    for (const std::string& line : GetParam().err)
        errors.push_back("tinctavo-convert: " + line);
    EXPECT_EQ(LinesOf(run.err), errors);
}

INSTANTIATE_TEST_SUITE_P(Batches, ConvertStandardInput,
    testing::Values(
        InputCase { "EveryNotation", { "-" }, "clSkyBlue\n#808080\n$0000FF\nhsl(0 100% 50%)\n166,202,240\n",
            ConvertSuccess, { SkyBlue, Grey, Red, Red, SkyBlue }, {} },
        // The last line needs no line end; CR LF line ends and what pages
        // wrap a text in are dropped as from an argument.
        InputCase { "LineEnds", { "-" }, "clSkyBlue\r\n\u00A0#808080\u200E\r\n$0000FF", ConvertSuccess,
            { SkyBlue, Grey, Red }, {} },
        InputCase { "BadLinesNamedByNumber", { "-" }, "clSkyBlue\n12x\n#808080\n\n$FFFFFFFF\n",
            ConvertFailure, { SkyBlue, Grey },
            { "standard input: line 2: '12x'" + NotAnyForm, "standard input: line 4: ''" + NotAnyForm,
                "standard input: line 5: '$FFFFFFFF' is a system colour, which has no fixed value outside a "
                "desktop" } },
        // Arguments before and after it keep their places.
        InputCase { "AmongArguments", { "clRed", "-", "clSkyBlue" }, "#808080\nnope\n", ConvertFailure,
            { Red, Grey, SkyBlue }, { "standard input: line 2: 'nope'" + NotAnyForm } },
        InputCase { "Format", { "--format", "hex", "-" }, "clSkyBlue\nrgb(255 0 0)\n", ConvertSuccess,
            { "A6CAF0", "FF0000" }, {} },
        InputCase { "FormatWithoutName", { "--format", "name", "-" }, "clSkyBlue\n#123456\n", ConvertFailure,
            { "clSkyBlue" },
            { "standard input: line 2: #123456 has no constant name: no table entry has exactly this "
              "colour" } },
        InputCase { "Nearest", { "--nearest", "-" }, "#7F7F7F\n", ConvertSuccess,
            { "$7F7F7F\t#7F7F7F\t127,127,127\tclGray\t0.38" }, {} },
        InputCase { "Over", { "--over", "white", "-" }, "#A6CAF0CC\n", ConvertSuccess,
            { "$F3D5B8\t#B8D5F3\t184,213,243\t-" }, {} },
        InputCase { "MappedNoted", { "--format", "web", "-" }, "clRed\ncolor(display-p3 0 1 0)\n",
            ConvertSuccess, { "#FF0000", "#00FB29" },
            { "standard input: line 2: 'color(display-p3 0 1 0)' lies outside sRGB: mapped into it (chroma "
              "lowered in OKLCH), moved by deltaE-OK 0.086" } },
        InputCase { "Empty", { "-" }, "", ConvertSuccess, {}, {} },
        // A line no colour text is as long as is not held whole, and the
        // lines after it are still read.
        InputCase { "OverlongLine", { "-" }, std::string(200000, 'a') + "\nclSkyBlue\n", ConvertFailure,
            { SkyBlue },
            { "standard input: line 1: longer than 65536 bytes, which no colour text is; not read" } }),
    [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

TEST(ConvertStandardInput, IsReadOnce)
{
    // Both "-" are refused before anything is converted, so even clRed goes unanswered and the
    // standard output stays empty.
    const ConvertRun run = RunWithInput({ "-", "clRed", "-" }, "clSkyBlue\n");
    EXPECT_EQ(run.status, ConvertUsageError);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("tinctavo-convert: standard input is read once: \"-\" goes once\n"))
        << run.err;
}

// Standard input as a pipe from a program that sends its next line only
// once it has the answer to the last one: each underflow is a wait, and by
// then the answers so far must have been let go of.
class OneLineAtATime : public std::streambuf {
public:
    // lines is handed out one string per underflow; answers is the text that the output buffer has
    // flushed so far.
    OneLineAtATime(std::vector<std::string> lines, std::ostringstream& answers)
        : lines_(std::move(lines))
        , answers_(answers)
    {
    }

    // One entry per underflow call: the answers that had been flushed when the converter next had
    // to wait.
    std::vector<std::string> seenBeforeWaiting;

protected:
    // This is called each time the get area runs dry. It records the flushed answers first, then
    // either reports end of input or exposes the next line.
    int_type underflow() override
    {
        seenBeforeWaiting.push_back(answers_.str());
        if (next_ == lines_.size())
            return traits_type::eof();
        // current_ keeps the exposed characters alive until the next call. front() needs each line
        // to be non-empty; every line here ends in "\n".
        current_ = lines_[next_++];
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_.front());
    }

private:
    std::vector<std::string> lines_;
    std::ostringstream& answers_;
    std::string current_;
    std::size_t next_ = 0;
};

// The answers reach `answers` only when the stream is flushed, as a pipe's
// buffer does.
class FlushedOnly : public std::stringbuf {
public:
    explicit FlushedOnly(std::ostringstream& answers)
        : answers_(answers)
    {
    }

protected:
    // Moves everything written since the last flush into answers and empties this buffer, so
    // anything unflushed never shows up in answers.
    int sync() override
    {
        answers_ << str();
        str("");
        return 0;
    }

private:
    std::ostringstream& answers_;
};

TEST(ConvertStandardInput, AnswersEachLineBeforeWaitingForTheNext)
{
    std::ostringstream answers;
    OneLineAtATime input({ "clSkyBlue\n", "#808080\n", "clRed\n" }, answers);
    FlushedOnly outBuffer(answers);
    std::istream in(&input);
    std::ostream out(&outBuffer);
    std::ostringstream err;
    const std::vector<std::string> args { "-" };
    // RunConvert is called on the custom streams directly, so the reads and flushes happen through
    // the two buffers above.
    EXPECT_EQ(RunConvert(args, in, out, err), ConvertSuccess) << err.str();
    // Three lines take three reads, and a fourth read finds the end of input. Entry k holds the
    // first k rows, so entry 0 is empty.
    ASSERT_EQ(input.seenBeforeWaiting.size(), 4u);
    EXPECT_EQ(input.seenBeforeWaiting[0], "");
    EXPECT_EQ(input.seenBeforeWaiting[1], SkyBlue + "\n");
    EXPECT_EQ(input.seenBeforeWaiting[2], SkyBlue + "\n" + Grey + "\n");
    EXPECT_EQ(input.seenBeforeWaiting[3], SkyBlue + "\n" + Grey + "\n" + Red + "\n");
}

class ConvertPaletteBatch : public PaletteFiles { };

TEST_F(ConvertPaletteBatch, FormatWritesEachColourInTheNotationAfterItsName)
{
    const std::string gpl = Palette(QStringLiteral("sky.gpl"),
        "GIMP Palette\nName: Sky\n#\n166 202 240\tSky blue\n255 140 0\n18 52 86\tDeep\n");
    // With --palette, each row is the colour's name, a tab, and the colour in the notation.
    const ConvertRun rgb = RunWith({ "--palette", gpl, "--format", "css-rgb" });
    EXPECT_EQ(rgb.status, ConvertSuccess) << rgb.err;
    EXPECT_EQ(rgb.out, "Sky blue\trgb(166 202 240)\n-\trgb(255 140 0)\nDeep\trgb(18 52 86)\n");

    // A colour the notation has no text for is named by its line; the
    // others are still written, and the run fails.
    const ConvertRun names = RunWith({ "--format=name", "--palette", gpl });
    // The order of the options does not matter: "--format=name" before --palette works as well.
    EXPECT_EQ(names.status, ConvertFailure);
    EXPECT_EQ(names.out, "Sky blue\tclSkyBlue\n-\tclWebDarkOrange\n");
    EXPECT_EQ(names.err,
        "tinctavo-convert: " + gpl
            + ": line 6: #123456 has no constant name: no table entry has exactly "
              "this colour\n");
}

TEST_F(ConvertPaletteBatch, NearestPrintsWhatThePaletteAlonePrints)
{
    const std::string list = Palette(QStringLiteral("list.txt"), "#7F7F7F\nclSkyBlue\n");
    // A palette row already ends with the nearest name and its distance, so --nearest adds nothing
    // to it.
    const ConvertRun alone = RunWith({ "--palette", list });
    const ConvertRun nearest = RunWith({ "--nearest", "--palette", list });
    EXPECT_EQ(nearest.status, ConvertSuccess) << nearest.err;
    EXPECT_EQ(nearest.out, alone.out);
    EXPECT_EQ(nearest.out,
        "-\t$7F7F7F\t#7F7F7F\t127,127,127\tclGray\t0.38\nclSkyBlue\t$F0CAA6\t#A6CAF0\t166,202,"
        "240\tclSkyBlue\t0.00\n");
}

// A translucent palette colour is laid over --over's background; without
// one it is named by its line, never guessed.
TEST_F(ConvertPaletteBatch, OverLaysTranslucentColoursOverTheBackground)
{
    const std::string css = Palette(QStringLiteral("theme.css"),
        ":root {\n  --sky: #A6CAF0;\n  --veil: rgba(166, 202, 240, 0.8);\n  --ink: #00000080;\n}\n");
    const std::string list = Palette(QStringLiteral("list.txt"), "clSkyBlue\n#A6CAF0CC\n");

    // Without a background, only the opaque --sky prints, and each translucent colour gets one
    // error line.
    const ConvertRun without = RunWith({ "--palette", css, "--format", "web" });
    EXPECT_EQ(without.status, ConvertFailure);
    EXPECT_EQ(without.out, "--sky\t#A6CAF0\n");
    EXPECT_EQ(LinesOf(without.err),
        (std::vector<std::string> { "tinctavo-convert: " + css
                + ": line 3: 'rgba(166, 202, 240, 0.8)' is not a colour: the alpha 0.8 is below 1: a TColor "
                  "has no "
                  "transparency",
            "tinctavo-convert: " + css
                + ": line 4: '#00000080' is not a colour: the alpha 80 is below FF: a TColor has no "
                  "transparency" }));

    // Over white, --ink's alpha 80 is 128/255, which leaves 255*127/255 = 127 (7F) in each
    // channel; --veil matches the Over case above.
    const ConvertRun over = RunWith({ "--palette", css, "--format", "web", "--over", "white" });
    EXPECT_EQ(over.status, ConvertSuccess) << over.err;
    EXPECT_EQ(over.out, "--sky\t#A6CAF0\n--veil\t#B8D5F3\n--ink\t#7F7F7F\n");

    // Over black, 0.8 of 166, 202 and 240 gives 133, 162 and 192, which is #85A2C0; the unnamed
    // second line prints "-".
    const ConvertRun lines = RunWith({ "--over=#000000", "--palette", list, "--format", "web" });
    EXPECT_EQ(lines.status, ConvertSuccess) << lines.err;
    EXPECT_EQ(lines.out, "clSkyBlue\t#A6CAF0\n-\t#85A2C0\n");

    // An export writes every colour once each has a background, and nothing
    // without one.
    const ConvertRun exported = RunWith({ "--palette", css, "--export", "gpl", "--over", "white" });
    EXPECT_EQ(exported.status, ConvertSuccess) << exported.err;
    EXPECT_NE(exported.out.find("184 213 243\t--veil"), std::string::npos) << exported.out;
    // Without --over, the export writes nothing at all, not just the opaque colours.
    const ConvertRun refused = RunWith({ "--palette", css, "--export", "gpl" });
    EXPECT_EQ(refused.status, ConvertFailure);
    EXPECT_EQ(refused.out, "");
}

} // namespace
