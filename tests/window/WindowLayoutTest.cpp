/*
 * Checks the main window's frame, where each control sits, what it reads and whether it is on at
 * start, then the keyboard's Tab cycle and where the window lands on the screen, all through the
 * WindowTest fixture's form, ui() and grid(). The layout tests compare against fixed rectangles,
 * loosening the check only for labels on the form, whose width follows their text. The focus tests
 * drive the fixture's Click and Press helpers and read the object name of
 * QApplication::focusWidget after each key, so the expected strings are lists of object names.
 */
#include "WindowFixture.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <cstdlib>

namespace {

using WindowLayout = WindowTest;

// Equal size, minimum and maximum keep the frame from being resized at all, and without the
// minimise and maximise hints only the close button is offered.
TEST_F(WindowLayout, FrameIsAFixedSizeDialogCaptionedTinctavo)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tinctavo"));
    EXPECT_EQ(form.size(), QSize(717, 733));
    EXPECT_EQ(form.minimumSize(), QSize(717, 733));
    EXPECT_EQ(form.maximumSize(), QSize(717, 733));
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Type Qt::Window with no parent widget makes the form a top-level window rather than a child
    // dialog of another window.
    EXPECT_EQ(form.windowType(), Qt::Window); // a window of its own, on the taskbar
    EXPECT_EQ(form.parentWidget(), nullptr);
}

TEST_F(WindowLayout, ControlsSitWhereTheFormPutsThem)
{
    struct Place {
        const char* name;
        QRect rect;
    };
    // Each rectangle is {x, y, width, height} in the coordinates of the widget's parent, which is
    // why RzStatusPane1 and RzStatusPane2 start at y 0 inside RzStatusBar1 rather than at the
    // form's y 714.
    const Place places[] = {
        { "Label1", { 552, 86, 84, 13 } },
        { "Label2", { 552, 221, 36, 13 } },
        { "Label3", { 552, 330, 60, 13 } },
        { "Label4", { 552, 440, 32, 13 } },
        { "Label5", { 552, 381, 96, 13 } },
        { "Button1", { 552, 8, 145, 25 } },
        { "StringGrid1", { 0, 0, 537, 714 } },
        { "Button2", { 552, 183, 145, 25 } },
        { "Memo1", { 552, 248, 89, 65 } },
        { "Edit1", { 552, 148, 145, 21 } },
        { "Edit2", { 552, 354, 145, 21 } },
        { "Button3", { 415, 648, 75, 25 } },
        { "Button4", { 552, 47, 145, 25 } },
        { "ComboBox1", { 552, 113, 145, 21 } },
        { "Edit3", { 552, 464, 145, 21 } },
        { "Button5", { 496, 648, 75, 25 } },
        { "Memo2", { 552, 560, 145, 33 } },
        { "RadioButton1", { 552, 514, 113, 17 } },
        { "RadioButton2", { 552, 537, 113, 17 } },
        { "RzStatusBar1", { 0, 714, 717, 19 } },
        { "RzStatusPane1", { 0, 0, 409, 19 } },
        { "RzStatusPane2", { 409, 0, 194, 19 } },
        { "Button6", { 590, 437, 107, 21 } },
        { "Button7", { 622, 327, 75, 21 } },
        { "Edit4", { 552, 397, 145, 21 } },
    };
    for (const Place& place : places) {
        auto* widget = form.findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(widget, nullptr) << place.name;
        // Only labels placed directly on the form get the looser check; any other named widget,
        // labels inside other containers included, must match its rectangle exactly.
        if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->parentWidget() == &form) {
            // Labels size themselves to their text, from the same corner.
            EXPECT_EQ(label->pos(), place.rect.topLeft()) << place.name;
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << place.name;
            // The bound 697 is 552 + 145, the edge where the 145-wide buttons and fields at x 552
            // end, so a long label may grow to that column but not past it.
            EXPECT_LE(label->geometry().right(), 697) << place.name;
        } else {
            EXPECT_EQ(widget->geometry(), place.rect) << place.name;
        }
    }
    // The RGB label ends before the button beside it.
    EXPECT_LT(ui().Label4->geometry().right(), ui().Button6->geometry().left());
}

TEST_F(WindowLayout, TextsAndStatesAtStart)
{
    EXPECT_EQ(ui().Button1->text(), QStringLiteral("显示颜色表"));
    EXPECT_EQ(ui().Button2->text(), QStringLiteral("查询"));
    EXPECT_EQ(ui().Button4->text(), QStringLiteral("导出颜色表"));
    EXPECT_EQ(ui().Button6->text(), QStringLiteral("显示颜色"));
    EXPECT_EQ(ui().Button7->text(), QStringLiteral("显示颜色"));
    EXPECT_EQ(ui().Label1->text(), QStringLiteral("颜色查询类型："));
    EXPECT_EQ(ui().Label2->text(), QStringLiteral("色标："));
    EXPECT_EQ(ui().Label3->text(), QStringLiteral("颜色代码："));
    EXPECT_EQ(ui().Label4->text(), QStringLiteral("RGB值"));
    EXPECT_EQ(ui().Label5->text(), QStringLiteral("16进制颜色代码："));
    EXPECT_EQ(ui().RadioButton1->text(), QStringLiteral("背景颜色"));
    EXPECT_EQ(ui().RadioButton2->text(), QStringLiteral("字体颜色"));
    EXPECT_TRUE(ui().RadioButton1->isChecked());
    EXPECT_FALSE(ui().RadioButton2->isChecked());

    EXPECT_EQ(ui().ComboBox1->currentText(), QStringLiteral("Delphi颜色"));
    // With the index at -1 and no current item, a non-empty currentText can only come from an
    // editable box's line edit, so the caption is typed text, not a selected item.
    EXPECT_EQ(ui().ComboBox1->currentIndex(), -1);
    EXPECT_EQ(ui().ComboBox1->count(), 2);
    EXPECT_EQ(ui().ComboBox1->itemText(1), QStringLiteral("颜色编码"));

    // isVisible, not isHidden, is checked, so these buttons must not show even once the form is on
    // screen.
    for (QPushButton* hidden : { ui().Button3, ui().Button4, ui().Button5 })
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_FALSE(ui().Memo1->isEnabled());
    EXPECT_TRUE(ui().Memo1->isReadOnly());
    EXPECT_TRUE(ui().Memo2->isReadOnly());
    EXPECT_EQ(ui().Memo2->toPlainText(), QStringLiteral("颜色"));
    EXPECT_TRUE(ui().Memo2->font().bold());
    EXPECT_EQ(ui().Memo2->font().pointSize(), 14);
    EXPECT_EQ(form.font().pointSize(), 8);
    for (QLineEdit* edit : { ui().Edit1, ui().Edit2, ui().Edit3, ui().Edit4 })
        EXPECT_TRUE(edit->text().isEmpty());

    EXPECT_EQ(grid().RowCount(), 5);
    EXPECT_EQ(grid().ColCount(), 5);
    EXPECT_EQ(grid().ColWidthsText(), QStringLiteral("15,121,102,116,146"));
    EXPECT_EQ(grid().DefaultRowHeight(), 24);
}

TEST_F(WindowLayout, StatusBarShowsTheCreditRightAlignedInItsSecondPane)
{
    EXPECT_TRUE(ui().RzStatusPane1->text().isEmpty());
    EXPECT_EQ(ui().RzStatusPane2->text(), QStringLiteral("By:Orvast"));
    EXPECT_TRUE(ui().RzStatusPane2->alignment().testFlag(Qt::AlignRight));
}

TEST_F(WindowLayout, TabVisitsTheVisibleControlsInOrder)
{
    Click(ui().Button1);
    QStringList visited { QApplication::focusWidget()->objectName() };
    // Fourteen presses from Button1 cover the fourteen stops and land on Button1 again, which
    // shows the cycle wraps; hidden Button3 to Button5, disabled Memo1 and the labels other than
    // Label6 never appear.
    for (int i = 0; i < 14; ++i) {
        Press(Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // The readout under the swatch (Label6) comes after the controls.
    EXPECT_EQ(visited.join(QLatin1Char(' ')).toStdString(),
        "Button1 StringGrid1 Button2 Edit1 Edit2 ComboBox1 Edit3 Memo2 RadioButton1 Button6 Button7 Edit4 "
        "Button8 Label6 Button1");
}

} // namespace

namespace {

TEST_F(WindowLayout, TabReachesOnlyTheCheckedRadioButton)
{
    auto focused = [] { return QApplication::focusWidget()->objectName().toStdString(); };
    // A fresh window: back from 显示颜色 (RGB), which did nothing.
    Click(ui().Button6);
    // The radio pair shares one Tab stop, so going back from Button6 must reach RadioButton1 and
    // then jump straight to Memo2, skipping RadioButton2.
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "RadioButton1");
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "Memo2");
    Press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "RadioButton1");

    // Checking the other button hands it the tab stop.
    Click(ui().RadioButton2);
    Press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "Button6");
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "RadioButton2");
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "Memo2");

    // A press that ends off the button focuses it without checking it; the
    // tab stop stays with the checked one.
    QTest::mousePress(ui().RadioButton1, Qt::LeftButton);
    // Releasing at (-20, -20) puts the pointer outside the button, so the press focuses
    // RadioButton1 but the click is not completed and RadioButton2 stays checked.
    QTest::mouseRelease(ui().RadioButton1, Qt::LeftButton, {}, QPoint(-20, -20));
    ASSERT_EQ(focused(), "RadioButton1");
    ASSERT_TRUE(ui().RadioButton2->isChecked());
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "Memo2");
    Press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "RadioButton2");
    Press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "Button6");
}

TEST_F(WindowLayout, ShiftTabVisitsTheVisibleControlsInReverseOrder)
{
    Click(ui().Edit4);
    Press(Qt::Key_Tab); // 屏幕取色, the last control
    Press(Qt::Key_Tab); // the readout, after the controls
    QStringList visited { QApplication::focusWidget()->objectName() };
    // Starting on Label6, fourteen Shift+Tab presses run through every stop in reverse and come
    // back to Label6, mirroring the forward test.
    for (int i = 0; i < 14; ++i) {
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited.join(QLatin1Char(' ')).toStdString(),
        "Label6 Button8 Edit4 Button7 Button6 RadioButton1 Memo2 Edit3 ComboBox1 Edit2 Edit1 Button2 "
        "StringGrid1 "
        "Button1 "
        "Label6");
}

TEST_F(WindowLayout, TheWholeWindowIsCentredOnTheScreensAvailableArea)
{
    // availableGeometry leaves out the screen's reserved areas, and frameGeometry includes the
    // title bar, so the whole window, not only its client area, is what must be centred.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offset = form.frameGeometry().center() - area.center();
    // One pixel of slack absorbs the rounding of integer QRect centres; for example, a 717-wide
    // client area centres on a half pixel that rounds either way.
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
}

} // namespace
