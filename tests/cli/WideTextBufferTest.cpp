// UTF-8 handed to a Windows console as UTF-16: whole characters whatever the
// pieces the text is written and flushed in.
#include "cli/StandardStreams.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Each case names the UTF-8 pieces written in turn and the UTF-16 the sink must receive once all
// calls are joined; how the text is split among sink calls is not checked.
struct WideCase {
    const char* what;
    std::vector<std::string> pieces; // each written, then flushed
    std::u16string expected;
};

void PrintTo(const WideCase& c, std::ostream* os)
{
    *os << c.what;
}

class WideText : public testing::TestWithParam<WideCase> { };

TEST_P(WideText, ReachesTheSinkInWholeCharacters)
{
    // The inner block ends before joining so that whatever the buffer still holds when it is
    // destroyed reaches this vector too; flushes keep a cut character back, so the last case's two
    // U+FFFD can only arrive then.
    std::vector<std::u16string> passed;
    {
        // Records each piece handed over and returns true, which the buffer takes as success.
        WideTextBuffer buffer([&](std::u16string_view text) {
            passed.emplace_back(text);
            return true;
        });
        std::ostream stream(&buffer);
        for (const std::string& piece : GetParam().pieces) {
            stream << piece;
            stream.flush();
            EXPECT_TRUE(stream.good());
        }
    }
    std::u16string all;
    for (const std::u16string& text : passed)
        all += text;
    EXPECT_EQ(all, GetParam().expected);
}

// Cuts fall after one, two and three bytes of a character; the held bytes are completed by the
// next piece, while 0xFF gives one U+FFFD and the text goes on.
INSTANTIATE_TEST_SUITE_P(Pieces, WideText,
    testing::Values(WideCase { "ASCII", { "$F0CAA6\t#A6CAF0\n" }, u"$F0CAA6\t#A6CAF0\n" },
        WideCase { "whole CJK", { "颜色\n" }, u"颜色\n" },
        WideCase { "a CJK character cut after its first byte", { "颜\xe8", "\x89\xb2\n" }, u"颜色\n" },
        WideCase { "cut after two bytes", { "\xe2\x80", "\xa6" }, u"…" },
        WideCase {
            "a four-byte character in four pieces", { "\xf0", "\x9f", "\x8e", "\xa8" }, u"\U0001F3A8" },
        WideCase { "a byte that is not UTF-8",
            { "a\xff"
              "b" },
            u"a\uFFFDb" },
        WideCase { "a character cut off at the end, a U+FFFD a byte", { "x\xe9\xa2" }, u"x\uFFFD\uFFFD" }));

// A sink returning false must leave the stream bad after the flush, not just failed.
TEST(WideText, AFailingSinkFailsTheStream)
{
    WideTextBuffer buffer([](std::u16string_view) { return false; });
    std::ostream stream(&buffer);
    stream << "颜色\n";
    stream.flush();
    EXPECT_TRUE(stream.bad());
}

} // namespace
