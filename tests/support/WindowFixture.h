#pragma once

#include "Unit1.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// Failed comparisons of texts print the texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A shown main window, driven through its real widgets.
class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form1 = &form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QApplication::setActiveWindow(&form);
    }
    void TearDown() override { Form1 = nullptr; }

    Ui::TForm1& ui() { return *form.ui(); }
    TStringGrid& grid() { return *ui().StringGrid1; }

    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Clicks the middle of a control as a pointer does: the press goes to
    // whatever is under it, the control or a part of it (a combo box's field).
    void ClickOn(QWidget* control)
    {
        const QPoint centre = control->rect().center();
        QWidget* under = control->childAt(centre);
        QWidget* target = under ? under : control;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(control, centre));
    }

    void ShowTable() { Click(ui().Button1); }

    // Scrolls a data row into view and presses the mouse on one of its cells.
    void PressRow(int row, int col = 2)
    {
        if (grid().CellRect(col, row).isEmpty())
            grid().verticalScrollBar()->setValue(row - 1);
        const QPoint centre = grid().CellRect(col, row).center();
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, centre);
    }

    // Keys go where the user's keys go: to the widget that has the focus.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Clicks into a field, selects its text and types over it.
    void Type(QLineEdit* edit, const QString& text)
    {
        Click(edit);
        Press(Qt::Key_A, Qt::ControlModifier);
        Press(Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

public:
    TStringGrid& ui_grid() { return grid(); }

protected:
    TForm1 form;
};
