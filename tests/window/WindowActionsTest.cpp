/*
 * Tests the main window's colour actions: looking a colour up by name or by code (Button2, with
 * ComboBox1 choosing the kind), showing a colour from RGB text (Button6) or from code or web text
 * (Button7), the keyboard handling of the combo box and the buttons, inputs that are refused, and
 * the two diagnostic buttons. The WindowActions fixture seeds the result fields with known values
 * and reads them back through Take, so a test can see exactly what an action changed. LookUp and
 * AnswerBoxes run an action and return the message boxes it raised, so a test can check how many
 * appeared, their text, icon and title.
 */
#include "ModalBoxes.h"
#include "WindowFixture.h"

#include "platform/ApplicationTitle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>

#include <functional>

namespace {

// Everything a refused input must leave as it was.
struct Snapshot {
    // Memo1's colour as Take reads it; the next two fields are Memo2's background and text
    // colours.
    TColor swatch;
    TColor previewBackground;
    TColor previewText;
    QString edit1, edit2, edit3, edit4;
    // The defaulted comparison checks every member, so one equality test in
    // RefusedInputsChangeNothing covers all colours and edits.
    bool operator==(const Snapshot&) const = default;
};

class WindowActions : public WindowTest {
protected:
    // The aggregate initialiser is positional, so its order must follow the order of Snapshot's
    // members.
    Snapshot Take()
    {
        return { ui().Memo1->Color(), ui().Memo2->Color(), ui().Memo2->FontColor(), ui().Edit1->text(),
            ui().Edit2->text(), ui().Edit3->text(), ui().Edit4->text() };
    }

    // Fills the result fields with something recognisable.
    void FillResults()
    {
        // 0x123456 and the "before" texts match no result in these tests, so any write by an
        // action shows up as a difference.
        ui().Memo1->SetColor(0x123456);
        ui().Edit2->setText(QStringLiteral("before2"));
        ui().Edit3->setText(QStringLiteral("before3"));
        ui().Edit4->setText(QStringLiteral("before4"));
    }

    // Focuses the lookup kind as a user does: a click lands on its text field,
    // the widget under the pointer, and the focus goes to the combo box, where
    // the keys then arrive.
    void ClickIntoLookupKind()
    {
        ClickOn(ui().ComboBox1);
        // The assertion stops the test when the click did not leave focus on the combo box,
        // because the key presses that follow go to the focused widget.
        ASSERT_EQ(QApplication::focusWidget(), ui().ComboBox1);
    }

    void ChooseLookupKind(int index)
    {
        ClickIntoLookupKind();
        // An index of -1 (nothing selected) also moves here: one Down brings it to 0, as
        // KeysThatTypeNothingKeepTheComboBoxsOwnHandling shows.
        while (ui().ComboBox1->currentIndex() < index)
            Press(Qt::Key_Down);
        while (ui().ComboBox1->currentIndex() > index)
            Press(Qt::Key_Up);
    }

    std::vector<SeenBox> LookUp(const QString& text)
    {
        // The text is set directly rather than typed; a lookup leaves Edit1 as it was, which the
        // missed cases below check.
        ui().Edit1->setText(text);
        return AnswerBoxes([&] { Click(ui().Button2); });
    }
};

// Name lookup ignores letter case, but surrounding blanks, codes and names without the cl prefix
// all miss.
TEST_F(WindowActions, LookupByNameIgnoresCaseButNotBlanks)
{
    for (const char* name : { "clSkyBlue", "CLSKYBLUE", "clskyblue" }) {
        FillResults();
        EXPECT_TRUE(LookUp(QString::fromLatin1(name)).empty()) << name;
        // TColor keeps red in the low byte: in 0xF0CAA6, A6 is red 166, CA is green 202 and F0 is
        // blue 240, hence "166,202,240" in Edit3.
        EXPECT_EQ(ui().Memo1->Color(), 0xF0CAA6);
        EXPECT_EQ(ui().Edit2->text(), QStringLiteral("$F0CAA6"));
        EXPECT_EQ(ui().Edit3->text(), QStringLiteral("166,202,240"));
        EXPECT_EQ(ui().Edit4->text(), QStringLiteral("before4")); // not the lookup's
    }
    ChooseLookupKind(0); // choosing the item gives the same as the start state
    FillResults();
    LookUp(QStringLiteral("clWebBlack"));
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("$000000"));

    // On each miss there is exactly one box without an icon, the swatch turns white (0xFFFFFF),
    // Edit2 and Edit3 are cleared, and Edit1 keeps the text that missed.
    for (const char* missed : { " clSkyBlue", "clSkyBlue ", "", "$F0CAA6", "SkyBlue" }) {
        FillResults();
        const auto boxes = LookUp(QString::fromLatin1(missed));
        ASSERT_EQ(boxes.size(), 1u) << '"' << missed << '"';
        EXPECT_EQ(boxes[0].text, QStringLiteral("没有找到指定颜色！"));
        EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
        EXPECT_EQ(boxes[0].title, ApplicationTitle());
        EXPECT_EQ(ui().Memo1->Color(), 0xFFFFFF);
        EXPECT_TRUE(ui().Edit2->text().isEmpty());
        EXPECT_TRUE(ui().Edit3->text().isEmpty());
        EXPECT_EQ(ui().Edit1->text(), QString::fromLatin1(missed));
    }
}

// The box handler takes a snapshot while the message is still up; Edit2 and the swatch hold their
// old values then, and Edit2 is empty only after Escape closes the box.
TEST_F(WindowActions, NotFoundMessageComesBeforeTheResultsAreCleared)
{
    FillResults();
    Snapshot whileShown {};
    ui().Edit1->setText(QStringLiteral("nothing"));
    AnswerModal([&] { Click(ui().Button2); },
        [&](QWidget* box) {
            whileShown = Take();
            QTest::keyClick(box, Qt::Key_Escape);
        });
    EXPECT_EQ(whileShown.edit2, QStringLiteral("before2"));
    EXPECT_EQ(whileShown.swatch, 0x123456);
    EXPECT_TRUE(ui().Edit2->text().isEmpty());
}

// When a code is shared, code lookup returns the first name in the table; hex digits in either
// case are accepted after "$".
TEST_F(WindowActions, LookupByCodeGivesTheLowestNumberedName)
{
    ChooseLookupKind(1);
    ASSERT_EQ(ui().ComboBox1->currentText(), QStringLiteral("颜色编码"));
    const std::pair<const char*, const char*> shared[] = {
        { "$000000", "clBlack" },
        { "$000080", "clMaroon" },
        { "$008000", "clGreen" },
        { "$008080", "clOlive" },
        { "$800000", "clNavy" },
        { "$800080", "clPurple" },
        { "$808000", "clTeal" },
        { "$808080", "clGray" },
        { "$C0C0C0", "clSilver" },
        { "$0000FF", "clRed" },
        { "$00FF00", "clLime" },
        { "$00FFFF", "clYellow" },
        { "$FF0000", "clBlue" },
        { "$FF00FF", "clFuchsia" },
        { "$FFFF00", "clAqua" },
        { "$FFFFFF", "clWhite" },
        { "$f0caa6", "clSkyBlue" },
    };
    for (const auto& [code, name] : shared) {
        EXPECT_TRUE(LookUp(QString::fromLatin1(code)).empty()) << code;
        EXPECT_EQ(ui().Edit2->text(), QString::fromLatin1(name)) << code;
    }
    EXPECT_EQ(ui().Memo1->Color(), 0xF0CAA6);
    EXPECT_EQ(ui().Edit3->text(), QStringLiteral("166,202,240"));

    // Each of these gets one box: a missing or "#" prefix, decimal text, five or eight digits, a
    // name, or empty text.
    for (const char* missed : { "F0CAA6", "#A6CAF0", "15780518", "$F0CAA", "$00F0CAA6", "clSkyBlue", "" })
        EXPECT_EQ(LookUp(QString::fromLatin1(missed)).size(), 1u) << missed;
}

// No way of entering text changes the lookup kind, whether by plain keys, Backspace, Ctrl
// shortcuts, Return, Enter, Escape or an input-method commit; its focus may come from a click or
// from Tab.
TEST_F(WindowActions, TheLookupKindTakesNoTyping)
{
    // A paste would have text to insert here, so if Ctrl+V left the field unchanged, the reason
    // cannot be an empty clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    const std::pair<const char*, std::function<void()>> ways[] = {
        { "click", [&] { ClickIntoLookupKind(); } },
        { "Tab",
            [&] {
                Click(ui().Edit2);
                Press(Qt::Key_Tab);
            } },
    };
    for (const auto& [way, focus] : ways) {
        focus();
        ASSERT_EQ(QApplication::focusWidget(), ui().ComboBox1) << way;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xy"));
        Press(Qt::Key_Backspace);
        for (const Qt::Key key : { Qt::Key_V, Qt::Key_X, Qt::Key_A, Qt::Key_Z, Qt::Key_H })
            Press(key, Qt::ControlModifier);
        Press(Qt::Key_Return);
        Press(Qt::Key_Enter);
        Press(Qt::Key_Escape);
        // A character composed with an input method arrives without a key.
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("颜"));
        QApplication::sendEvent(QApplication::focusWidget(), &composed);

        EXPECT_EQ(ui().ComboBox1->currentText(), QStringLiteral("Delphi颜色")) << way;
        // Leaving the field may select the item its text names, which is
        // the same lookup kind as none.
        EXPECT_LE(ui().ComboBox1->currentIndex(), 0) << way;
        EXPECT_EQ(ui().ComboBox1->count(), 2) << way;
    }
    FillResults();
    EXPECT_TRUE(LookUp(QStringLiteral("clSkyBlue")).empty());
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("$F0CAA6"));
}

// Keys that produce no character keep their combo-box meaning: Down from the start state selects
// 0, a second Down selects 1, and Up goes back to 0.
TEST_F(WindowActions, KeysThatTypeNothingKeepTheComboBoxsOwnHandling)
{
    ClickIntoLookupKind();
    Press(Qt::Key_Down);
    EXPECT_EQ(ui().ComboBox1->currentIndex(), 0);
    Press(Qt::Key_Down);
    EXPECT_EQ(ui().ComboBox1->currentText(), QStringLiteral("颜色编码"));
    Press(Qt::Key_Up);
    EXPECT_EQ(ui().ComboBox1->currentIndex(), 0);

    // Alt+Down opens the list, where the arrows and Return choose an item.
    Press(Qt::Key_Down, Qt::AltModifier);
    // This is an assertion because the Down and Return that follow only pick an item while the
    // list is open.
    ASSERT_TRUE(ui().ComboBox1->view()->isVisible());
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    EXPECT_FALSE(ui().ComboBox1->view()->isVisible());
    EXPECT_EQ(ui().ComboBox1->currentIndex(), 1);
    EXPECT_EQ(ui().ComboBox1->count(), 2);
    FillResults();
    ui().Edit1->setText(QStringLiteral("$F0CAA6"));
    Click(ui().Button2);
    // With the code kind selected, $F0CAA6 gives back its name, which proves that choosing the
    // item in the list took effect.
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("clSkyBlue"));

    // Delete types no character, so it still edits the field.
    ClickIntoLookupKind();
    Press(Qt::Key_Home);
    Press(Qt::Key_Delete);
    // Home followed by Delete removes the first character of "颜色编码", leaving "色编码".
    EXPECT_EQ(ui().ComboBox1->currentText(), QStringLiteral("色编码"));
}

TEST_F(WindowActions, EnterOrSpaceOnAFocusedButtonClicksIt)
{
    Type(ui().Edit1, QStringLiteral("clSkyBlue"));
    // Shift+Tab from Edit1 reaches Button2, and Return then clicks it.
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), ui().Button2);
    Press(Qt::Key_Return);
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("$F0CAA6"));

    Click(ui().Edit4);
    Press(Qt::Key_Tab); // past 屏幕取色 and the readout, round to 显示颜色表
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ui().Button1);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    // The table has 163 rows: the first row plus the 162 entries that Button3 lists below.
    EXPECT_EQ(grid().RowCount(), 163);

    Type(ui().Edit3, QStringLiteral("0,0,255"));
    Click(ui().Edit4);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), ui().Button6);
    Press(Qt::Key_Space);
    // Space clicks Button6; RGB text 0,0,255 becomes the web form #0000FF in Edit4.
    EXPECT_EQ(ui().Edit4->text(), QStringLiteral("#0000FF"));
}

// The "D:" part of Edit2 drops leading zero bytes (0x0000FF is written "$FF", 0 is written "$00"),
// while the web part always has six digits.
TEST_F(WindowActions, ShowColourFromRGBText)
{
    struct Case {
        const char* rgb;
        TColor colour;
        const char* edit2;
        const char* edit4;
    };
    const Case cases[] = {
        { "166,202,240", 0xF0CAA6, "D:$F0CAA6  Hex:#A6CAF0", "#A6CAF0" },
        { "192,220,192", 0xC0DCC0, "D:$C0DCC0  Hex:#C0DCC0", "#C0DCC0" },
        { "255,0,0", 0x0000FF, "D:$FF  Hex:#FF0000", "#FF0000" },
        { "0,0,0", 0, "D:$00  Hex:#000000", "#000000" },
        { "300,-1,256", 0x00FF2C, "D:$FF2C  Hex:#2CFF00", "#2CFF00" },
    };
    for (const Case& c : cases) {
        Type(ui().Edit3, QString::fromLatin1(c.rgb));
        EXPECT_TRUE(AnswerBoxes([&] { Click(ui().Button6); }).empty());
        EXPECT_EQ(ui().Memo1->Color(), c.colour) << c.rgb;
        EXPECT_EQ(ui().Edit2->text(), QString::fromLatin1(c.edit2));
        EXPECT_EQ(ui().Edit4->text(), QString::fromLatin1(c.edit4));
        EXPECT_EQ(ui().Edit3->text(), QString::fromLatin1(c.rgb)); // kept as typed
    }
}

// "$" text is in TColor byte order and "#" text is in web RRGGBB order; text after the six web
// digits is ignored, and Edit4 is left alone.
TEST_F(WindowActions, ShowColourFromCodeOrWebText)
{
    struct Case {
        const char* code;
        TColor colour;
        const char* rgb;
    };
    const Case cases[] = {
        { "$F0CAA6", 0xF0CAA6, "166,202,240" },
        { "#A6CAF0", 0xF0CAA6, "166,202,240" },
        { "#a6caf0", 0xF0CAA6, "166,202,240" },
        { "#A6CAF0 and more", 0xF0CAA6, "166,202,240" },
        { "#ABC", 0x000CAB, "171,12,0" },
    };
    for (const Case& c : cases) {
        FillResults();
        ui().Edit2->setText(QString::fromUtf8(c.code));
        EXPECT_TRUE(AnswerBoxes([&] { Click(ui().Button7); }).empty()) << c.code;
        EXPECT_EQ(ui().Memo1->Color(), c.colour) << c.code;
        EXPECT_EQ(ui().Edit3->text(), QString::fromLatin1(c.rgb));
        EXPECT_EQ(ui().Edit2->text(), QString::fromUtf8(c.code));
        EXPECT_EQ(ui().Edit4->text(), QStringLiteral("before4"));
    }

    // A system colour shows the desktop's current colour for that element.
    ui().Edit2->setText(QStringLiteral("$FF000005"));
    Click(ui().Button7);
    const QColor window = QApplication::palette().color(QPalette::Base);
    EXPECT_EQ(ui().Edit3->text(),
        QStringLiteral("%1,%2,%3").arg(window.red()).arg(window.green()).arg(window.blue()));
    EXPECT_EQ(ui().Memo1->Color(), static_cast<TColor>(0xFF000005));
}

// Each refused input leaves the whole snapshot equal to what it was before; for a case with a
// message, exactly one Critical box appears.
TEST_F(WindowActions, RefusedInputsChangeNothing)
{
    struct Case {
        // Pointers to members let a single table of cases drive either button and either edit;
        // they are applied with ui().*.
        QPushButton* Ui::TForm1::*button;
        QLineEdit* Ui::TForm1::*edit;
        const char* text;
        const char* message; // nullptr: no box at all
    };
    const Case cases[] = {
        { &Ui::TForm1::Button6, &Ui::TForm1::Edit3, "", nullptr },
        { &Ui::TForm1::Button6, &Ui::TForm1::Edit3, " ", "' ' is not a valid integer value." },
        { &Ui::TForm1::Button6, &Ui::TForm1::Edit3, "12,34", "List index out of bounds (2)" },
        { &Ui::TForm1::Button6, &Ui::TForm1::Edit3, "166 ,202,240", "'166 ' is not a valid integer value." },
        { &Ui::TForm1::Button7, &Ui::TForm1::Edit2, "#", "'$' is not a valid integer value." },
        { &Ui::TForm1::Button7, &Ui::TForm1::Edit2, "$", "'$' is not a valid integer value." },
        { &Ui::TForm1::Button7, &Ui::TForm1::Edit2, "#GG0000", "'$0000GG' is not a valid integer value." },
        { &Ui::TForm1::Button7, &Ui::TForm1::Edit2, "$F0CAA6 ", "'$F0CAA6 ' is not a valid integer value." },
        { &Ui::TForm1::Button7, &Ui::TForm1::Edit2, "F0CAA6", nullptr },
        { &Ui::TForm1::Button7, &Ui::TForm1::Edit2, " $F0CAA6", nullptr },
        { &Ui::TForm1::Button7, &Ui::TForm1::Edit2, "clSkyBlue", nullptr },
        { &Ui::TForm1::Button7, &Ui::TForm1::Edit2, "D:$F0CAA6  Hex:#A6CAF0", nullptr },
        { &Ui::TForm1::Button7, &Ui::TForm1::Edit2, "", nullptr },
    };
    for (const Case& c : cases) {
        FillResults();
        (ui().*c.edit)->setText(QString::fromLatin1(c.text));
        const Snapshot before = Take();
        const auto boxes = AnswerBoxes([&] { Click(ui().*c.button); });
        EXPECT_TRUE(Take() == before) << '"' << c.text << '"';
        if (c.message == nullptr) {
            EXPECT_TRUE(boxes.empty()) << c.text;
        } else {
            ASSERT_EQ(boxes.size(), 1u) << c.text;
            EXPECT_EQ(boxes[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        }
    }
}

TEST_F(WindowActions, DiagnosticButtonsShowTheirBoxes)
{
    // Button3 raises one box for each table entry, 162 in all; entry 19 is clSkyBlue, matching
    // grid row 20, since rows run one ahead of entries.
    const auto entries = AnswerBoxes([&] { ui().Button3->click(); }, Qt::Key_Escape);
    ASSERT_EQ(entries.size(), 162u);
    EXPECT_EQ(entries.front().text, QStringLiteral("clBlack=$000000"));
    EXPECT_EQ(entries[19].text, QStringLiteral("clSkyBlue=$F0CAA6"));
    EXPECT_EQ(entries.back().text, QStringLiteral("clWebBlack=$000000"));

    const auto sample = AnswerBoxes([&] { ui().Button5->click(); }, 0, true);
    ASSERT_EQ(sample.size(), 1u);
    EXPECT_EQ(sample[0].text, QStringLiteral("128,128,128"));
    EXPECT_EQ(sample[0].icon, QMessageBox::NoIcon);
    // The copied text of the Button5 box contains both the sample's RGB text and the application
    // title.
    EXPECT_TRUE(sample[0].copied.contains(QStringLiteral("128,128,128")));
    EXPECT_TRUE(sample[0].copied.contains(ApplicationTitle()));
}

} // namespace
