#pragma once

#include "Unit1.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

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

    void ShowTable() { Click(ui().Button1); }

    // Scrolls a data row into view and presses the mouse on one of its cells.
    void PressRow(int row, int col = 2)
    {
        if (grid().CellRect(col, row).isEmpty())
            grid().verticalScrollBar()->setValue(row - 1);
        const QPoint centre = grid().CellRect(col, row).center();
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, centre);
    }

    void Type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

public:
    TStringGrid& ui_grid() { return grid(); }

protected:
    TForm1 form;
};
