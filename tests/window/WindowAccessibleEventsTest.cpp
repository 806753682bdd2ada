// What the window tells assistive tools as it is used, counted where Qt hands
// it to its platform bridge: few enough events that a screen reader keeps up
// with a held arrow key, and a control's focus before anything else of it.
// Qt sends no events unless an assistive tool listens, so these run with
// Qt's accessibility switched on (on a private accessibility bus, see
// run-on-accessibility-bus.sh); elsewhere they are skipped.
#include "WindowFixture.h"

#include "platform/AccessibleEventFilter.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include <string>
#include <vector>

namespace {

struct Told {
    QAccessible::Event type;
    QObject* object;
    int child;
};

std::vector<Told>* told = nullptr;

void Record(QAccessibleEvent* event)
{
    if (told != nullptr)
        told->push_back({ event->type(), event->object(), event->child() });
}

class WindowAccessibleEvents : public WindowTest {
protected:
    void SetUp() override
    {
        // The bridge switches itself on once it has joined the accessibility
        // bus; the bound only ends a run without one.
        if (qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
            || !QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            GTEST_SKIP() << "Qt's accessibility is off: no assistive tool listens";
        WindowTest::SetUp();
        // Recorded behind the filter, where the platform bridge would be.
        RemoveAccessibleEventFilter();
        before_ = QAccessible::installUpdateHandler(&Record);
        InstallAccessibleEventFilter();
        told = &seen_;
    }
    void TearDown() override
    {
        told = nullptr;
        RemoveAccessibleEventFilter();
        QAccessible::installUpdateHandler(before_);
        InstallAccessibleEventFilter();
        WindowTest::TearDown();
    }

    static bool IsTextOrCaret(QAccessible::Event type)
    {
        return type == QAccessible::TextInserted || type == QAccessible::TextRemoved
            || type == QAccessible::TextUpdated || type == QAccessible::TextCaretMoved
            || type == QAccessible::TextSelectionChanged;
    }

    std::vector<Told> seen_;

private:
    QAccessible::UpdateHandler before_ = nullptr;
};

// Twenty rows down with the arrow key, faster than it repeats: the first
// move is told at once, the others as one, the row landed on, once the keys
// pause. Each told move is the row's selection (SelectionRemove,
// SelectionAdd, SelectionWithin) and its focused cell, nothing of the three
// fields it rewrites.
TEST_F(WindowAccessibleEvents, ABurstOfRowMovesIsToldAsItsFirstAndLandedRow)
{
    ShowTable();
    PressRow(1);
    // The burst starts from rest, well past the pause that ends one.
    QTest::qWait(1000);
    seen_.clear();
    const auto focusTold = [this](int row) {
        const int cell = grid().AccessibleChildIndex(grid().Col(), row);
        for (const Told& each : seen_) {
            if (each.type == QAccessible::Focus && each.object == &grid() && each.child == cell)
                return true;
        }
        return false;
    };
    constexpr int moves = 20;
    QElapsedTimer burst;
    burst.start();
    Press(Qt::Key_Down);
    EXPECT_TRUE(focusTold(2)) << "the first move of a burst is told at once";
    for (int i = 1; i < moves; ++i)
        Press(Qt::Key_Down);
    // A burst that took a slow machine over a second has a row told each
    // second besides.
    const auto toldMoves = static_cast<std::size_t>(2 + burst.elapsed() / 1000);
    ASSERT_EQ(grid().Row(), 1 + moves);
    ASSERT_EQ(ui().Edit4->text(), grid().Cell(3, 1 + moves));
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusTold(1 + moves); }, 10000))
        << "the landed row is never told";
    std::string kinds;
    for (const Told& each : seen_)
        kinds += std::to_string(static_cast<int>(each.type)) + ':' + each.object->objectName().toStdString()
            + ' ';
    constexpr std::size_t perMove = 4;
    EXPECT_LE(seen_.size(), toldMoves * perMove) << kinds;
    std::size_t toldBetween = 0;
    for (int row = 3; row < 1 + moves; ++row)
        toldBetween += focusTold(row) ? 1 : 0;
    EXPECT_LE(toldBetween, toldMoves - 2) << "rows told within the burst: " << kinds;
    for (const Told& each : seen_) {
        EXPECT_FALSE(IsTextOrCaret(each.type)) << each.object->objectName().toStdString();
        EXPECT_NE(each.type, QAccessible::DescriptionChanged) << each.object->objectName().toStdString();
    }
}

// Into a field by Tab, empty or filled: its focus is told before its caret,
// or a screen reader speaks the caret's text without the field's name.
TEST_F(WindowAccessibleEvents, AFieldsFocusComesBeforeItsCaret)
{
    struct Field {
        const char* name;
        QLineEdit* edit;
        const char* text;
    };
    for (const Field& f : { Field { "empty lookup field", ui().Edit1, "" },
             Field { "filled lookup field", ui().Edit1, "clSkyBlue" },
             Field { "filled code field", ui().Edit2, "$F0CAA6" } }) {
        f.edit->setText(QString::fromUtf8(f.text));
        ui().Button1->setFocus();
        QCoreApplication::processEvents();
        seen_.clear();
        f.edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        std::vector<QAccessible::Event> ofField;
        for (const Told& each : seen_) {
            if (each.object == f.edit)
                ofField.push_back(each.type);
        }
        ASSERT_FALSE(ofField.empty()) << f.name;
        EXPECT_EQ(ofField.front(), QAccessible::Focus) << f.name;
    }
}

// The lookup kind chosen with the arrow keys is told through its edit field,
// whose keyboard the combo box takes.
TEST_F(WindowAccessibleEvents, TheLookupKindChosenWithArrowsIsTold)
{
    // A click on its field gives the combo box the keyboard, as for a user.
    ClickOn(ui().ComboBox1);
    ASSERT_EQ(QApplication::focusWidget(), ui().ComboBox1);
    QCoreApplication::processEvents();
    seen_.clear();
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    ASSERT_EQ(ui().ComboBox1->currentIndex(), 1);
    // The field a screen reader hears of is the focused box's own.
    const QLineEdit* field = qobject_cast<QComboBox*>(QApplication::focusWidget())->lineEdit();
    int told = 0;
    for (const Told& each : seen_)
        told += each.object == field && IsTextOrCaret(each.type);
    EXPECT_GT(told, 0);
}

// Typing in the focused field is still told, character by character.
TEST_F(WindowAccessibleEvents, TypingInTheFocusedFieldIsTold)
{
    ui().Edit1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), ui().Edit1);
    seen_.clear();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("clRed"));
    int inserted = 0;
    int caret = 0;
    for (const Told& each : seen_) {
        if (each.object != ui().Edit1)
            continue;
        inserted += each.type == QAccessible::TextInserted || each.type == QAccessible::TextUpdated;
        caret += each.type == QAccessible::TextCaretMoved;
    }
    EXPECT_EQ(inserted, 5);
    EXPECT_EQ(caret, 5);
}

} // namespace
