// The window as assistive tools see it through Qt's accessibility: the grid
// as a table, the controls' names and the colour boxes' descriptions. The
// same, read over AT-SPI by a real client, is tests/system/a11y.
#include "WindowFixture.h"

#include "platform/Announcer.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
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

// The table of the data alone: the header row gives the column headers and
// the empty fixed column is left out, so that a screen reader counts the 162
// colours and 4 columns a user sees.
TEST_F(WindowAccessibility, TheGridIsATableOfItsDataCells)
{
    QAccessibleInterface* accessible = GridAccessible();
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Table);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("颜色表"));
    QAccessibleTableInterface* table = accessible->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 4);

    ShowTable();
    EXPECT_EQ(table->rowCount(), 162);
    EXPECT_EQ(table->columnCount(), 4);
    EXPECT_EQ(accessible->childCount(), 162 * 4);
    // Each value after the name is read with what it is; the swatch as the
    // RGB text of the colour it shows.
    struct Cell {
        int row;
        int col;
        const char* text;
    };
    for (const Cell& c : { Cell { 19, 0, "clSkyBlue" }, Cell { 19, 1, "D颜色编码 $F0CAA6" },
             Cell { 19, 2, "16进制编码 #A6CAF0" }, Cell { 19, 3, "颜色示例 RGB 166,202,240" },
             Cell { 0, 0, "clBlack" }, Cell { 0, 3, "颜色示例 RGB 0,0,0" }, Cell { 161, 0, "clWebBlack" } })
        EXPECT_EQ(CellText(c.row, c.col), QString::fromUtf8(c.text)) << c.row << "," << c.col;
    EXPECT_EQ(table->cellAt(162, 0), nullptr);
    EXPECT_EQ(table->cellAt(1, 4), nullptr);
    EXPECT_EQ(table->cellAt(-1, 0), nullptr);

    // Children run row by row, and each cell knows its place.
    for (int index : { 0, 3, 4, 101, 647 }) {
        QAccessibleInterface* child = accessible->child(index);
        ASSERT_NE(child, nullptr) << index;
        EXPECT_EQ(child, table->cellAt(index / 4, index % 4)) << index;
        EXPECT_EQ(accessible->indexOfChild(child), index);
        EXPECT_EQ(child->parent(), accessible);
        EXPECT_EQ(child->tableCellInterface()->rowIndex(), index / 4);
        EXPECT_EQ(child->tableCellInterface()->columnIndex(), index % 4);
    }
    EXPECT_EQ(accessible->child(648), nullptr);

    // A screen reader finds a cell under the pointer, and a cell where it shows.
    const QPoint centre = grid().viewport()->mapToGlobal(grid().CellRect(2, 3).center());
    EXPECT_EQ(accessible->childAt(centre.x(), centre.y()), table->cellAt(2, 1));
    EXPECT_TRUE(table->cellAt(2, 1)->rect().contains(centre));
    EXPECT_TRUE(table->cellAt(149, 1)->state().offscreen);
    EXPECT_FALSE(table->cellAt(2, 1)->state().offscreen);
    // The empty fixed column is nothing a screen reader finds.
    const QPoint fixed = grid().viewport()->mapToGlobal(grid().CellRect(0, 3).center());
    EXPECT_EQ(accessible->childAt(fixed.x(), fixed.y()), nullptr);
}

TEST_F(WindowAccessibility, TheHeaderRowNamesTheColumns)
{
    ShowTable();
    QAccessibleTableInterface* table = Table();
    const char* const names[] = { "Delphi颜色", "D颜色编码", "16进制编码", "颜色示例" };
    for (int col = 0; col < 4; ++col) {
        QAccessibleInterface* cell = table->cellAt(19, col);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(headers.size(), 1) << col;
        EXPECT_EQ(headers[0], table->cellAt(0, col)->tableCellInterface()->columnHeaderCells().value(0));
        EXPECT_EQ(headers[0]->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(headers[0]->text(QAccessible::Name), QString::fromUtf8(names[col])) << col;
        EXPECT_EQ(table->columnDescription(col), QString::fromUtf8(names[col])) << col;
        // A header is no cell of the table's rows.
        EXPECT_EQ(headers[0]->tableCellInterface(), nullptr);
        EXPECT_EQ(GridAccessible()->indexOfChild(headers[0]), -1);
        EXPECT_TRUE(cell->tableCellInterface()->rowHeaderCells().isEmpty());
    }
}

TEST_F(WindowAccessibility, CellsFollowTheGridsTextsAndRows)
{
    ShowTable();
    QAccessibleInterface* cell = Table()->cellAt(19, 0);
    grid().SetCell(1, 20, QStringLiteral("changed"));
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("changed"));
    EXPECT_EQ(Table()->cellAt(19, 0), cell); // the same object while the cell exists

    grid().setRowCount(10);
    EXPECT_EQ(Table()->rowCount(), 9);
    EXPECT_FALSE(cell->isValid()); // its row is gone
    EXPECT_TRUE(cell->state().invalid);
    EXPECT_TRUE(cell->text(QAccessible::Name).isEmpty());
}

TEST_F(WindowAccessibility, SelectingARowThroughTheTableIsLikeClickingIt)
{
    ShowTable();
    QAccessibleTableInterface* table = Table();
    EXPECT_EQ(table->selectedRows(), QList<int> { 0 }); // the grid's first data row

    EXPECT_TRUE(table->selectRow(19));
    EXPECT_EQ(grid().Row(), 20);
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("clSkyBlue $F0CAA6"));
    EXPECT_EQ(ui().Edit3->text(), QStringLiteral("166,202,240"));
    EXPECT_EQ(ui().Edit4->text(), QStringLiteral("#A6CAF0"));
    EXPECT_EQ(ui().Memo2->Color(), 0xF0CAA6);

    EXPECT_EQ(table->selectedRows(), QList<int> { 19 });
    EXPECT_EQ(table->selectedRowCount(), 1);
    EXPECT_TRUE(table->isRowSelected(19));
    EXPECT_FALSE(table->isRowSelected(0));
    const QList<QAccessibleInterface*> selected = table->selectedCells();
    EXPECT_EQ(table->selectedCellCount(), selected.size());
    ASSERT_EQ(selected.size(), 4); // the cells of the row
    for (QAccessibleInterface* cell : selected) {
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 19);
        EXPECT_TRUE(cell->state().selected);
    }
    QAccessibleInterface* header = table->cellAt(19, 1)->tableCellInterface()->columnHeaderCells().value(0);
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->state().selectable);
    EXPECT_FALSE(table->cellAt(0, 1)->state().selected);

    // As a press on the current cell, selecting the current row again raises
    // nothing; rows outside the table, columns and taking the selection away
    // are refused.
    ui().Edit2->setText(QStringLiteral("untouched"));
    EXPECT_TRUE(table->selectRow(19));
    EXPECT_FALSE(table->selectRow(-1));
    EXPECT_FALSE(table->selectRow(162));
    EXPECT_FALSE(table->selectColumn(1));
    EXPECT_FALSE(table->unselectRow(19));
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
    EXPECT_EQ(current, Table()->cellAt(1, 0));
    EXPECT_TRUE(current->state().focused);
    EXPECT_FALSE(Table()->cellAt(1, 1)->state().focused);
    EXPECT_FALSE(Table()->cellAt(0, 0)->state().focused);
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

    // The label beside a field names it where a screen reader looks: the
    // colour box, which takes no focus, itself; a field, where a click puts
    // the focus. The lookup kind's click lands on its inner field and gives
    // the focus to the combo box, whose own name is its text on this
    // platform: its label reaches it as a relation.
    EXPECT_EQ(Accessible(ui().Memo1)->text(QAccessible::Name), ui().Label2->text());
    const std::pair<QWidget*, QLabel*> labelled[] = { { ui().Edit2, ui().Label3 },
        { ui().Edit3, ui().Label4 }, { ui().Edit4, ui().Label5 }, { ui().ComboBox1, ui().Label1 } };
    for (const auto& [field, label] : labelled) {
        ClickOn(field);
        ASSERT_EQ(QApplication::focusWidget(), field) << field->objectName().toStdString();
        QAccessibleInterface* focused = Accessible(QApplication::focusWidget());
        bool labelledBy = false;
        for (const auto& [other, relation] : focused->relations(QAccessible::Label))
            labelledBy = labelledBy || other->object() == label;
        EXPECT_TRUE(labelledBy) << field->objectName().toStdString();
        if (field != ui().ComboBox1) {
            EXPECT_EQ(focused->text(QAccessible::Name), label->text()) << field->objectName().toStdString();
        }
    }
    // Reading on into the focused combo box (a screen reader's flat review)
    // finds its field, the one the box's key events are told through, named
    // by the same label.
    ASSERT_EQ(QApplication::focusWidget(), ui().ComboBox1);
    QAccessibleInterface* field
        = Accessible(qobject_cast<QComboBox*>(QApplication::focusWidget())->lineEdit());
    EXPECT_EQ(field->text(QAccessible::Name), ui().Label1->text());
    // The two "显示颜色" buttons say which text they show.
    EXPECT_NE(
        Accessible(ui().Button6)->text(QAccessible::Name), Accessible(ui().Button7)->text(QAccessible::Name));
}

// Its field drops typing, so the lookup kind offers a screen reader its list
// alone: a box to choose from, not an editable one.
TEST_F(WindowAccessibility, TheLookupKindIsAListToChooseFrom)
{
    QAccessibleInterface* box = Accessible(ui().ComboBox1);
    EXPECT_EQ(box->role(), QAccessible::ComboBox);
    EXPECT_FALSE(box->state().editable);
    EXPECT_TRUE(box->state().expandable);
    EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("Delphi颜色"));
    ASSERT_EQ(box->childCount(), 1);
    EXPECT_EQ(box->child(0)->object(), static_cast<QObject*>(ui().ComboBox1->view()));
    EXPECT_EQ(box->indexOfChild(box->child(0)), 0);
    EXPECT_TRUE(box->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));

    // The keys still choose, and typing is still dropped.
    ui().ComboBox1->setFocus();
    ui().ComboBox1->setCurrentIndex(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("颜色编码"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    EXPECT_EQ(ui().ComboBox1->currentText(), QStringLiteral("颜色编码"));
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
    // The colour box takes no focus: the buttons that change it describe it,
    // for a screen reader's where-am-I on them.
    for (QWidget* button : { ui().Button2, ui().Button6, ui().Button7, ui().Button8 })
        EXPECT_EQ(description(button),
            QStringLiteral("色标：颜色代码 $F0CAA6，RGB值 166,202,240，最接近：clSkyBlue"))
            << button->objectName().toStdString();
}

// A screen reader hears an action's result where the focus stays: on the
// button. The window's notification carries it, named with the result.
TEST_F(WindowAccessibility, EachActionTellsItsResultThroughTheNotification)
{
    QAccessibleInterface* notification = Accessible(form.Announcer1);
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(form.Announcer1->focusPolicy(), Qt::NoFocus);

    struct Action {
        QLineEdit* field;
        const char* typed;
        QPushButton* button;
        const char* said;
    };
    const Action actions[] = {
        { ui().Edit1, "clSkyBlue", ui().Button2, "查询结果：clSkyBlue，颜色代码 $F0CAA6，RGB值 166,202,240" },
        { ui().Edit1, "clskyblue", ui().Button2, "查询结果：clSkyBlue，颜色代码 $F0CAA6，RGB值 166,202,240" },
        { ui().Edit2, "#FF8000", ui().Button7,
            "显示颜色：颜色代码 $0080FF，16进制颜色代码 #FF8000，RGB值 255,128,0，最接近：clWebDarkOrange" },
        { ui().Edit2, "$F0CAA6", ui().Button7,
            "显示颜色：颜色代码 $F0CAA6，16进制颜色代码 #A6CAF0，RGB值 166,202,240，最接近：clSkyBlue" },
        { ui().Edit3, "255,0,0", ui().Button6,
            "显示颜色：颜色代码 $FF，16进制颜色代码 #FF0000，RGB值 255,0,0，最接近：clRed" },
    };
    for (const Action& a : actions) {
        Type(a.field, QString::fromUtf8(a.typed));
        Click(a.button);
        EXPECT_EQ(notification->text(QAccessible::Name), QString::fromUtf8(a.said)) << a.typed;
        EXPECT_TRUE(form.Announcer1->isVisible()) << a.typed;
        EXPECT_NE(QApplication::focusWidget(), form.Announcer1);
    }

    // A code field that shows nothing says nothing new.
    Type(ui().Edit2, QStringLiteral("clSkyBlue"));
    Click(ui().Button7);
    EXPECT_EQ(notification->text(QAccessible::Name),
        QStringLiteral("显示颜色：颜色代码 $FF，16进制颜色代码 #FF0000，RGB值 255,0,0，最接近：clRed"));
}

} // namespace
