// The window as assistive tools see it through Qt's accessibility: the grid
// as a table, the controls' names and the colour boxes' descriptions. The
// same, read over AT-SPI by a real client, is tests/a11y.
#include "WindowFixture.h"

#include <QAccessible>
#include <QLabel>

namespace {

class WindowAccessibility : public WindowTest {
protected:
    static QAccessibleInterface* Accessible(QObject* object)
    {
        return QAccessible::queryAccessibleInterface(object);
    }
    QAccessibleInterface* GridAccessible() { return Accessible(&grid()); }
    QAccessibleTableInterface* Table() { return GridAccessible()->tableInterface(); }

    QString CellText(int row, int col)
    {
        QAccessibleInterface* cell = Table()->cellAt(row, col);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>");
    }
};

TEST_F(WindowAccessibility, TheGridIsATableOfItsCells)
{
    QAccessibleInterface* accessible = GridAccessible();
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Table);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("颜色表"));
    QAccessibleTableInterface* table = accessible->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 5);

    ShowTable();
    EXPECT_EQ(table->rowCount(), 163);
    EXPECT_EQ(table->columnCount(), 5);
    EXPECT_EQ(accessible->childCount(), 163 * 5);
    struct Cell {
        int row;
        int col;
        const char* text;
    };
    for (const Cell& c : { Cell { 20, 1, "clSkyBlue" }, Cell { 20, 2, "$F0CAA6" }, Cell { 20, 3, "#A6CAF0" },
             Cell { 20, 4, "" }, Cell { 20, 0, "" }, Cell { 0, 2, "D颜色编码" },
             Cell { 162, 1, "clWebBlack" } })
        EXPECT_EQ(CellText(c.row, c.col), QString::fromUtf8(c.text)) << c.row << "," << c.col;
    EXPECT_EQ(table->cellAt(163, 1), nullptr);
    EXPECT_EQ(table->cellAt(1, 5), nullptr);
    EXPECT_EQ(table->cellAt(-1, 0), nullptr);

    // Children run row by row, and each cell knows its place.
    for (int index : { 0, 4, 5, 101, 814 }) {
        QAccessibleInterface* child = accessible->child(index);
        ASSERT_NE(child, nullptr) << index;
        EXPECT_EQ(child, table->cellAt(index / 5, index % 5)) << index;
        EXPECT_EQ(accessible->indexOfChild(child), index);
        EXPECT_EQ(child->parent(), accessible);
        EXPECT_EQ(child->tableCellInterface()->rowIndex(), index / 5);
        EXPECT_EQ(child->tableCellInterface()->columnIndex(), index % 5);
    }
    EXPECT_EQ(accessible->child(815), nullptr);

    // A screen reader finds a cell under the pointer, and a cell where it shows.
    const QPoint centre = grid().viewport()->mapToGlobal(grid().CellRect(2, 3).center());
    EXPECT_EQ(accessible->childAt(centre.x(), centre.y()), table->cellAt(3, 2));
    EXPECT_TRUE(table->cellAt(3, 2)->rect().contains(centre));
    EXPECT_TRUE(table->cellAt(150, 2)->state().offscreen);
    EXPECT_FALSE(table->cellAt(3, 2)->state().offscreen);
}

TEST_F(WindowAccessibility, RowZeroHoldsTheColumnHeadersAndColumnZeroTheRowHeaders)
{
    ShowTable();
    QAccessibleTableInterface* table = Table();
    QAccessibleInterface* cell = table->cellAt(20, 2);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    const QList<QAccessibleInterface*> columnHeaders = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(columnHeaders.size(), 1);
    EXPECT_EQ(columnHeaders[0], table->cellAt(0, 2));
    EXPECT_EQ(columnHeaders[0]->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(columnHeaders[0]->text(QAccessible::Name), QStringLiteral("D颜色编码"));
    const QList<QAccessibleInterface*> rowHeaders = cell->tableCellInterface()->rowHeaderCells();
    ASSERT_EQ(rowHeaders.size(), 1);
    EXPECT_EQ(rowHeaders[0], table->cellAt(20, 0));
    EXPECT_EQ(rowHeaders[0]->role(), QAccessible::RowHeader);
    EXPECT_EQ(table->columnDescription(3), QStringLiteral("16进制编码"));
}

TEST_F(WindowAccessibility, CellsFollowTheGridsTextsAndRows)
{
    ShowTable();
    QAccessibleInterface* cell = Table()->cellAt(20, 1);
    grid().SetCell(1, 20, QStringLiteral("changed"));
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("changed"));
    EXPECT_EQ(Table()->cellAt(20, 1), cell); // the same object while the cell exists

    grid().setRowCount(10);
    EXPECT_EQ(Table()->rowCount(), 10);
    EXPECT_FALSE(cell->isValid()); // its row is gone
    EXPECT_TRUE(cell->state().invalid);
    EXPECT_TRUE(cell->text(QAccessible::Name).isEmpty());
}

TEST_F(WindowAccessibility, SelectingARowThroughTheTableIsLikeClickingIt)
{
    ShowTable();
    QAccessibleTableInterface* table = Table();
    EXPECT_EQ(table->selectedRows(), QList<int> { 1 });

    EXPECT_TRUE(table->selectRow(20));
    EXPECT_EQ(grid().Row(), 20);
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("clSkyBlue $F0CAA6"));
    EXPECT_EQ(ui().Edit3->text(), QStringLiteral("166,202,240"));
    EXPECT_EQ(ui().Edit4->text(), QStringLiteral("#A6CAF0"));
    EXPECT_EQ(ui().Memo2->Color(), 0xF0CAA6);

    EXPECT_EQ(table->selectedRows(), QList<int> { 20 });
    EXPECT_EQ(table->selectedRowCount(), 1);
    EXPECT_TRUE(table->isRowSelected(20));
    EXPECT_FALSE(table->isRowSelected(1));
    const QList<QAccessibleInterface*> selected = table->selectedCells();
    EXPECT_EQ(table->selectedCellCount(), selected.size());
    ASSERT_EQ(selected.size(), 4); // the data cells of the row
    for (QAccessibleInterface* cell : selected) {
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 20);
        EXPECT_TRUE(cell->state().selected);
    }
    EXPECT_FALSE(table->cellAt(20, 0)->state().selectable);
    EXPECT_FALSE(table->cellAt(0, 2)->state().selectable);
    EXPECT_FALSE(table->cellAt(1, 2)->state().selected);

    // As a press on the current cell, selecting the current row again raises
    // nothing; the header row, columns and taking the selection away are refused.
    ui().Edit2->setText(QStringLiteral("untouched"));
    EXPECT_TRUE(table->selectRow(20));
    EXPECT_FALSE(table->selectRow(0));
    EXPECT_FALSE(table->selectColumn(2));
    EXPECT_FALSE(table->unselectRow(20));
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("untouched"));
    EXPECT_EQ(grid().Row(), 20);
}

TEST_F(WindowAccessibility, TheCurrentCellHasTheFocusWhileTheGridHasIt)
{
    ShowTable();
    QAccessibleInterface* accessible = GridAccessible();
    EXPECT_EQ(accessible->focusChild(), nullptr);

    ui().Button1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &grid());
    QTest::keyClick(&grid(), Qt::Key_Down);
    QAccessibleInterface* current = accessible->focusChild();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current, Table()->cellAt(2, 1));
    EXPECT_TRUE(current->state().focused);
    EXPECT_FALSE(Table()->cellAt(2, 2)->state().focused);
    EXPECT_FALSE(Table()->cellAt(1, 1)->state().focused);
}

TEST_F(WindowAccessibility, EveryControlAUserCanFocusHasAName)
{
    EXPECT_EQ(Accessible(&form)->role(), QAccessible::Window); // not a "filler"
    EXPECT_EQ(Accessible(&form)->text(QAccessible::Name), QStringLiteral("Tinctavo"));

    int checked = 0;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&form) || widget->isWindow())
            continue;
        ++checked;
        EXPECT_FALSE(Accessible(widget)->text(QAccessible::Name).trimmed().isEmpty())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
    EXPECT_GE(checked, 13);

    // The label beside a field names it.
    const std::pair<QWidget*, QLabel*> labelled[]
        = { { ui().Memo1, ui().Label2 }, { ui().Edit2, ui().Label3 }, { ui().Edit3, ui().Label4 },
              { ui().Edit4, ui().Label5 }, { ui().ComboBox1->lineEdit(), ui().Label1 } };
    for (const auto& [field, label] : labelled)
        EXPECT_EQ(Accessible(field)->text(QAccessible::Name), label->text())
            << field->objectName().toStdString();
    // A click into the lookup kind's field gives the focus to the combo box,
    // which a screen reader then reads: its own name is its text on this
    // platform, and its label reaches it as a relation.
    QTest::mouseClick(ui().ComboBox1->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), ui().ComboBox1);
    bool labelledBy = false;
    for (const auto& [other, relation] :
        Accessible(QApplication::focusWidget())->relations(QAccessible::Label))
        labelledBy = labelledBy || other->object() == ui().Label1;
    EXPECT_TRUE(labelledBy);
    // The two "显示颜色" buttons say which text they show.
    EXPECT_NE(
        Accessible(ui().Button6)->text(QAccessible::Name), Accessible(ui().Button7)->text(QAccessible::Name));
}

TEST_F(WindowAccessibility, TheColourBoxesDescribeTheColoursTheyShow)
{
    auto description = [](QWidget* box) { return Accessible(box)->text(QAccessible::Description); };
    ShowTable();
    PressRow(20);
    EXPECT_TRUE(description(ui().Memo2)
                    .startsWith(QStringLiteral(
                        "背景颜色：颜色代码 $F0CAA6，RGB值 166,202,240，最接近：clSkyBlue；字体颜色：")))
        << description(ui().Memo2).toStdString();
    EXPECT_TRUE(description(ui().Memo2).contains(QStringLiteral("\n对比度 ")));

    Click(ui().RadioButton2);
    PressRow(19); // clMoneyGreen as the text colour
    EXPECT_TRUE(description(ui().Memo2)
                    .startsWith(QStringLiteral(
                        "背景颜色：颜色代码 $F0CAA6，RGB值 166,202,240，最接近：clSkyBlue；"
                        "字体颜色：颜色代码 $C0DCC0，RGB值 192,220,192，最接近：clMoneyGreen\n")))
        << description(ui().Memo2).toStdString();

    Type(ui().Edit2, QStringLiteral("#A6CAF0"));
    Click(ui().Button7);
    EXPECT_EQ(
        description(ui().Memo1), QStringLiteral("颜色代码 $F0CAA6，RGB值 166,202,240，最接近：clSkyBlue"));
}

} // namespace
