#include "cli/PickCommand.h"
#include "colour/ColourTable.h"

#include <gtest/gtest.h>

namespace {

struct RequestCase {
    std::vector<std::string> args;
    bool wanted;
    Notation notation;
    std::string error; // empty when none
};

void PrintTo(const RequestCase& c, std::ostream* out)
{
    for (const std::string& arg : c.args)
        *out << testing::PrintToString(arg) << ' ';
}

class ReadPickRequestTest : public testing::TestWithParam<RequestCase> { };

TEST_P(ReadPickRequestTest, ReadsTheOptionAmongOthers)
{
    const RequestCase& c = GetParam();
    const PickRequest request = ReadPickRequest(c.args);
    EXPECT_EQ(request.wanted, c.wanted);
    EXPECT_EQ(request.error, c.error);
    if (c.wanted && c.error.empty()) {
        EXPECT_EQ(request.notation, c.notation);
    }
}

const std::string keys = "(code, tcolor, tcolor-cast, decimal, colorref, rgb-macro, web, hex, css-rgb, rgb, "
                         "name, css-name)";

INSTANTIATE_TEST_SUITE_P(Arguments, ReadPickRequestTest,
    testing::Values(RequestCase { {}, false, Notation::CodeText, "" },
        RequestCase { { "--picker" }, false, Notation::CodeText, "" },
        RequestCase { { "--pick" }, true, Notation::CodeText, "" },
        RequestCase { { "--pick=web" }, true, Notation::WebColour, "" },
        RequestCase { { "--pick=RGB-Macro" }, true, Notation::RGBMacro, "" },
        RequestCase { { "-platform", "xcb", "--pick=tcolor-cast" }, true, Notation::TColorCast, "" },
        RequestCase { { "--pick=" }, true, Notation::CodeText, "unknown notation '' " + keys },
        RequestCase {
            { "--pick=#web\x01" }, true, Notation::CodeText, "unknown notation '#web\\x01' " + keys },
        RequestCase { { "--pick", "--pick=web" }, true, Notation::CodeText, "--pick goes once" }));

struct OutcomeCase {
    TColor colour;
    Notation notation;
    int status;
    std::string output;
    std::optional<std::string> clipboard;
    std::string message;
};

void PrintTo(const OutcomeCase& c, std::ostream* out)
{
    *out << std::hex << c.colour << " in " << InfoOf(c.notation).key;
}

class PickedOutcomeTest : public testing::TestWithParam<OutcomeCase> { };

TEST_P(PickedOutcomeTest, PrintsTheNearestLineAndGivesTheNotation)
{
    const OutcomeCase& c = GetParam();
    const PickOutcome outcome = PickedOutcome(c.colour, c.notation, BuiltInColourTable());
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.output, c.output);
    EXPECT_EQ(outcome.clipboard, c.clipboard);
    EXPECT_EQ(outcome.message, c.message);
}

const std::string skyBlue = "$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\t0.00\n";
const std::string nearGray = "$7F7F7F\t#7F7F7F\t127,127,127\tclGray\t0.38\n";

INSTANTIATE_TEST_SUITE_P(Colours, PickedOutcomeTest,
    testing::Values(OutcomeCase { 0xF0CAA6, Notation::CodeText, 0, skyBlue, "$F0CAA6", "" },
        OutcomeCase { 0xF0CAA6, Notation::TColorCast, 0, skyBlue, "TColor($00F0CAA6)", "" },
        OutcomeCase { 0xF0CAA6, Notation::RGBMacro, 0, skyBlue, "RGB(166, 202, 240)", "" },
        OutcomeCase { 0xF0CAA6, Notation::ConstantName, 0, skyBlue, "clSkyBlue", "" },
        OutcomeCase { 0x7F7F7F, Notation::WebHex, 0, nearGray, "7F7F7F", "" },
        // No constant is exactly this grey: the line is printed, nothing is
        // copied and the status says the notation could not be given.
        OutcomeCase { 0x7F7F7F, Notation::ConstantName, 1, nearGray, std::nullopt,
            "tinctavo: #7F7F7F has no constant name: no table entry has exactly this colour\n" }));

} // namespace
