/*
 * Checks PickedOutcome, which turns a picked colour and a chosen notation into an exit status, a
 * printed line, optional clipboard text and an error message, using the built-in table. Cases run
 * as test parameters, and PrintTo labels each one by its colour and notation key.
 */
#include "cli/PickCommand.h"
#include "colour/table/ColourTable.h"

#include <gtest/gtest.h>

namespace {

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

// Fields are tab-separated: code, web hex, RGB, nearest name and ΔE. TColor F0CAA6 has red A6, so
// the web form reverses the byte order.
const std::string skyBlue = "$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\t0.00\n";
const std::string nearGray = "$7F7F7F\t#7F7F7F\t127,127,127\tclGray\t0.38\n";

// For a given colour the printed line is the same in every notation; only the clipboard text
// changes.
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
