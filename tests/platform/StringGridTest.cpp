#include "platform/StringGrid.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Selection = std::pair<int, int>; // (column, row)
using Selections = std::vector<Selection>;

// A grid laid out like the window's, holding 162 data rows, that records
// every select callback.
class StringGridEvents : public testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(537, 714);
        grid.setColWidths(QStringLiteral("15,121,102,116,146"));
        grid.setDefaultRowHeight(24);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.setRowCount(163);
        grid.SetOnSelectCell([this](int col, int row, bool& canSelect) {
            selections.emplace_back(col, row);
            canSelect = allowSelection;
        });
    }

    QPoint CentreOf(int col, int row) const { return grid.CellRect(col, row).center(); }

    void Press(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(grid.viewport(), button, {}, CentreOf(col, row));
        QTest::mouseRelease(grid.viewport(), button, {}, CentreOf(col, row));
    }

    // A click would select a cell, so the focus is given directly; the key
    // still goes where a user's key goes, to the focused widget.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        grid.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &grid);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    void Wheel(int steps)
    {
        const QPoint pos = CentreOf(2, grid.TopRow());
        QWheelEvent event(pos, grid.viewport()->mapToGlobal(pos), {}, QPoint(0, -120 * steps), Qt::NoButton,
            {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &event);
    }

    void MoveTo(int row)
    {
        grid.setFocus();
        Key(Qt::Key_Home);
        for (int r = grid.Row(); r < row; ++r)
            Key(Qt::Key_Down);
        selections.clear();
    }

    TStringGrid grid;
    Selections selections;
    bool allowSelection = true;
};

TEST_F(StringGridEvents, MousePressesSelectOnlyDataCellsOtherThanTheCurrentCell)
{
    Press(2, 3);
    EXPECT_EQ(selections, (Selections { { 2, 3 } }));
    EXPECT_EQ(grid.Row(), 3);

    selections.clear();
    Press(1, 3); // the current cell: nothing
    Press(0, 5); // fixed column
    Press(3, 0); // header row
    Press(2, 6, Qt::RightButton);
    Press(2, 7, Qt::MiddleButton);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(grid.Row(), 3);

    Press(4, 3); // another cell of the current row selects it again
    Press(3, 3);
    EXPECT_EQ(selections, (Selections { { 4, 3 }, { 3, 3 } }));
}

TEST_F(StringGridEvents, DoubleClickAndDragSelectNothingMore)
{
    // Let no earlier press pair with these into a double-click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The window system delivers a click, then the second press as a double-click.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CentreOf(2, 4));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CentreOf(2, 4));
    EXPECT_EQ(selections, (Selections { { 2, 4 } })); // the first press only

    selections.clear();
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, CentreOf(2, 6));
    QTest::mouseMove(grid.viewport(), CentreOf(2, 9));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, CentreOf(2, 9));
    EXPECT_EQ(selections, (Selections { { 2, 6 } }));
    EXPECT_EQ(grid.Row(), 6);
}

TEST_F(StringGridEvents, NavigationKeysMoveWithinTheDataRows)
{
    const int page = grid.VisibleDataRowCount() - 1;
    ASSERT_GT(page, 1);
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expectedRow; // 0: no event
    };
    const Step steps[] = {
        { Qt::Key_Up, {}, 0 }, // already on the first data row
        { Qt::Key_Home, {}, 0 },
        { Qt::Key_Down, {}, 2 },
        { Qt::Key_Right, {}, 3 },
        { Qt::Key_Left, {}, 2 },
        { Qt::Key_PageDown, {}, 2 + page },
        { Qt::Key_PageUp, {}, 2 },
        { Qt::Key_End, {}, 162 },
        { Qt::Key_Down, {}, 0 },
        { Qt::Key_End, {}, 0 },
        { Qt::Key_Home, Qt::ControlModifier, 1 },
        { Qt::Key_End, Qt::ControlModifier, 162 },
        { Qt::Key_PageUp, Qt::ControlModifier, grid.VisibleDataRowCount() > 0 ? 162 - page : 0 },
        { Qt::Key_Home, {}, 1 },
        { Qt::Key_PageDown, Qt::ControlModifier, page + 1 },
        { Qt::Key_A, {}, 0 },
        { Qt::Key_Space, {}, 0 },
    };
    for (const Step& step : steps) {
        selections.clear();
        const int before = grid.Row();
        Key(step.key, step.modifiers);
        if (step.expectedRow == 0) {
            EXPECT_TRUE(selections.empty()) << "key " << step.key << " from row " << before;
            EXPECT_EQ(grid.Row(), before);
        } else {
            EXPECT_EQ(selections, (Selections { { 1, step.expectedRow } })) << "key " << step.key;
            EXPECT_EQ(grid.Row(), step.expectedRow);
        }
    }
}

TEST_F(StringGridEvents, WheelMovesTheCurrentRowOnlyWithFocus)
{
    grid.clearFocus();
    Wheel(1);
    EXPECT_TRUE(selections.empty());

    grid.setFocus();
    Wheel(2);
    EXPECT_EQ(selections, (Selections { { 1, 2 }, { 1, 3 } }));
    selections.clear();
    Wheel(-5);
    EXPECT_EQ(selections, (Selections { { 1, 2 }, { 1, 1 } })); // stops at the first data row
}

TEST_F(StringGridEvents, ChangingRowCountReselectsTheCurrentRowOnce)
{
    MoveTo(4);
    grid.setRowCount(163); // the same count
    grid.SetCell(1, 4, QStringLiteral("text"));
    EXPECT_TRUE(selections.empty());

    grid.setRowCount(200);
    EXPECT_EQ(selections, (Selections { { 1, 4 } }));

    selections.clear();
    grid.setRowCount(3);
    EXPECT_EQ(selections, (Selections { { 1, 2 } })); // kept inside the grid
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(StringGridEvents, ARefusedSelectionKeepsTheCurrentRow)
{
    allowSelection = false;
    Press(2, 5);
    Key(Qt::Key_Down);
    EXPECT_EQ(selections, (Selections { { 2, 5 }, { 1, 2 } }));
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(StringGridEvents, KeepsTheCurrentRowInView)
{
    Key(Qt::Key_End);
    EXPECT_FALSE(grid.CellRect(1, 162).isEmpty());
    EXPECT_TRUE(grid.CellRect(1, 1).isEmpty());
    EXPECT_FALSE(grid.CellRect(1, 0).isEmpty()); // the header stays
    EXPECT_LE(grid.CellRect(1, 162).bottom(), grid.viewport()->height());
}

// An assistive tool selecting a row goes by a press's rules on the row's
// current-cell column, and learns whether the row is selected afterwards.
TEST_F(StringGridEvents, SelectRowFollowsThePressRules)
{
    int clicks = 0;
    grid.SetOnClick([&] { ++clicks; });
    EXPECT_TRUE(grid.SelectRow(20));
    EXPECT_EQ(selections, (Selections { { 1, 20 } }));
    EXPECT_EQ(grid.Row(), 20);
    EXPECT_EQ(clicks, 1);

    selections.clear();
    EXPECT_TRUE(grid.SelectRow(20)); // already the current row: nothing raised
    EXPECT_FALSE(grid.SelectRow(0)); // the header row
    EXPECT_FALSE(grid.SelectRow(163));
    EXPECT_FALSE(grid.SelectRow(-1));
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(clicks, 1);

    allowSelection = false;
    EXPECT_FALSE(grid.SelectRow(5));
    EXPECT_EQ(selections, (Selections { { 1, 5 } }));
    EXPECT_EQ(grid.Row(), 20);
}

// A refused re-selection after the row count shrank leaves the current row
// outside the grid; assistive tools then see no selection rather than cells
// that do not exist.
TEST_F(StringGridEvents, TheTableShowsNoSelectionOutsideTheGrid)
{
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&grid)->tableInterface();
    ASSERT_NE(table, nullptr);
    MoveTo(20);
    EXPECT_EQ(table->selectedCells().size(), 4);
    allowSelection = false;
    grid.setRowCount(10);
    ASSERT_EQ(grid.Row(), 20);
    EXPECT_TRUE(table->selectedRows().isEmpty());
    EXPECT_EQ(table->selectedRowCount(), 0);
    EXPECT_TRUE(table->selectedCells().isEmpty());
    EXPECT_EQ(table->selectedCellCount(), 0);
    EXPECT_FALSE(table->isRowSelected(19)); // the grid's row 20
}

TEST(StringGridCells, AreAddressedByColumnThenRow)
{
    TStringGrid grid;
    grid.setRowCount(10);
    grid.SetCell(2, 7, QStringLiteral("$F0CAA6"));
    EXPECT_EQ(grid.Cell(2, 7), QStringLiteral("$F0CAA6"));
    EXPECT_EQ(grid.Cell(7, 2), QString());
    EXPECT_EQ(grid.Cell(2, 10), QString()); // outside reads as empty
    grid.SetCell(9, 9, QStringLiteral("x")); // outside is ignored
    EXPECT_EQ(grid.RowCount(), 10);
    grid.setColWidths(QStringLiteral("15,121,102,116,146"));
    EXPECT_EQ(grid.ColWidthsText(), QStringLiteral("15,121,102,116,146"));
}

} // namespace
