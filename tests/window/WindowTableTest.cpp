#include "ModalBoxes.h"
#include "WindowFixture.h"

#include "platform/ApplicationTitle.h"
#include "platform/QtSystemColors.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <functional>

namespace {

using WindowTable = WindowTest;

// Where the window system is a real one (Xvfb), read the screen itself;
// elsewhere render the widget.
QImage Screenshot(QWidget& widget)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QApplication::processEvents();
        QTest::qWait(50);
        return widget.screen()->grabWindow(widget.winId()).toImage();
    }
    return widget.grab().toImage();
}

QColor SwatchCentre(WindowTest& test, QWidget& window, int row)
{
    TStringGrid& grid = test.ui_grid();
    const QRect cell = grid.CellRect(4, row);
    const QPoint inWindow = grid.viewport()->mapTo(&window, cell.center());
    return Screenshot(window).pixelColor(inWindow);
}

TEST_F(WindowTable, BeforeTheFirstClickTheGridIsEmptyAndUnpainted)
{
    for (int row = 0; row < grid().RowCount(); ++row)
        for (int col = 0; col < grid().ColCount(); ++col)
            EXPECT_TRUE(grid().Cell(col, row).isEmpty());
    const QImage shot = Screenshot(form);
    const QPoint centre = grid().viewport()->mapTo(&form, grid().CellRect(4, 2).center());
    EXPECT_EQ(shot.pixelColor(centre), grid().palette().color(QPalette::Base));
}

TEST_F(WindowTable, ShowingTheTableFillsHeaderAndEntryRows)
{
    ShowTable();
    ASSERT_EQ(grid().RowCount(), 163);
    const QStringList header { QString(), QStringLiteral("Delphi颜色"), QStringLiteral("D颜色编码"),
        QStringLiteral("16进制编码"), QStringLiteral("颜色示例") };
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(grid().Cell(col, 0), header[col]);
    struct Row {
        int row;
        const char* name;
        const char* code;
        const char* web;
    };
    for (const Row& r :
        { Row { 1, "clBlack", "$000000", "#000000" }, Row { 20, "clSkyBlue", "$F0CAA6", "#A6CAF0" },
            Row { 162, "clWebBlack", "$000000", "#000000" } }) {
        EXPECT_EQ(grid().Cell(1, r.row), QString::fromLatin1(r.name));
        EXPECT_EQ(grid().Cell(2, r.row), QString::fromLatin1(r.code));
        EXPECT_EQ(grid().Cell(3, r.row), QString::fromLatin1(r.web));
    }
    for (int row = 1; row < 163; ++row) {
        EXPECT_TRUE(grid().Cell(0, row).isEmpty());
        EXPECT_TRUE(grid().Cell(4, row).isEmpty());
    }
}

TEST_F(WindowTable, SwatchesShowEachEntrysOwnColourEvenOnTheSelectedRow)
{
    ShowTable();
    QApplication::processEvents();
    EXPECT_EQ(SwatchCentre(*this, form, 1), QColor(0, 0, 0)); // clBlack, the selected row
    EXPECT_EQ(SwatchCentre(*this, form, 2), QColor(128, 0, 0)); // clMaroon

    PressRow(20); // clSkyBlue
    QApplication::processEvents();
    EXPECT_EQ(SwatchCentre(*this, form, 20), QColor(166, 202, 240));
    const QImage shot = Screenshot(form);
    const QPoint nameCell = grid().viewport()->mapTo(&form, grid().CellRect(1, 20).center() + QPoint(40, 0));
    EXPECT_EQ(shot.pixelColor(nameCell), grid().palette().color(QPalette::Highlight));
    const QPoint header = grid().viewport()->mapTo(&form, grid().CellRect(4, 0).center() + QPoint(60, 0));
    EXPECT_NE(shot.pixelColor(header), QColor(166, 202, 240)); // no swatch in the header

    QTest::keyClick(&grid(), Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(SwatchCentre(*this, form, 162), QColor(0, 0, 0)); // clWebBlack, scrolled into view
    EXPECT_EQ(SwatchCentre(*this, form, 161), QColor(169, 169, 169)); // clWebDarkGray
}

// Every pixel of the selected row's swatch, with the grid focused from the
// keyboard (the state in which styles draw their focus frames), is the
// entry's own colour; the focus frame is drawn around the row, in dots.
TEST_F(WindowTable, SelectedSwatchKeepsItsExactColourWhileTheGridHasKeyboardFocus)
{
    ShowTable();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (int tabs = 0; QApplication::focusWidget() != &grid() && tabs < 40; ++tabs)
        Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &grid());
    const struct {
        int row;
        QColor colour;
    } cases[] = { { 1, QColor(0, 0, 0) }, { 20, QColor(166, 202, 240) }, { 19, QColor(192, 220, 192) } };
    for (const auto& c : cases) {
        while (grid().Row() != c.row)
            Press(grid().Row() < c.row ? Qt::Key_Down : Qt::Key_Up);
        const QImage shot = Screenshot(form);
        const QRect cell = grid().CellRect(4, c.row);
        const QPoint origin = grid().viewport()->mapTo(&form, cell.topLeft());
        int wrong = 0;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                wrong += shot.pixelColor(origin + QPoint(x, y)) != c.colour;
        EXPECT_EQ(wrong, 0) << "row " << c.row << " swatch pixels not " << c.colour.name().toStdString();
        // The frame's dots lie on the grid line just above the row.
        const QPoint above = grid().viewport()->mapTo(&form, cell.topLeft() + QPoint(0, -1));
        int dots = 0;
        for (int x = 0; x < cell.width(); ++x)
            dots += shot.pixelColor(above + QPoint(x, 0)) == grid().palette().color(QPalette::WindowText);
        EXPECT_GT(dots, cell.width() / 3)
            << "no dotted focus frame above row " << c.row << " focus " << grid().hasFocus();
    }
}

TEST_F(WindowTable, FirstShowLeavesEdit2AsOneBlankAndASecondChangesNothing)
{
    ui().Edit2->setText(QStringLiteral("clSkyBlue"));
    ShowTable();
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral(" "));
    EXPECT_TRUE(ui().Edit3->text().isEmpty());

    ui().Edit2->setText(QStringLiteral("kept"));
    ShowTable();
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("kept"));
    EXPECT_EQ(grid().RowCount(), 163);
}

TEST_F(WindowTable, SelectingARowShowsItsTextsAndColoursThePreview)
{
    ShowTable();
    const TColor textBefore = ui().Memo2->FontColor();
    PressRow(20);
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("clSkyBlue $F0CAA6"));
    EXPECT_EQ(ui().Edit3->text(), QStringLiteral("166,202,240"));
    EXPECT_EQ(ui().Edit4->text(), QStringLiteral("#A6CAF0"));
    EXPECT_EQ(ui().Memo2->Color(), 0xF0CAA6);
    EXPECT_EQ(ui().Memo2->FontColor(), textBefore);

    // Text-colour mode: the switch alone changes nothing, a press on the
    // current row's first data column neither, another of its cells applies it.
    Click(ui().RadioButton2);
    EXPECT_EQ(ui().Memo2->FontColor(), textBefore);
    PressRow(20, 1);
    EXPECT_EQ(ui().Memo2->FontColor(), textBefore);
    PressRow(20, 3);
    EXPECT_EQ(ui().Memo2->FontColor(), 0xF0CAA6);

    PressRow(19, 2); // clMoneyGreen as text over the sky blue background
    EXPECT_EQ(ui().Memo2->FontColor(), 0xC0DCC0);
    EXPECT_EQ(ui().Memo2->Color(), 0xF0CAA6);
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("clMoneyGreen $C0DCC0"));
    EXPECT_EQ(ui().Memo2->viewport()->palette().color(QPalette::Text), QColor(0xC0, 0xDC, 0xC0));
}

TEST_F(WindowTable, KeysAndWheelSelectRowsThroughTheWindow)
{
    ShowTable();
    Press(Qt::Key_Tab); // from 显示颜色表 to the table
    ASSERT_EQ(QApplication::focusWidget(), &grid());
    Press(Qt::Key_Down);
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("clMaroon $000080"));
    Press(Qt::Key_End);
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("clWebBlack $000000"));
    ui().Edit2->clear();
    Press(Qt::Key_Down); // nothing below the last row
    EXPECT_TRUE(ui().Edit2->text().isEmpty());

    const QPoint pos = grid().CellRect(2, grid().TopRow()).center();
    QWheelEvent wheel(pos, grid().viewport()->mapToGlobal(pos), {}, QPoint(0, 120), Qt::NoButton, {},
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid().viewport(), &wheel);
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("clWebDarkGray $A9A9A9"));
}

TEST_F(WindowTable, SelectingAnEmptyRowShowsOneBlankAndKeepsTheRest)
{
    ui().Edit3->setText(QStringLiteral("1,2,3"));
    PressRow(3);
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral(" "));
    EXPECT_EQ(ui().Edit3->text(), QStringLiteral("1,2,3"));
}

TEST_F(WindowTable, AFailingHandlerIsReportedAndTheProgramGoesOn)
{
    ShowTable();
    grid().SetCell(2, 5, QStringLiteral("$F0CAA6 ")); // not a code any more
    PressRow(3);
    const auto boxes = AnswerBoxes([&] { PressRow(5); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("'$F0CAA6 ' is not a valid integer value."));
    EXPECT_EQ(boxes[0].title, ApplicationTitle());
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    // What the handler wrote before it failed stays; the grid keeps its row.
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("clNavy $F0CAA6 "));
    EXPECT_EQ(grid().Row(), 3);

    PressRow(20);
    EXPECT_EQ(ui().Edit3->text(), QStringLiteral("166,202,240"));
}

// The colour a box paints away from its text, and the colour its text area
// gives the text.
struct PaintedColours {
    QRgb background;
    QRgb text;
    bool operator==(const PaintedColours&) const = default;
};

PaintedColours PaintedBy(TMemo& memo)
{
    const QImage image = memo.grab().toImage();
    return { image.pixel(image.width() - 6, image.height() - 6) & 0xFFFFFF,
        memo.viewport()->palette().color(QPalette::Text).rgb() & 0xFFFFFF };
}

TEST_F(WindowTable, ColourBoxesKeepTheirColoursAcrossPaletteStyleAndThemeChanges)
{
    ShowTable();
    PressRow(20); // clSkyBlue as the preview's background
    Click(ui().RadioButton2);
    PressRow(19, 2); // clMoneyGreen as its text
    ui().Edit2->setText(QStringLiteral("$0000FF"));
    Click(ui().Button7); // red in the swatch
    // The swatch's text colour is the system's window text, which follows
    // the palette; only its background is the swatch.
    const QRgb swatch = 0xFF0000;
    const PaintedColours preview { 0xA6CAF0, 0xC0DCC0 };
    ASSERT_EQ(PaintedBy(*ui().Memo1).background, swatch);
    ASSERT_EQ(PaintedBy(*ui().Memo2), preview);

    const QPalette before = QApplication::palette();
    QPalette dark(QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    const std::pair<const char*, std::function<void()>> changes[] = {
        { "application palette", [&] { QApplication::setPalette(dark); } },
        { "style", [] { QApplication::setStyle(QStringLiteral("Windows")); } },
        // What a desktop theme does on reloading its colour scheme: a new
        // palette for every widget, then the theme-change event.
        { "theme",
            [&] {
                for (QWidget* widget : QApplication::allWidgets()) {
                    widget->setPalette(dark);
                    QEvent themeChange(QEvent::ThemeChange);
                    QApplication::sendEvent(widget, &themeChange);
                }
            } },
    };
    for (const auto& [change, apply] : changes) {
        apply();
        EXPECT_EQ(PaintedBy(*ui().Memo1).background, swatch) << change;
        EXPECT_EQ(PaintedBy(*ui().Memo2), preview) << change;
    }
    EXPECT_EQ(ui().Memo2->Color(), 0xF0CAA6);
    EXPECT_EQ(ui().Memo1->Color(), 0x0000FF);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(before);
}

} // namespace
