#include "ModalBoxes.h"
#include "WindowFixture.h"

#include "platform/Announcer.h"
#include "window/TableView.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

#include <array>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

class WindowPaste : public WindowTest {
protected:
    // What the colour box and its texts show.
    struct Shown {
        TColor swatch;
        QString edit2, edit3, edit4, readout;
    };
    Shown Showing()
    {
        return { ui().Memo1->Color(), ui().Edit2->text(), ui().Edit3->text(), ui().Edit4->text(),
            ui().Label6->text() };
    }
    void ExpectShowing(TColor colour, const char* code, const char* rgb, const char* web, const char* nearest,
        const std::string& context)
    {
        EXPECT_EQ(ui().Memo1->Color(), colour) << context;
        EXPECT_EQ(ui().Edit2->text(), QString::fromLatin1(code)) << context;
        EXPECT_EQ(ui().Edit3->text(), QString::fromLatin1(rgb)) << context;
        EXPECT_EQ(ui().Edit4->text(), QString::fromLatin1(web)) << context;
        EXPECT_TRUE(ui().Label6->text().contains(QString::fromUtf8(nearest)))
            << context << ": " << ui().Label6->text().toStdString();
    }
    // A pasted text and the message it gets.
    struct Refusal {
        QString text;
        QString message;
    };
    // Pastes each text over a colour shown: each gets its message in one
    // box, and what is shown does not change.
    void ExpectRefused(std::initializer_list<Refusal> cases)
    {
        ShowTable();
        PressRow(1);
        PasteOnGrid(QStringLiteral("#A6CAF0"));
        const Shown before = Showing();
        for (const Refusal& c : cases) {
            const std::vector<SeenBox> boxes = PasteOnGrid(c.text);
            ASSERT_EQ(boxes.size(), 1u) << c.text.toStdString();
            EXPECT_EQ(boxes[0].text, c.message);
            ExpectUnchanged(before, c.text.toStdString());
        }
    }

    void ExpectUnchanged(const Shown& before, const std::string& context)
    {
        EXPECT_EQ(ui().Memo1->Color(), before.swatch) << context;
        EXPECT_EQ(ui().Edit2->text(), before.edit2) << context;
        EXPECT_EQ(ui().Edit3->text(), before.edit3) << context;
        EXPECT_EQ(ui().Edit4->text(), before.edit4) << context;
        EXPECT_EQ(ui().Label6->text(), before.readout) << context;
    }

    // Ctrl+V on the table with `text` on the clipboard. A popup it opens is
    // recorded in `shown` and answered with item `choice` (-1: Esc).
    std::vector<SeenBox> PasteOnGrid(const QString& text, int choice = -1, QStringList* shown = nullptr)
    {
        QApplication::clipboard()->setText(text);
        // A message box answered before leaves no window active offscreen.
        QApplication::setActiveWindow(&form);
        if (QApplication::focusWidget() != &grid())
            PressRow(1);
        EXPECT_EQ(QApplication::focusWidget(), &grid());
        return AnswerPopup([&] { Press(Qt::Key_V, Qt::ControlModifier); }, choice, shown);
    }

    // Runs `action`, answering the first popup menu it opens; the message
    // boxes it opens are returned.
    static std::vector<SeenBox> AnswerPopup(
        const std::function<void()>& action, int choice, QStringList* shown)
    {
        bool seen = false;
        std::vector<SeenBox> boxes;
        AnswerMenus([&] { boxes = AnswerBoxes(action); },
            [&](QMenu* menu) {
                if (seen)
                    return;
                seen = true;
                if (shown != nullptr) {
                    // An item with an icon (a swatch) is marked so.
                    for (const QAction* each : menu->actions())
                        *shown << (each->icon().isNull() ? QString() : QStringLiteral("[swatch] "))
                                + each->text();
                }
                if (choice < 0) {
                    QTest::keyClick(menu, Qt::Key_Escape);
                    return;
                }
                QAction* action = menu->actions().at(choice);
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            });
        return boxes;
    }

    void Drop(QMimeData& data)
    {
        // Where nothing takes a drop of its own: the readout.
        const QPoint at = ui().Label6->mapTo(&form, ui().Label6->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &drop);
    }
};

// Any notation on the clipboard shows its colour as a pick does.
TEST_F(WindowPaste, CtrlVOnTheTableShowsTheClipboardsColour)
{
    ShowTable();
    const char* skyBlue[] = { "#A6CAF0", "$F0CAA6", "TColor($00F0CAA6)", "  rgb(166, 202, 240) ", "clskyblue",
        "Color = 15780518", "0x00F0CAA6", "RGB(166, 202, 240)" };
    for (const char* text : skyBlue) {
        ui().Memo1->SetColor(0);
        EXPECT_TRUE(PasteOnGrid(QString::fromLatin1(text)).empty()) << text;
        ExpectShowing(0xF0CAA6, "$F0CAA6", "166,202,240", "#A6CAF0", "clSkyBlue", text);
    }
    EXPECT_TRUE(PasteOnGrid(QStringLiteral("darkorange")).empty());
    ExpectShowing(0x008CFF, "$008CFF", "255,140,0", "#FF8C00", "clWebDarkOrange", "darkorange");
    // The table keeps its selected row.
    EXPECT_EQ(grid().Row(), 1);
}

// Style sheets' colours read too; one outside sRGB shows mapped, and the
// status bar says how far it moved until another colour is shown.
TEST_F(WindowPaste, ACssColourOutsideSrgbShowsMappedAndSaysSo)
{
    ShowTable();
    EXPECT_TRUE(PasteOnGrid(QStringLiteral("oklch(70% 0.4 150)")).empty());
    ExpectShowing(0x48C200, "$48C200", "0,194,72", "#00C248", "", "oklch()");
    EXPECT_EQ(ui().RzStatusPane1->text(), QStringLiteral("超出 sRGB 色域，已按 CSS 方式映射（ΔE-OK 0.190）"));
    EXPECT_TRUE(PasteOnGrid(QStringLiteral("hsl(210 70% 80%)")).empty());
    ExpectShowing(0xF0CCA8, "$F0CCA8", "168,204,240", "#A8CCF0", "", "hsl()");
    EXPECT_TRUE(ui().RzStatusPane1->text().isEmpty());

    const std::vector<SeenBox> boxes = PasteOnGrid(QStringLiteral("#A6CAF0CC"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
        QStringLiteral("剪贴板中的文本 '#A6CAF0CC' 带有透明度（alpha 小于 1），而 TColor 没有透明度。"));
}

// Six hex digits alone are either byte order: the menu asks which, offers
// both, each with its nearest constant, and Esc keeps what is shown and says
// so.
TEST_F(WindowPaste, AnAmbiguousTextOffersBothReadings)
{
    ShowTable();
    QStringList shown;
    EXPECT_TRUE(PasteOnGrid(QStringLiteral("F0CAA6"), 2, &shown).empty());
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0],
        QStringLiteral(
            "“F0CAA6”按哪种读取：网页颜色顺序（#RRGGBB，红色在前）还是TColor 顺序（$BBGGRR，蓝色在前）？"));
    EXPECT_TRUE(shown[2].startsWith(QStringLiteral("[swatch] #F0CAA6\t最接近：clWebPeachPuff，ΔE ")))
        << shown[2].toStdString();
    EXPECT_EQ(shown[3], QStringLiteral("[swatch] $F0CAA6\t最接近：clSkyBlue，ΔE 0.00"))
        << shown[3].toStdString();
    ExpectShowing(0xA6CAF0, "$A6CAF0", "240,202,166", "#F0CAA6", "clWebPeachPuff", "web reading");

    EXPECT_TRUE(PasteOnGrid(QStringLiteral("F0CAA6"), 3).empty());
    ExpectShowing(0xF0CAA6, "$F0CAA6", "166,202,240", "#A6CAF0", "clSkyBlue", "TColor reading");

    const Shown before = Showing();
    form.Announcer1->Announce(QString());
    EXPECT_TRUE(PasteOnGrid(QStringLiteral("a6caf0"), -1).empty());
    ExpectUnchanged(before, "Esc");
    EXPECT_EQ(form.Announcer1->Text(), QStringLiteral("未读取颜色，显示的颜色没有改变"));
}

// The question names every reading offered, heads the menu, names it and is
// told to a screen reader as it opens; the keyboard starts on the first
// reading, not on the question.
TEST_F(WindowPaste, TheReadingsMenuAsksItsQuestion)
{
    ShowTable();
    const struct {
        const char* text;
        const char* question;
        int readings;
    } cases[] = {
        { "A6CAF0",
            "“A6CAF0”按哪种读取：网页颜色顺序（#RRGGBB，红色在前）还是TColor 顺序（$BBGGRR，蓝色在前）？",
            2 },
        { "123456",
            "“123456”按哪种读取：网页颜色顺序（#RRGGBB，红色在前）、TColor "
            "顺序（$BBGGRR，蓝色在前）还是十进制值？",
            3 },
    };
    PressRow(1);
    for (const auto& c : cases) {
        QApplication::clipboard()->setText(QString::fromLatin1(c.text));
        QString name;
        QString told;
        QString active;
        qsizetype items = 0;
        AnswerMenus([] { Press(Qt::Key_V, Qt::ControlModifier); },
            [&](QMenu* menu) {
                QCoreApplication::processEvents();
                name = QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name);
                told = form.Announcer1->Text();
                active = menu->activeAction() ? menu->activeAction()->text() : QString();
                for (const QAction* each : menu->actions())
                    items += each->isEnabled() && !each->isSeparator() ? 1 : 0;
                QTest::keyClick(menu, Qt::Key_Escape);
            });
        EXPECT_EQ(name, QString::fromUtf8(c.question)) << c.text;
        EXPECT_EQ(told, QString::fromUtf8(c.question)) << c.text;
        EXPECT_EQ(items, c.readings) << c.text;
        EXPECT_TRUE(active.startsWith(QStringLiteral("#") + QString::fromLatin1(c.text)))
            << active.toStdString();
    }
}

// A text that is no colour is quoted, escaped and cut, and nothing changes.
TEST_F(WindowPaste, ATextThatIsNoColourIsRefusedAndChangesNothing)
{
    ExpectRefused({
        { QStringLiteral("hello"), QStringLiteral("剪贴板中的文本 'hello' 不是可识别的颜色。") },
        { QStringLiteral("rgb(256,0,0)"),
            QStringLiteral("剪贴板中的文本 'rgb(256,0,0)' 不是可识别的颜色。") },
        { QStringLiteral("a\x1b[31mb"), QStringLiteral("剪贴板中的文本 'a\\x1b[31mb' 不是可识别的颜色。") },
        { QString(61, QLatin1Char('x')),
            QStringLiteral("剪贴板中的文本 '") + QString(60, QLatin1Char('x'))
                + QStringLiteral("\u2026' 不是可识别的颜色。") },
        { QString(), QStringLiteral("剪贴板中的文本为空，没有可读取的颜色。") },
    });
}

// What a web page wraps around a copied text is dropped as the converter
// drops it: no-break spaces, direction marks and isolates, a byte-order mark.
TEST_F(WindowPaste, ATextCopiedFromAPageShowsItsColour)
{
    ShowTable();
    const QString wrapped[] = {
        QStringLiteral("\u00A0#A6CAF0\u00A0"),
        QStringLiteral("\uFEFF$F0CAA6"),
        QStringLiteral("\u200EclSkyBlue\u200F"),
        QStringLiteral("\u2066rgb(166 202 240)\u2069"),
        QStringLiteral("\u202F166,202,240\u2007\u061C"),
    };
    for (const QString& text : wrapped) {
        ui().Memo1->SetColor(0);
        EXPECT_TRUE(PasteOnGrid(text).empty()) << text.toStdString();
        ExpectShowing(0xF0CAA6, "$F0CAA6", "166,202,240", "#A6CAF0", "clSkyBlue", text.toStdString());
    }
    ui().Memo1->SetColor(0);
    QMimeData dropped;
    dropped.setText(QStringLiteral("\u202Bhsl(210.6 71.4% 79.6%)\u202C\u00A0"));
    Drop(dropped);
    ExpectShowing(0xF0CAA6, "$F0CAA6", "166,202,240", "#A6CAF0", "clSkyBlue", "drop");
}

// A system colour is the desktop's colour of a display element: the message
// says so instead of calling it no colour.
TEST_F(WindowPaste, ASystemColourIsSaidToHaveNoFixedValue)
{
    ExpectRefused({
        { QStringLiteral("clBtnFace"),
            QStringLiteral(
                "剪贴板中的文本 'clBtnFace' 是系统颜色：它随桌面上某一界面元素的颜色而定，没有固定的 RGB "
                "值。") },
        { QStringLiteral("$FF00000F"),
            QStringLiteral(
                "剪贴板中的文本 '$FF00000F' 是系统颜色：它随桌面上某一界面元素的颜色而定，没有固定的 RGB "
                "值。") },
        { QStringLiteral("\uFEFF\u00A0\u200E"), QStringLiteral("剪贴板中的文本为空，没有可读取的颜色。") },
    });
}

TEST_F(WindowPaste, TheRowMenuReadsTheClipboard)
{
    ShowTable();
    QApplication::clipboard()->setText(QStringLiteral("RGB(1, 2, 3)"));
    // A right-click on a data row's cell.
    const auto openRowMenu = [&] {
        const QRect cell = grid().CellRect(3, 5);
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, cell.center(), grid().viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid().viewport(), &event);
    };
    QStringList shown;
    AnswerPopup(openRowMenu, -1, &shown);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringLiteral("从剪贴板读取颜色"));

    const int item = static_cast<int>(shown.size()) - 1;
    AnswerPopup(openRowMenu, item, nullptr);
    ExpectShowing(0x030201, "$030201", "1,2,3", "#010203", "最接近：", "row menu");
}

TEST_F(WindowPaste, ADroppedTextOrColourIsShown)
{
    ShowTable();
    QMimeData text;
    text.setText(QStringLiteral("#A6CAF0"));
    Drop(text);
    ExpectShowing(0xF0CAA6, "$F0CAA6", "166,202,240", "#A6CAF0", "clSkyBlue", "text");

    QMimeData colour;
    colour.setColorData(QColor(255, 140, 0));
    Drop(colour);
    ExpectShowing(0x008CFF, "$008CFF", "255,140,0", "#FF8C00", "clWebDarkOrange", "colour");

    const Shown before = Showing();
    QMimeData words;
    words.setText(QStringLiteral("no colour"));
    std::vector<SeenBox> boxes = AnswerBoxes([&] { Drop(words); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("拖放的文本 'no colour' 不是可识别的颜色。"));
    ExpectUnchanged(before, "no colour");
}

// Dropped `application/x-color` data other than eight bytes (four 16-bit
// channels) is named and changes nothing, even bytes that spell a colour
// name; eight bytes are the colour they hold.
struct ColourDropCase {
    const char* name;
    QByteArray data;
    QString message; // empty: the data is a colour
};

// A row is named by its input.
void PrintTo(const ColourDropCase& row, std::ostream* os)
{
    *os << row.name;
}

class WindowColourDrop : public WindowPaste, public testing::WithParamInterface<ColourDropCase> { };

// Eight bytes of channels as Qt and GTK write them, in the machine's order.
QByteArray Channels(quint16 red, quint16 green, quint16 blue, quint16 alpha)
{
    const std::array<quint16, 4> channels { red, green, blue, alpha };
    QByteArray bytes(sizeof channels, '\0');
    std::memcpy(bytes.data(), channels.data(), sizeof channels);
    return bytes;
}

TEST_P(WindowColourDrop, ShowsTheColourOrNamesWhatIsWrong)
{
    ShowTable();
    PasteOnGrid(QStringLiteral("#A6CAF0"));
    const Shown before = Showing();
    QMimeData data;
    data.setData(QStringLiteral("application/x-color"), GetParam().data);
    const std::vector<SeenBox> boxes = AnswerBoxes([&] { Drop(data); });
    if (GetParam().message.isEmpty()) {
        EXPECT_TRUE(boxes.empty());
        ExpectShowing(0x008CFF, "$008CFF", "255,140,0", "#FF8C00", "clWebDarkOrange", GetParam().name);
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, GetParam().message);
    ExpectUnchanged(before, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Data, WindowColourDrop,
    testing::Values(ColourDropCase { "EightBytes", Channels(0xFFFF, 0x8C8C, 0x0000, 0xFFFF), {} },
        ColourDropCase { "NoBytes", QByteArray(), QStringLiteral("拖放的颜色数据为空，没有可读取的颜色。") },
        ColourDropCase { "ThreeBytes", QByteArray("\x01\x02\x03"),
            QStringLiteral("拖放的颜色数据 '01 02 03' 不是可识别的颜色：应为 8 个字节，实为 3 个。") },
        ColourDropCase { "ThreeBytesSpellingRed", QByteArray("red"),
            QStringLiteral("拖放的颜色数据 '72 65 64' 不是可识别的颜色：应为 8 个字节，实为 3 个。") },
        ColourDropCase { "SevenBytesSpellingAWebColour", QByteArray("#FF0000"),
            QStringLiteral(
                "拖放的颜色数据 '23 46 46 30 30 30 30' 不是可识别的颜色：应为 8 个字节，实为 7 个。") },
        ColourDropCase { "HundredBytes", QByteArray(100, '\xff'),
            QStringLiteral("拖放的颜色数据 'FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF\u2026' "
                           "不是可识别的颜色：应为 8 个字节，实为 100 个。") }),
    [](const testing::TestParamInfo<ColourDropCase>& info) { return std::string(info.param.name); });

// A swatch dragged out of the table carries its code and its colour, and the
// window reads it back as that colour; other cells are not dragged.
TEST_F(WindowPaste, ASwatchDraggedOutCarriesItsCodeAndColour)
{
    EXPECT_EQ(form.TableView1->StartDrag(4, 20), nullptr) << "a swatch dragged before the table is shown";
    ShowTable();
    for (const int col : { 1, 2, 3 })
        EXPECT_EQ(form.TableView1->StartDrag(col, 20), nullptr) << "column " << col;
    const std::unique_ptr<QMimeData> data(form.TableView1->StartDrag(4, 20));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("$F0CAA6"));
    EXPECT_EQ(qvariant_cast<QColor>(data->colorData()), QColor(166, 202, 240));
    Drop(*data);
    ExpectShowing(0xF0CAA6, "$F0CAA6", "166,202,240", "#A6CAF0", "clSkyBlue", "swatch");
}

} // namespace
