// The window used with the keyboard alone and a screen reader: fields read
// whole through their accessible text, context menus by Shift+F10 with their
// first item active.
#include "ModalBoxes.h"
#include "WindowFixture.h"

#include "platform/Announcer.h"
#include "platform/QtSystemColors.h"

#include <QAccessible>
#include <QClipboard>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

namespace {

class WindowKeyboard : public WindowTest {
protected:
    // The menu comes once the key press has been handled, as the Menu key's
    // request does.
    static void PressShiftF10()
    {
        Press(Qt::Key_F10, Qt::ShiftModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    // Opens the focused control's menu with Shift+F10 and returns the text
    // of its active item, then closes it with Escape. Empty when no menu
    // opened.
    static QString ActiveItemOnShiftF10(QString* menuName = nullptr)
    {
        QString active = QStringLiteral("<no menu>");
        AnswerMenus([] { PressShiftF10(); },
            [&](QMenu* menu) {
                // The first item is made active once the menu runs.
                QCoreApplication::processEvents();
                active = menu->activeAction() ? menu->activeAction()->text() : QStringLiteral("<none>");
                if (menuName != nullptr)
                    *menuName = menu->objectName();
                QTest::keyClick(menu, Qt::Key_Escape);
            });
        return active;
    }
};

// Orca reads a field from its text-attribute runs: each offset of the text,
// and its end, lies in one run over the whole text, so that no run joined
// from them ends before the last character.
TEST_F(WindowKeyboard, FieldsOfferTheirWholeTextAsOneRun)
{
    ShowTable();
    PressRow(20); // clSkyBlue
    Type(ui().Edit1, QStringLiteral("clSkyBlue"));
    ui().Edit2->setFocus();
    struct Field {
        QLineEdit* edit;
        const char* text;
    };
    for (const Field& f : { Field { ui().Edit1, "clSkyBlue" }, Field { ui().Edit2, "clSkyBlue $F0CAA6" },
             Field { ui().Edit3, "166,202,240" }, Field { ui().Edit4, "#A6CAF0" } }) {
        const QString expected = QString::fromUtf8(f.text);
        ASSERT_EQ(f.edit->text(), expected);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(f.edit);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::EditableText);
        EXPECT_TRUE(accessible->state().editable);
        EXPECT_EQ(accessible->text(QAccessible::Value), expected);
        QAccessibleTextInterface* text = accessible->textInterface();
        ASSERT_NE(text, nullptr) << f.text;
        const int length = static_cast<int>(expected.size());
        EXPECT_EQ(text->characterCount(), length);
        EXPECT_EQ(text->text(0, length), expected);
        for (int offset : { 0, length / 2, length - 1, length }) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0) << f.text << " at " << offset;
            EXPECT_EQ(end, length) << f.text << " at " << offset;
        }
        EXPECT_NE(accessible->editableTextInterface(), nullptr);
    }
    // The label beside a field still names it.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(ui().Edit3)->text(QAccessible::Name), ui().Label4->text());
}

// What a screen reader's user may do to a field through its text: select,
// move the caret, and edit.
TEST_F(WindowKeyboard, FieldsAreEditedThroughTheirAccessibleText)
{
    QLineEdit& edit = *ui().Edit3;
    edit.setText(QStringLiteral("1,2,3"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
    QAccessibleTextInterface* text = accessible->textInterface();
    text->setSelection(0, 2, 5);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("2,3"));
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(2, 5));
    EXPECT_EQ(text->selectionCount(), 1);
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(1);
    EXPECT_EQ(edit.cursorPosition(), 1);

    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    editable->replaceText(2, 3, QStringLiteral("200"));
    EXPECT_EQ(edit.text(), QStringLiteral("1,200,3"));
    editable->insertText(0, QStringLiteral("10"));
    editable->deleteText(2, 3);
    EXPECT_EQ(edit.text(), QStringLiteral("10,200,3"));
    editable->deleteText(5, 99); // past the end: up to the end
    EXPECT_EQ(edit.text(), QStringLiteral("10,20"));
    accessible->setText(QAccessible::Value, QStringLiteral("0,0,0"));
    EXPECT_EQ(edit.text(), QStringLiteral("0,0,0"));
}

// Shift+F10 opens the focused control's menu as the Menu key does, and a
// menu opened by a key starts on its first item, which a screen reader
// then speaks.
TEST_F(WindowKeyboard, ShiftF10OpensTheFocusedControlsMenuOnItsFirstItem)
{
    ShowTable();
    PressRow(20);
    ASSERT_EQ(QApplication::focusWidget(), &grid());
    QString menu;
    EXPECT_EQ(ActiveItemOnShiftF10(&menu), QStringLiteral("复制颜色代码\t$F0CAA6"));
    EXPECT_EQ(menu, QStringLiteral("StringGrid1Menu"));
    // The row stays where it was.
    EXPECT_EQ(grid().Row(), 20);

    ui().Memo2->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), ui().Memo2);
    const QString first = ActiveItemOnShiftF10(&menu);
    EXPECT_EQ(menu, QStringLiteral("Memo2Menu"));
    EXPECT_FALSE(first.startsWith(QLatin1Char('<'))) << first.toStdString();
}

// A menu opened by a key never opens under the resting pointer (a window
// manager whose focus follows the pointer would take the keyboard from it
// and close it); it stays at the same height beside the pointer instead.
TEST_F(WindowKeyboard, AMenuOpenedByAKeyLeavesTheRestingPointerOutside)
{
    ShowTable();
    PressRow(20);
    // Where Shift+F10 opens the control's menu, the window active again.
    const auto placeOnShiftF10 = [](QWidget* control) {
        control->activateWindow();
        QCoreApplication::processEvents();
        control->setFocus();
        QRect place;
        AnswerMenus([] { PressShiftF10(); },
            [&](QMenu* menu) {
                place = menu->geometry();
                QTest::keyClick(menu, Qt::Key_Escape);
            });
        return place;
    };
    const std::pair<const char*, std::function<QPoint(const QRect&)>> pointers[] = {
        { "in the middle", [](const QRect& r) { return r.center(); } },
        { "at the top left corner", [](const QRect& r) { return r.topLeft() + QPoint(1, 1); } },
        { "at the bottom right corner", [](const QRect& r) { return r.bottomRight() - QPoint(1, 1); } },
    };
    for (QWidget* control : { static_cast<QWidget*>(&grid()), static_cast<QWidget*>(ui().Memo2) }) {
        QCursor::setPos(0, 0);
        const QRect away = placeOnShiftF10(control);
        ASSERT_FALSE(away.isEmpty()) << control->objectName().toStdString();
        ASSERT_FALSE(away.contains(QCursor::pos()));
        for (const auto& [where, pointer] : pointers) {
            QCursor::setPos(pointer(away));
            const QRect place = placeOnShiftF10(control);
            EXPECT_FALSE(place.contains(QCursor::pos()))
                << control->objectName().toStdString() << ", " << where;
            EXPECT_EQ(place.top(), away.top()) << control->objectName().toStdString() << ", " << where;
            EXPECT_EQ(place.size(), away.size()) << control->objectName().toStdString() << ", " << where;
        }
    }
    // Where the pointer is out of the way the row's menu opens at the row.
    QCursor::setPos(0, 0);
    EXPECT_EQ(placeOnShiftF10(&grid()).left(),
        grid().viewport()->mapToGlobal(grid().CellRect(grid().Col(), 20).center()).x());
}

// The readout under the swatch is a Tab stop after the controls: a screen
// reader reads its text on one line (the nearest constant and ΔE) and, as
// its description, the constants of the same colour; Shift+F10 opens its menu;
// a click does not take the focus to it.
TEST_F(WindowKeyboard, TheReadoutIsTheLastTabStop)
{
    QLabel& readout = *ui().Label6;
    Click(&readout);
    EXPECT_NE(QApplication::focusWidget(), &readout);
    ui().Button8->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &readout);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&readout);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().focusable);
    EXPECT_TRUE(accessible->state().focused);
    const QString name = accessible->text(QAccessible::Name);
    EXPECT_TRUE(name.contains(QStringLiteral("最接近")) && name.contains(QStringLiteral("ΔE")))
        << name.toStdString();
    // One line, as the tooltip's first; the same-coloured constants after it.
    EXPECT_FALSE(name.contains(QLatin1Char('\n'))) << name.toStdString();
    EXPECT_EQ(name + QLatin1Char('\n') + accessible->text(QAccessible::Description), readout.toolTip());
    EXPECT_TRUE(accessible->text(QAccessible::Description).startsWith(QStringLiteral("同色常量：")))
        << readout.toolTip().toStdString();
    QString menu;
    EXPECT_FALSE(ActiveItemOnShiftF10(&menu).startsWith(QLatin1Char('<')));
    EXPECT_EQ(menu, QStringLiteral("Label6Menu"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ui().Button1);
}

// A menu opened with the mouse is left as the mouse opened it: no item
// active under a pointer that points elsewhere.
TEST_F(WindowKeyboard, AMenuOpenedByTheMouseStartsWithNoItemActive)
{
    ShowTable();
    PressRow(20);
    QString active;
    AnswerMenus(
        [&] {
            const QRect cell = grid().CellRect(3, 20);
            QTest::mousePress(grid().viewport(), Qt::RightButton, {}, cell.center());
            QContextMenuEvent event(
                QContextMenuEvent::Mouse, cell.center(), grid().viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(grid().viewport(), &event);
        },
        [&](QMenu* menu) {
            QCoreApplication::processEvents();
            active = menu->activeAction() ? menu->activeAction()->text() : QStringLiteral("<none>");
            QTest::keyClick(menu, Qt::Key_Escape);
        });
    EXPECT_EQ(active, QStringLiteral("<none>"));
}

// Nothing on the screen shows a copy: a screen reader is told what was
// copied, and a colour read from the clipboard is told as a read, not a pick.
TEST_F(WindowKeyboard, CopiesAndReadsAreToldAsWhatTheyAre)
{
    ShowTable();
    PressRow(20);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("$F0CAA6"));
    EXPECT_EQ(form.Announcer1->Text(), QStringLiteral("已复制：$F0CAA6"));

    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); // the swatch's code
    EXPECT_EQ(form.Announcer1->Text(), QStringLiteral("已复制：") + QApplication::clipboard()->text());

    QApplication::clipboard()->setText(QStringLiteral("#FF8000"));
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ui().Edit4->text(), QStringLiteral("#FF8000"));
    EXPECT_TRUE(form.Announcer1->Text().startsWith(QStringLiteral("已读取剪贴板中的文本：颜色代码 $0080FF")))
        << form.Announcer1->Text().toStdString();
}

// Qt's own texts speak the window's language: the preview box's standard
// items are Chinese beside its "复制为"; the message box keeps its one "OK"
// (below).
TEST_F(WindowKeyboard, QtsOwnTextsAreChinese)
{
    ui().Memo2->setFocus();
    QStringList items;
    AnswerMenus([] { PressShiftF10(); },
        [&](QMenu* menu) {
            for (const QAction* each : menu->actions()) {
                if (!each->isSeparator())
                    items << each->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
            }
            QTest::keyClick(menu, Qt::Key_Escape);
        });
    EXPECT_TRUE(items.contains(QStringLiteral("复制(C)"))) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("全选"))) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("复制为")));
    for (const QString& item : items) {
        EXPECT_FALSE(item.contains(QStringLiteral("Copy")) || item.contains(QStringLiteral("Select")))
            << item.toStdString();
    }
}

TEST_F(WindowKeyboard, TheMessageBoxKeepsItsOKButton)
{
    Type(ui().Edit1, QStringLiteral("clNoSuchColour"));
    const std::vector<SeenBox> boxes = AnswerBoxes([&] { Click(ui().Button2); }, 0, true);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_TRUE(boxes[0].copied.contains(QStringLiteral("\nOK   \n"))) << boxes[0].copied.toStdString();
}

// Once a message box is closed the keyboard is back on the control that
// had it, with a focus a screen reader hears.
TEST_F(WindowKeyboard, TheFocusComesBackAfterAMessageBox)
{
    Type(ui().Edit1, QStringLiteral("clNoSuchColour"));
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), ui().Button2);
    const std::vector<SeenBox> boxes = AnswerBoxes([] { Press(Qt::Key_Space); }, Qt::Key_Escape);
    ASSERT_EQ(boxes.size(), 1U);
    // The window system tells of the activation as an event of its own.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), ui().Button2);
    EXPECT_EQ(QApplication::activeWindow(), &form);
}

// The preview box has no scroll bars and no caret: whatever would scroll
// it, its sample text stays where it was drawn, or the box looks empty.
TEST_F(WindowKeyboard, ThePreviewKeepsItsTextInView)
{
    TMemo& preview = *ui().Memo2;
    const auto firstLine = [&] { return preview.cursorRect(QTextCursor(preview.document())); };
    preview.setFocus();
    const QRect shown = firstLine();
    ASSERT_TRUE(preview.viewport()->rect().contains(shown));
    const std::pair<const char*, std::function<void()>> ways[] = {
        { "Ctrl+A", [] { Press(Qt::Key_A, Qt::ControlModifier); } },
        { "Down", [] { Press(Qt::Key_Down); } },
        { "Ctrl+End", [] { Press(Qt::Key_End, Qt::ControlModifier); } },
        { "End", [] { Press(Qt::Key_End); } },
        { "PageDown", [] { Press(Qt::Key_PageDown); } },
        { "Space", [] { Press(Qt::Key_Space); } },
        { "wheel",
            [&] {
                const QPointF at = preview.viewport()->rect().center();
                QWheelEvent wheel(at, preview.viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(preview.viewport(), &wheel);
            } },
    };
    for (const auto& [way, act] : ways) {
        preview.setFocus();
        act();
        EXPECT_EQ(firstLine(), shown) << way;
        EXPECT_EQ(preview.verticalScrollBar()->value(), 0) << way;
        EXPECT_EQ(preview.horizontalScrollBar()->value(), 0) << way;
    }
}

// Nothing else shows that the preview box has the keyboard: it draws a frame
// inside its edge that stands out from whatever background it shows.
TEST_F(WindowKeyboard, ThePreviewShowsItsFocus)
{
    TMemo& preview = *ui().Memo2;
    const auto edgePixel = [&] {
        const QImage shot = preview.viewport()->grab().toImage();
        return shot.pixelColor(1, shot.height() / 2);
    };
    for (const TColor background :
        { TColor(0xFFFFFF), TColor(0x000000), TColor(0xF0CAA6), TColor(0x800000) }) {
        preview.SetColor(background);
        ui().Edit3->setFocus();
        EXPECT_EQ(edgePixel(), ToQColor(background)) << std::hex << background;
        Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &preview);
        const QColor edge = edgePixel();
        EXPECT_GE(std::abs(qGray(edge.rgb()) - qGray(ToQColor(background).rgb())), 128)
            << std::hex << background << " edge " << edge.name().toStdString();
    }
}

} // namespace
