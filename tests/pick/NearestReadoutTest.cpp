/*
 * Checks nearest-constant matching over the built-in colour table, then the window's readout label
 * and tooltip. The label names the constant nearest the swatch colour with its ΔE, and the tooltip
 * also lists every constant with exactly that colour. The WindowTest fixture supplies the window,
 * and tests type into edits and click buttons to change the swatch before comparing the label's
 * three lines and the tooltip.
 */
#include "WindowFixture.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/NumberText.h"
#include "colour/legacy/uDelpiColor.h"
#include "colour/maths/NearestColour.h"
#include "colour/table/ColourTable.h"

namespace {

TEST(NearestOfTheTable, EveryEntryIsNearestToItselfOrTheFirstWithItsCode)
{
    TStringList entries;
    AppendColorTableEntries(ColorTableJson, entries);
    // Several of the 162 entries share a code, which is why the loop below looks for the first
    // entry with each code.
    ASSERT_EQ(entries.Count(), 162);
    const TNearestColours nearest(entries);
    for (int i = 0; i < entries.Count(); ++i) {
        const std::string code = EntryCode(entries[i]);
        int first = 0;
        // Always stops by i at the latest, since entry i has its own code.
        while (EntryCode(entries[first]) != code)
            ++first;
        const NearestEntry found = nearest.Nearest(TextToInt(code));
        // When codes repeat, Nearest resolves to the earliest entry with that code.
        EXPECT_EQ(found.index, first) << entries[i];
        EXPECT_EQ(found.name, EntryName(entries[first])) << entries[i];
        EXPECT_EQ(found.deltaE, 0.0) << entries[i];
    }
}

class NearestReadout : public WindowTest {
protected:
    QLabel& label() { return *ui().Label6; }

    // Shows a colour by its code: Edit2 takes the text and Button7 applies it to the swatch.
    void ShowCode(const QString& code)
    {
        Type(ui().Edit2, code);
        Click(ui().Button7);
    }
};

TEST_F(NearestReadout, ButtonAndLabelSitBelowThePreview)
{
    EXPECT_EQ(ui().Button8->geometry(), QRect(552, 608, 145, 25));
    EXPECT_EQ(ui().Button8->text(), QStringLiteral("屏幕取色"));
    // The label starts 8 pixels below the button, whose bottom edge is at 608 + 25 = 633.
    EXPECT_EQ(label().geometry().topLeft(), QPoint(552, 641));
    EXPECT_EQ(label().width(), 145);
    // Three lines fit the label's height, inside the window.
    EXPECT_LE(3 * label().fontMetrics().lineSpacing(), label().height());
    EXPECT_LE(label().geometry().bottom(), form.height());
}

TEST_F(NearestReadout, TabGoesFromEdit4ToButton8)
{
    ui().Edit4->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ui().Button8);
}

TEST_F(NearestReadout, ShowsTheSwatchesStartColourBeforeAnyChange)
{
    // The swatch starts as the window background colour, white here.
    EXPECT_EQ(label().text(), QStringLiteral("色标最接近：\nclWhite\nΔE 0.00"));
    EXPECT_EQ(
        label().toolTip(), QStringLiteral("色标最接近：clWhite  ΔE 0.00\n同色常量：clWhite、clWebWhite"));
}

TEST_F(NearestReadout, FollowsTheSwatchThroughLookupsAndTheShowButtons)
{
    // Edit1 with Button2 sets the swatch from a constant's name.
    Type(ui().Edit1, QStringLiteral("clMedGray"));
    Click(ui().Button2);
    EXPECT_EQ(label().text(), QStringLiteral("色标最接近：\nclMedGray\nΔE 0.00"));
    EXPECT_EQ(label().toolTip(), QStringLiteral("色标最接近：clMedGray  ΔE 0.00\n同色常量：clMedGray"));

    ShowCode(QStringLiteral("$7F7F7F"));
    // $7F7F7F is 127 in each channel, one below clGray's 128, giving ΔE 0.38.
    EXPECT_EQ(label().text(), QStringLiteral("色标最接近：\nclGray\nΔE 0.38"));
    // No constant has exactly this colour; the nearest is still named.
    EXPECT_EQ(label().toolTip(), QStringLiteral("色标最接近：clGray  ΔE 0.38"));

    // Edit3 with Button6 sets the colour from comma-separated red, green and blue values.
    Type(ui().Edit3, QStringLiteral("128,128,128"));
    Click(ui().Button6);
    EXPECT_EQ(label().text(), QStringLiteral("色标最接近：\nclGray\nΔE 0.00"));
    // An exact grey lists all three constants with that colour on the tooltip's second line.
    EXPECT_EQ(label().toolTip(),
        QStringLiteral("色标最接近：clGray  ΔE 0.00\n同色常量：clGray、clDkGray、clWebGray"));
}

// The longest names, exact and merely nearest: the whole name is on its line
// (the text shrinks rather than cutting it), the ΔE on the next, and the
// tooltip holds both.
TEST_F(NearestReadout, ShowsLongNamesWholeWithTheirDeltaE)
{
    const struct {
        const char* code;
        const char* name;
        const char* delta;
    } cases[] = {
        { "$D2FAFA", "clWebLightGoldenrodYellow", "ΔE 0.00" },
        { "$9AFA00", "clWebMediumSpringGreen", "ΔE 0.00" },
        { "$D3FAFA", "clWebLightGoldenrodYellow", nullptr }, // near, not exact
    };
    for (const auto& c : cases) {
        // Each case replaces the swatch colour through the code edit.
        ShowCode(QString::fromLatin1(c.code));
        const QStringList lines = label().text().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << c.code;
        EXPECT_EQ(lines[0], QStringLiteral("色标最接近："));
        EXPECT_EQ(lines[1], QString::fromLatin1(c.name)) << c.code;
        // The name must fit the label's contents width in the font actually in use.
        EXPECT_LE(label().fontMetrics().horizontalAdvance(lines[1]), label().contentsRect().width())
            << c.code;
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ΔE "))) << c.code;
        // A null delta marks a near case, where any ΔE other than 0.00 is accepted.
        if (c.delta != nullptr)
            EXPECT_EQ(lines[2], QString::fromUtf8(c.delta));
        else
            EXPECT_NE(lines[2], QStringLiteral("ΔE 0.00"));
        // The tooltip repeats the name and the label's ΔE line on one line, joined by two spaces.
        EXPECT_TRUE(label().toolTip().startsWith(
            QStringLiteral("色标最接近：%1  %2").arg(QString::fromLatin1(c.name), lines[2])))
            << label().toolTip().toStdString();
    }
}

} // namespace
