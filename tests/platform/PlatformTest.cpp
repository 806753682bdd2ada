/*
 * Checks three platform helpers with table-driven cases: the window title taken from an executable
 * path, the period that an error report adds, and how colour values map to Qt's palette and to
 * QColor.
 */
#include "colour/maths/SystemColours.h"
#include "platform/ApplicationTitle.h"
#include "platform/MessageBoxes.h"
#include "platform/QtSystemColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

TEST(ApplicationTitle, ComesFromTheExecutableName)
{
    // The title is the file name up to its first dot, after the last slash or backslash; letters
    // after the first are lowercased, so SAMPLE.EXE gives Sample, and a leading dot leaves
    // nothing.
    const std::pair<const char*, const char*> cases[] = {
        { "C:\\Tools\\SAMPLE.EXE", "Sample" },
        { "My.Tool.exe", "My" },
        { "D:\\x\\Tools.Color.EXE", "Tools" },
        { "/usr/bin/tinctavo", "tinctavo" }, // the first character keeps its case
        { "/opt/a.b/TINCTAVO", "Tinctavo" },
        { "/usr/bin/.hidden", "" },
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(ApplicationTitleFromPath(QString::fromUtf8(path)), QString::fromUtf8(title)) << path;
}

TEST(ErrorReportText, AddsAPeriodOnlyAfterCharactersSortingAboveIt)
{
    // A period follows only a last character above '.' (0x2E): '7' and '/' get one, while ')',
    // '!', ',', '-', a quote and a space do not.
    const std::pair<const char*, const char*> cases[] = {
        { "'abc' is not a valid integer value", "'abc' is not a valid integer value." },
        { "List index out of bounds (2)", "List index out of bounds (2)" },
        { "Done.", "Done." },
        { "Wow!", "Wow!" },
        { "a,", "a," },
        { "a-", "a-" },
        { "'x'", "'x'" },
        { "trailing ", "trailing " },
        { "value 7", "value 7." },
        { "/", "/." },
        { "没有找到指定颜色", "没有找到指定颜色." },
        { "", "" },
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorReportText(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
}

TEST(QtSystemColors, FollowThePaletteAndFallBackToBlack)
{
    // Installing first makes system colour values resolve through the application palette; 25, 31
    // and 0xFF0000FF get the fallback, while an ordinary colour passes through unchanged.
    InstallQtSystemColors();
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(ResolveColor(clBtnFace), FromQColor(palette.color(QPalette::Active, QPalette::Button)));
    EXPECT_EQ(ResolveColor(static_cast<TColor>(0xFF000005)), FromQColor(palette.color(QPalette::Base)));
    EXPECT_EQ(ResolveColor(static_cast<TColor>(0xFF00000D)), FromQColor(palette.color(QPalette::Highlight)));
    EXPECT_EQ(QtSystemColor(25), SystemColorFallback);
    EXPECT_EQ(QtSystemColor(31), SystemColorFallback);
    EXPECT_EQ(ResolveColor(static_cast<TColor>(0xFF0000FF)), SystemColorFallback);
    EXPECT_EQ(ResolveColor(0x123456), 0x123456);
}

TEST(QtSystemColors, ConvertBetweenColourValuesAndQColor)
{
    // The value's low byte is red: A6 is 166, CA is 202 and F0 is 240.
    EXPECT_EQ(ToQColor(0xF0CAA6), QColor(166, 202, 240));
    EXPECT_EQ(FromQColor(QColor(166, 202, 240)), 0xF0CAA6);
}

} // namespace
