#include "WindowFixture.h"

#include "colour/ColourEntries.h"
#include "colour/ColourTable.h"
#include "colour/NearestColour.h"
#include "colour/NumberText.h"
#include "colour/uDelpiColor.h"

namespace {

TEST(NearestOfTheTable, EveryEntryIsNearestToItselfOrTheFirstWithItsCode)
{
    TStringList entries;
    AppendColorTableEntries(ColorTableJson, entries);
    ASSERT_EQ(entries.Count(), 162);
    const TNearestColours nearest(entries);
    for (int i = 0; i < entries.Count(); ++i) {
        const std::string code = EntryCode(entries[i]);
        int first = 0;
        while (EntryCode(entries[first]) != code)
            ++first;
        const NearestEntry found = nearest.Nearest(TextToInt(code));
        EXPECT_EQ(found.index, first) << entries[i];
        EXPECT_EQ(found.name, EntryName(entries[first])) << entries[i];
        EXPECT_EQ(found.deltaE, 0.0) << entries[i];
    }
}

class NearestReadout : public WindowTest {
protected:
    QLabel& label() { return *ui().Label6; }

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
    EXPECT_EQ(label().geometry(), QRect(552, 641, 145, 30));
    // Two lines fit the label's height.
    EXPECT_LE(2 * label().fontMetrics().height(), label().height());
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
    EXPECT_EQ(label().text(), QStringLiteral("最接近：clWhite\nΔE 0.00"));
    EXPECT_EQ(label().toolTip(), QStringLiteral("clWhite\nclWebWhite"));
}

TEST_F(NearestReadout, FollowsTheSwatchThroughLookupsAndTheShowButtons)
{
    Type(ui().Edit1, QStringLiteral("clMedGray"));
    Click(ui().Button2);
    EXPECT_EQ(label().text(), QStringLiteral("最接近：clMedGray\nΔE 0.00"));
    EXPECT_EQ(label().toolTip(), QStringLiteral("clMedGray"));

    ShowCode(QStringLiteral("$7F7F7F"));
    EXPECT_EQ(label().text(), QStringLiteral("最接近：clGray\nΔE 0.38"));
    EXPECT_EQ(label().toolTip(), QString()); // no constant has exactly this colour

    Type(ui().Edit3, QStringLiteral("128,128,128"));
    Click(ui().Button6);
    EXPECT_EQ(label().text(), QStringLiteral("最接近：clGray\nΔE 0.00"));
    EXPECT_EQ(label().toolTip(), QStringLiteral("clGray\nclDkGray\nclWebGray"));
}

TEST_F(NearestReadout, ElidesANameTooLongForTheLabel)
{
    ShowCode(QStringLiteral("$D2FAFA")); // clWebLightGoldenrodYellow
    const QString firstLine = label().text().section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(firstLine.endsWith(QChar(0x2026))) << firstLine.toStdString();
    EXPECT_TRUE(firstLine.startsWith(QStringLiteral("最接近：clWeb"))) << firstLine.toStdString();
    EXPECT_LE(label().fontMetrics().horizontalAdvance(firstLine), label().contentsRect().width());
    EXPECT_EQ(label().text().section(QLatin1Char('\n'), 1), QStringLiteral("ΔE 0.00"));
    EXPECT_EQ(label().toolTip(), QStringLiteral("clWebLightGoldenrodYellow"));
}

} // namespace
