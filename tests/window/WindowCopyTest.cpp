#include "ModalBoxes.h"
#include "WindowFixture.h"

#include "colour/maths/SystemColours.h"
#include "colour/notations/Notations.h"
#include "colour/table/ColourTable.h"
#include "window/ContrastReadout.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

class WindowCopy : public WindowTest {
protected:
    // Right-clicks a cell of a data row and picks the menu item whose copied
    // text starts the item's data; returns the clipboard. An empty `pick`
    // closes the menu with Esc. Reports whether a menu opened at all.
    QString PickFromMenu(int row, int item, bool* opened = nullptr, QStringList* shown = nullptr)
    {
        QApplication::clipboard()->setText(QStringLiteral("untouched"));
        const int menus = AnswerMenus(
            [&] {
                const QRect cell = grid().CellRect(3, row);
                QTest::mousePress(grid().viewport(), Qt::RightButton, {}, cell.center());
                QContextMenuEvent event(
                    QContextMenuEvent::Mouse, cell.center(), grid().viewport()->mapToGlobal(cell.center()));
                QApplication::sendEvent(grid().viewport(), &event);
                QTest::mouseRelease(grid().viewport(), Qt::RightButton, {}, cell.center());
            },
            [&](QMenu* menu) {
                if (shown != nullptr) {
                    for (const QAction* each : menu->actions())
                        *shown << each->text();
                }
                if (item < 0) {
                    QTest::keyClick(menu, Qt::Key_Escape);
                    return;
                }
                QAction* action = menu->actions().at(item);
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            });
        const bool menuSeen = menus > 0;
        if (opened != nullptr)
            *opened = menuSeen;
        return QApplication::clipboard()->text();
    }
};

TEST_F(WindowCopy, TheRowMenuCopiesEachNotation)
{
    ShowTable();
    // Items in the notation table's order; no CSS colour is clSkyBlue, so
    // its row has no CSS name.
    const std::pair<int, QString> skyBlue[]
        = { { 0, QStringLiteral("$F0CAA6") }, { 6, QStringLiteral("#A6CAF0") },
              { 9, QStringLiteral("166,202,240") }, { 3, QStringLiteral("15780518") },
              { 10, QStringLiteral("clSkyBlue") }, { 18, QStringLiteral("clSkyBlue=$F0CAA6") } };
    for (const auto& [item, text] : skyBlue)
        EXPECT_EQ(PickFromMenu(20, item), text) << item;

    // A shared code: the row's own name, not the first entry with that code
    // (gray has a CSS name, one item more before the entry).
    EXPECT_EQ(PickFromMenu(17, 10), QStringLiteral("clDkGray"));
    EXPECT_EQ(PickFromMenu(17, 19), QStringLiteral("clDkGray=$808080"));
    EXPECT_EQ(PickFromMenu(17, 9), QStringLiteral("128,128,128"));
    EXPECT_EQ(PickFromMenu(1, 6), QStringLiteral("#000000"));
}

// The Pascal, C and web notations beyond the window's own texts, each item
// showing what it copies.
TEST_F(WindowCopy, TheRowMenuCopiesThePascalCAndWebNotations)
{
    ShowTable();
    const std::pair<int, QString> skyBlue[]
        = { { 1, QStringLiteral("$00F0CAA6") }, { 2, QStringLiteral("TColor($00F0CAA6)") },
              { 4, QStringLiteral("0x00F0CAA6") }, { 5, QStringLiteral("RGB(166, 202, 240)") },
              { 7, QStringLiteral("A6CAF0") }, { 8, QStringLiteral("rgb(166 202 240)") } };
    QStringList shown;
    PickFromMenu(20, 0, nullptr, &shown);
    // No CSS colour is clSkyBlue, so no CSS name is offered; reading the
    // clipboard comes last, after a separator.
    ASSERT_EQ(shown.size(), 21) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown[19], QString());
    for (const auto& [item, text] : skyBlue) {
        EXPECT_TRUE(shown[item].endsWith(QLatin1Char('\t') + text)) << shown[item].toStdString();
        EXPECT_EQ(PickFromMenu(20, item), text) << item;
    }

    int darkOrange = 0;
    for (int row = 1; row < grid().RowCount() && darkOrange == 0; ++row) {
        if (grid().Cell(1, row) == QStringLiteral("clWebDarkOrange"))
            darkOrange = row;
    }
    ASSERT_NE(darkOrange, 0);
    grid().verticalScrollBar()->setValue(darkOrange - 1);
    ASSERT_FALSE(grid().CellRect(3, darkOrange).isEmpty());
    shown.clear();
    EXPECT_EQ(PickFromMenu(darkOrange, 11, nullptr, &shown), QStringLiteral("darkorange"));
    EXPECT_EQ(shown.size(), 22);
    EXPECT_EQ(shown[11], QStringLiteral("复制 CSS 名称\tdarkorange"));
    EXPECT_EQ(PickFromMenu(darkOrange, 5), QStringLiteral("RGB(255, 140, 0)"));
}

TEST_F(WindowCopy, CtrlShiftCCopiesTheSwatchsCodeFromAnyField)
{
    // The swatch's colour, not the selected row's: a code shown, then the
    // black row selected.
    ShowTable();
    Type(ui().Edit2, QStringLiteral("$F0CAA6"));
    Click(ui().Button7);
    PressRow(1);
    ASSERT_EQ(QApplication::focusWidget(), &grid());
    QApplication::clipboard()->clear();
    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("$F0CAA6"));

    // A colour typed as RGB text and shown, then the shortcut from its field.
    Type(ui().Edit3, QStringLiteral("1,2,3"));
    Click(ui().Button6);
    Click(ui().Edit3);
    ASSERT_EQ(QApplication::focusWidget(), ui().Edit3);
    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("$030201"));
    // The field keeps its own text.
    EXPECT_EQ(ui().Edit3->text(), QStringLiteral("1,2,3"));
}

TEST_F(WindowCopy, RightClickSelectsNothingAndEmptyRowsOfferNoMenu)
{
    bool opened = true;
    EXPECT_EQ(PickFromMenu(2, 0, &opened), QStringLiteral("untouched")); // table not shown yet
    EXPECT_FALSE(opened);

    ShowTable();
    ui().Edit2->setText(QStringLiteral("unchanged"));
    EXPECT_EQ(PickFromMenu(5, -1, &opened), QStringLiteral("untouched"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("unchanged"));
    EXPECT_EQ(grid().Row(), 1);
}

TEST_F(WindowCopy, CtrlCCopiesTheSelectedRowsCode)
{
    ShowTable();
    PressRow(20);
    QApplication::clipboard()->clear();
    ASSERT_EQ(QApplication::focusWidget(), &grid());
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("$F0CAA6"));
    Press(Qt::Key_End);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("$000000"));
}

// Opens the context menu of `target` at its centre as a right-click does,
// opens the submenu titled `submenu` from the keyboard and clicks its item
// `item`; returns the clipboard, with the top menu's and the submenu's item
// texts in `top` and `shown`.
QString PickFromSubmenu(
    QWidget* target, const QString& submenu, int item, QStringList* top, QStringList* shown)
{
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    bool topAnswered = false;
    AnswerMenus(
        [&] {
            const QPoint centre = target->rect().center();
            QTest::mousePress(target, Qt::RightButton, {}, centre);
            QContextMenuEvent event(QContextMenuEvent::Mouse, centre, target->mapToGlobal(centre));
            QApplication::sendEvent(target, &event);
            QTest::mouseRelease(target, Qt::RightButton, {}, centre);
        },
        [&](QMenu* menu) {
            if (!topAnswered) {
                topAnswered = true;
                for (QAction* each : menu->actions()) {
                    *top << each->text();
                    if (each->text() == submenu) {
                        menu->setActiveAction(each);
                        QTest::keyClick(menu, Qt::Key_Right);
                    }
                }
                if (QApplication::activePopupWidget() == menu)
                    QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            for (const QAction* each : menu->actions())
                *shown << each->text();
            QAction* action = menu->actions().value(item);
            if (action == nullptr) {
                QTest::keyClick(menu, Qt::Key_Escape);
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
                return;
            }
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
    return QApplication::clipboard()->text();
}

// Each colour box offers "复制为" with every notation of the colour it shows,
// each item showing the text it copies; the names only for an exact colour.
TEST_F(WindowCopy, ThePreviewAndTheReadoutCopyTheirColourInEveryNotation)
{
    const QStringList skyBlue { QStringLiteral("颜色代码\t$F0CAA6"),
        QStringLiteral("TColor 字面量\t$00F0CAA6"), QStringLiteral("TColor 强制转换\tTColor($00F0CAA6)"),
        QStringLiteral("十进制值\t15780518"), QStringLiteral("COLORREF 值\t0x00F0CAA6"),
        QStringLiteral("RGB() 宏\tRGB(166, 202, 240)"), QStringLiteral("网页颜色\t#A6CAF0"),
        QStringLiteral("不带 # 的网页颜色\tA6CAF0"), QStringLiteral("CSS rgb()\trgb(166 202 240)"),
        QStringLiteral("RGB 值\t166,202,240"), QStringLiteral("常量名称\tclSkyBlue"),
        QStringLiteral("CSS hsl()\thsl(211 71% 79.6%)"), QStringLiteral("CSS hwb()\thwb(211 65% 5.9%)"),
        QStringLiteral("CSS lab()\tlab(79.7 -6 -23)"), QStringLiteral("CSS lch()\tlch(79.7 23.7 256)"),
        QStringLiteral("CSS oklab()\toklab(82.6% -0.023 -0.062)"),
        QStringLiteral("CSS oklch()\toklch(82.6% 0.066 250)"),
        QStringLiteral("CSS color()\tcolor(srgb 0.65 0.792 0.94)") };
    ShowTable();
    PressRow(20); // sky blue background under black text
    QStringList top;
    QStringList shown;
    QWidget* preview = ui().Memo2->viewport();
    PickFromSubmenu(preview, QStringLiteral("复制为"), -1, &top, &shown);
    EXPECT_EQ(shown, skyBlue);
    // The box's own text menu stays, its copy and select-all first.
    ASSERT_GE(top.size(), 4);
    EXPECT_TRUE(top.contains(QStringLiteral("复制字体颜色为")));
    EXPECT_EQ(top.count(QStringLiteral("复制为")), 1);
    EXPECT_GT(top.indexOf(QStringLiteral("复制为")), 1);
    for (int i = 0; i < skyBlue.size(); ++i)
        EXPECT_EQ(PickFromSubmenu(preview, QStringLiteral("复制为"), i, &top, &shown),
            skyBlue[i].section(QLatin1Char('\t'), 1))
            << i;
    // The text colour: black, which has a constant and a CSS name.
    shown.clear();
    EXPECT_EQ(PickFromSubmenu(preview, QStringLiteral("复制字体颜色为"), 10, &top, &shown),
        QStringLiteral("clBlack"));
    EXPECT_TRUE(shown.contains(QStringLiteral("CSS 名称\tblack")));
    EXPECT_EQ(shown.last(), QStringLiteral("CSS color()\tcolor(srgb 0 0 0)"));

    // The readout: the constant nearest the swatch, not the swatch's colour.
    Type(ui().Edit3, QStringLiteral("166,202,241"));
    Click(ui().Button6);
    ASSERT_TRUE(ui().Label6->text().contains(QStringLiteral("clSkyBlue")));
    shown.clear();
    EXPECT_EQ(
        PickFromSubmenu(ui().Label6, QStringLiteral("复制为"), 0, &top, &shown), QStringLiteral("$F0CAA6"));
    EXPECT_EQ(shown, skyBlue);
    EXPECT_EQ(PickFromSubmenu(ui().Label6, QStringLiteral("复制为"), 10, &top, &shown),
        QStringLiteral("clSkyBlue"));
}

TEST_F(WindowCopy, ThePreviewTooltipFollowsBothColours)
{
    const std::string start
        = ContrastReadout(ResolveColor(ui().Memo2->FontColor()), ResolveColor(ui().Memo2->Color()));
    EXPECT_EQ(ui().Memo2->toolTip().toStdString(), start);

    ui().Memo2->SetColor(0xFFFFFF);
    ui().Memo2->SetFontColor(0x000000);
    EXPECT_TRUE(ui().Memo2->toolTip().startsWith(QStringLiteral("对比度 21.00:1")));

    ShowTable();
    PressRow(20); // sky blue background under black text
    EXPECT_TRUE(ui().Memo2->toolTip().startsWith(QStringLiteral("对比度 12.33:1")));
}

// What the notation table says a menu of `colour` holds: each notation that
// writes the colour, its menu label and its text, in the table's order.
QStringList NotationItems(TColor colour)
{
    QStringList items;
    const ConstantNames names = TableNames(BuiltInColourTable());
    for (const NotationInfo& info : AllNotations()) {
        if (const std::optional<std::string> text = WriteNotation(info.notation, colour, names))
            items << QString::fromUtf8(info.menuLabel.data(), static_cast<qsizetype>(info.menuLabel.size()))
                    + QLatin1Char('\t') + QString::fromStdString(*text);
    }
    return items;
}

// Rows of constants with and without a CSS name, each the first entry of
// its colour.
TEST_F(WindowCopy, EveryCopyMenuListsTheNotationTableInItsOrder)
{
    ShowTable();
    for (const QString& constant : { QStringLiteral("clBlack"), QStringLiteral("clSkyBlue"),
             QStringLiteral("clWebDarkOrange"), QStringLiteral("clMoneyGreen") }) {
        SCOPED_TRACE(constant.toStdString());
        int row = 1;
        while (row < grid().RowCount() && grid().Cell(1, row) != constant)
            ++row;
        ASSERT_LT(row, grid().RowCount());
        const TColor colour = BuiltInColourTable().Colour(row - 1);
        const QStringList expected = NotationItems(colour);

        // The row menu: "复制" before each label, then the entry, a
        // separator and the clipboard's reading.
        grid().verticalScrollBar()->setValue(row - 1);
        QStringList shown;
        PickFromMenu(row, -1, nullptr, &shown);
        ASSERT_EQ(shown.size(), expected.size() + 3) << shown.join(QLatin1Char('|')).toStdString();
        QStringList labelled;
        for (const QString& item : shown.first(expected.size())) {
            EXPECT_TRUE(item.startsWith(QStringLiteral("复制"))) << item.toStdString();
            QString rest = item.mid(2);
            if (rest.startsWith(QLatin1Char(' ')))
                rest.remove(0, 1);
            labelled << rest;
        }
        EXPECT_EQ(labelled, expected);
        EXPECT_EQ(
            shown[expected.size()], QStringLiteral("复制条目\t%1=%2").arg(constant, grid().Cell(2, row)));
        EXPECT_EQ(shown.last(), QStringLiteral("从剪贴板读取颜色"));

        // The preview's two submenus and the readout's.
        PressRow(row);
        ASSERT_EQ(ui().Memo2->Color(), colour);
        QStringList top;
        shown.clear();
        PickFromSubmenu(ui().Memo2->viewport(), QStringLiteral("复制为"), -1, &top, &shown);
        EXPECT_EQ(shown, expected);
        shown.clear();
        PickFromSubmenu(ui().Memo2->viewport(), QStringLiteral("复制字体颜色为"), -1, &top, &shown);
        EXPECT_EQ(shown, NotationItems(ResolveColor(ui().Memo2->FontColor())));
        ui().Edit2->setText(grid().Cell(2, row));
        Click(ui().Button7);
        shown.clear();
        PickFromSubmenu(ui().Label6, QStringLiteral("复制为"), -1, &top, &shown);
        EXPECT_EQ(shown, expected);
    }
}

} // namespace
