#include "Unit1.h"

#include "ReadingChoice.h"
#include "ui_Unit1.h"

#include "colour/ColourDescription.h"
#include "colour/ColourEntries.h"
#include "colour/ColourForms.h"
#include "colour/ColourTable.h"
#include "colour/Contrast.h"
#include "colour/Conversions.h"
#include "colour/NearestColour.h"
#include "colour/Notations.h"
#include "colour/NumberText.h"
#include "colour/ShownText.h"
#include "colour/SystemColours.h"
#include "colour/TextRules.h"
#include "colour/WebWrapping.h"
#include "colour/uDelpiColor.h"
#include "io/TextFile.h"
#include "pick/ScreenPicker.h"
#include "platform/Announcer.h"
#include "platform/ClipboardText.h"
#include "platform/DialogFrame.h"
#include "platform/DroppedColour.h"
#include "platform/HandlerGuard.h"
#include "platform/KeyCharacter.h"
#include "platform/KeyboardMenus.h"
#include "platform/MessageBoxes.h"
#include "platform/QtSystemColors.h"
#include "platform/ReadoutStop.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <utility>

#include <cstdlib>

TForm1* Form1 = nullptr;

namespace {

QString ToQString(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string ToText(const QString& text)
{
    return text.toStdString();
}

// Painting, the readouts and the picker share the table read once; the
// handlers read the document afresh, each into a list of its own.
const TNearestColours& NearestColours()
{
    return BuiltInColourTable().Nearest();
}

// The constant nearest the plain colour `value`. The readout, the tooltips
// and the screen-reader descriptions ask again for colours just asked for
// (at start both boxes show the window's colours: its background is asked for
// three times), so the last two answers are kept. Window thread only.
NearestEntry NearestConstant(TColor value)
{
    struct Answer {
        TColor value;
        NearestEntry found;
    };
    static std::optional<Answer> last;
    static std::optional<Answer> before;
    if (last && last->value == value)
        return last->found;
    if (before && before->value == value) {
        std::swap(last, before);
        return last->found;
    }
    before = std::move(last);
    last = Answer { value, NearestColours().Nearest(value) };
    return last->found;
}

// What a screen reader says about a colour a box shows: its code and RGB
// texts and the constant nearest to it.
QString SpokenColour(TColor value)
{
    return ToQString(ColorDescription(value)) + QStringLiteral("，最接近：")
        + ToQString(NearestConstant(ResolveColor(value)).name);
}

std::string RGBTextOf(TColor value)
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    return ColorToRGBText(value, red, green, blue);
}

// What a screen reader says about a colour an action showed: every text
// form of it and the constant nearest to it.
QString SpokenColourForms(TColor value, const std::string& code)
{
    return QStringLiteral("颜色代码 %1，16进制颜色代码 %2，RGB值 %3，最接近：%4")
        .arg(ToQString(code), ToQString(ColorToWebText(ResolveColor(value))),
            ToQString(RGBTextOf(ResolveColor(value))), ToQString(NearestConstant(ResolveColor(value)).name));
}

// What each notation is called in the "复制为" submenus, in the order the
// submenus list them.
constexpr std::pair<const char*, Notation> kCopyAsItems[] = {
    { "颜色代码", Notation::CodeText },
    { "TColor 字面量", Notation::TColorLiteral },
    { "TColor 强制转换", Notation::TColorCast },
    { "十进制值", Notation::Decimal },
    { "COLORREF 值", Notation::ColorRef },
    { "RGB() 宏", Notation::RGBMacro },
    { "网页颜色", Notation::WebColour },
    { "不带 # 的网页颜色", Notation::WebHex },
    { "CSS rgb()", Notation::CssRgb },
    { "RGB 值", Notation::RGBText },
    { "常量名称", Notation::ConstantName },
    { "CSS 名称", Notation::CssName },
    { "CSS hsl()", Notation::CssHsl },
    { "CSS hwb()", Notation::CssHwb },
    { "CSS lab()", Notation::CssLab },
    { "CSS lch()", Notation::CssLch },
    { "CSS oklab()", Notation::CssOklab },
    { "CSS oklch()", Notation::CssOklch },
};

// Marks the items whose choice puts their text on the clipboard, so that a
// menu's own items (a text box's Copy) keep their meaning.
constexpr char kCopiedText[] = "tinctavoCopiedText";

// Adds a submenu `title` copying `colour` in every notation that has a text
// for it, each item showing the exact text; the names only where a constant
// or CSS colour is exactly this colour.
void AddCopyAsMenu(QMenu& menu, const QString& title, TColor colour)
{
    QMenu* copyAs = menu.addMenu(title);
    const ConstantNames names = TableNames(BuiltInColourTable());
    for (const auto& [label, notation] : kCopyAsItems) {
        const std::optional<std::string> text = WriteNotation(notation, colour, names);
        if (!text)
            continue;
        const QString copied = ToQString(*text);
        QAction* action = copyAs->addAction(QStringLiteral("%1\t%2").arg(QString::fromUtf8(label), copied));
        action->setProperty(kCopiedText, copied);
    }
}

// Puts `text` on the clipboard and tells a screen reader what was copied:
// nothing on the screen shows a copy.
void CopyText(TAnnouncer& announcer, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    announcer.Announce(QStringLiteral("已复制：") + text);
}

// Runs a menu; an item of a "复制为" submenu puts its text on the clipboard.
void ExecCopyMenu(QMenu& menu, const QPoint& globalPos, TAnnouncer& announcer)
{
    if (const QAction* chosen = menu.exec(globalPos)) {
        const QVariant copied = chosen->property(kCopiedText);
        if (copied.isValid())
            CopyText(announcer, copied.toString());
    }
}

// The lookup kind is chosen from a list: its field drops every typed
// character (ComboBox1KeyPress). Qt offers the field to assistive tools as an
// editable text inside the box, and Orca then announces an "editable combo
// box" whose typing is silently lost; this box offers its list alone, so it
// is announced as a list to choose from. Its keys are the combo box's own.
class ChoiceBoxAccessible : public QAccessibleWidget {
public:
    explicit ChoiceBoxAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value || (t == QAccessible::Name && Box()->accessibleName().isEmpty()))
            return Box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Box()->view()->isVisible();
        state.editable = false;
        return state;
    }

    // The one child is the list.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == Box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }
    void doAction(const QString& actionName) override
    {
        if (actionName == showMenuAction())
            Box()->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// A plain QWidget tells assistive tools it is a "filler"; the main window
// says it is a window, so a screen reader announces it as one. The window's
// own combo box is the lookup kind's (see above).
QAccessibleInterface* FormAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TForm1") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("QComboBox") && object->parent() && object->parent()->inherits("TForm1"))
        return new ChoiceBoxAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, DialogFrameFlags())
    , ui_(std::make_unique<Ui::TForm1>())
{
    InstallQtSystemColors();
    static const bool formAccessibleInstalled = [] {
        QAccessible::installFactory(FormAccessible);
        return true;
    }();
    (void)formAccessibleInstalled;
    ui_->setupUi(this);
    KeepDialogFrame(*this);
    // Labels fit their text, whatever font the desktop substitutes.
    for (QLabel* label : { ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4, ui_->Label5 })
        label->adjustSize();
    // The readout takes three lines: what it describes, the name, the ΔE.
    ui_->Label6->resize(ui_->Label6->width(), 3 * ui_->Label6->fontMetrics().lineSpacing() + 2);
    // The readout is the last stop of the Tab key, after the original's controls.
    MakeReadoutStop(*ui_->Label6, *ui_->Button8);
    ui_->ComboBox1->setCurrentIndex(-1);
    ui_->ComboBox1->setEditText(QStringLiteral("Delphi颜色"));
    // Text dropped on the lookup kind would change it without choosing.
    ui_->ComboBox1->lineEdit()->setAcceptDrops(false);
    // The combo box's edit field is what a screen reader lands on; the label
    // beside the combo box names it too.
    ui_->ComboBox1->lineEdit()->setAccessibleName(ui_->Label1->text());
    // The radio buttons' captions name a colour role but not of what: the
    // preview box's, which a screen reader cannot see beside them.
    ui_->RadioButton1->setAccessibleDescription(QStringLiteral("选中行的颜色用作颜色预览的背景颜色"));
    ui_->RadioButton2->setAccessibleDescription(QStringLiteral("选中行的颜色用作颜色预览的字体颜色"));

    SaveDialog1.DefaultExt = QStringLiteral("txt");
    SaveDialog1.FilterName = QStringLiteral("文本文件");
    SaveDialog1.FilterPattern = QStringLiteral("*.txt");

    Announcer1 = new TAnnouncer(this);
    new TKeyboardMenus(this);
    Announcer1->setObjectName(QStringLiteral("Announcer1"));
    hoverSpeech_ = new QTimer(this);
    hoverSpeech_->setSingleShot(true);
    hoverSpeech_->setInterval(700);
    connect(hoverSpeech_, &QTimer::timeout, this, [this] { AnnounceHoveredColour(); });
    ScreenPicker1 = new TScreenPicker(NearestColours(), this);
    ConnectHandlers();
    Memo2ColorsChanged();
    Memo1ColorsChanged();
    CentreOnScreen();
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers()
{
    Ui::TForm1& f = *ui_;
    auto click = [this](QPushButton* button, void (TForm1::*handler)()) {
        connect(button, &QPushButton::clicked, this,
            [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
    };
    click(f.Button1, &TForm1::Button1Click);
    click(f.Button2, &TForm1::Button2Click);
    click(f.Button3, &TForm1::Button3Click);
    click(f.Button4, &TForm1::Button4Click);
    click(f.Button5, &TForm1::Button5Click);
    click(f.Button6, &TForm1::Button6Click);
    click(f.Button7, &TForm1::Button7Click);
    click(f.Button8, &TForm1::Button8Click);

    f.StringGrid1->SetOnDrawCell(
        [this](QPainter& canvas, int col, int row, const QRect& rect, TGridDrawState state) {
            RunGuarded([&] { StringGrid1DrawCell(canvas, col, row, rect, state); });
        });
    f.StringGrid1->SetOnSpokenText([this](int col, int row) { return StringGrid1SpokenText(col, row); });
    f.StringGrid1->SetOnSelectCell([this](int col, int row, bool& canSelect) {
        // A failed selection leaves the grid on its previous row.
        if (!RunGuarded([&] { StringGrid1SelectCell(col, row, canSelect); }))
            canSelect = false;
    });
    f.StringGrid1->SetOnClick([this] { RunGuarded([this] { StringGrid1Click(); }); });
    // Keys reach the combo box, which hands them to its field by a direct
    // call; input that reaches the field itself (the mouse) is caught there.
    f.ComboBox1->installEventFilter(this);
    f.ComboBox1->lineEdit()->installEventFilter(this);

    f.StringGrid1->SetOnContextPopup([this](int col, int row, const QPoint& globalPos) {
        RunGuarded([&] { StringGrid1ContextPopup(col, row, globalPos); });
    });
    f.StringGrid1->SetOnStartDrag([this](int col, int row) {
        QMimeData* data = nullptr;
        RunGuarded([&] { data = StringGrid1StartDrag(col, row); });
        return data;
    });
    auto* paste = new QShortcut(QKeySequence::Paste, f.StringGrid1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(paste, &QShortcut::activated, this, [this] { RunGuarded([this] { StringGrid1Paste(); }); });
    clipboardText_ = new TClipboardText(this);
    connect(clipboardText_, &TClipboardText::Received, this, [this](const QString& text) {
        RunGuarded([&] { ReadColourText(text, QStringLiteral("剪贴板中的文本"), GridCentre()); });
    });
    connect(clipboardText_, &TClipboardText::Unanswered, this,
        [] { RunGuarded([] { ShowMessage(QStringLiteral("持有剪贴板的程序没有应答，没有读取颜色。")); }); });
    setAcceptDrops(true);
    auto* copy = new QShortcut(QKeySequence::Copy, f.StringGrid1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] { RunGuarded([this] { StringGrid1Copy(); }); });
    // The swatch's code from anywhere in the window.
    auto* copyCode = new QShortcut(
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(copyCode, &QShortcut::activated, this, [this] { RunGuarded([this] { Memo1CopyCode(); }); });
    f.Memo2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(f.Memo2, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { RunGuarded([&] { Memo2ContextPopup(pos); }); });
    f.Label6->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(f.Label6, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { RunGuarded([&] { Label6ContextPopup(pos); }); });
    connect(f.Memo2, &TMemo::ColorsChanged, this, [this] { RunGuarded([this] { Memo2ColorsChanged(); }); });
    connect(f.Memo1, &TMemo::ColorsChanged, this, [this] { RunGuarded([this] { Memo1ColorsChanged(); }); });
    connect(ScreenPicker1, &TScreenPicker::Picked, this,
        [this](TColor colour) { RunGuarded([&] { ScreenPicker1Picked(colour); }); });
    connect(ScreenPicker1, &TScreenPicker::Started, this,
        [this] { RunGuarded([this] { ScreenPicker1Started(); }); });
    connect(ScreenPicker1, &TScreenPicker::Hovered, this,
        [this](TColor colour) { RunGuarded([&] { ScreenPicker1Hovered(colour); }); });
    connect(ScreenPicker1, &TScreenPicker::Cancelled, this,
        [this] { RunGuarded([this] { ScreenPicker1Cancelled(); }); });
    connect(ScreenPicker1, &TScreenPicker::Unavailable, this,
        [this] { RunGuarded([this] { ScreenPicker1Unavailable(); }); });
    connect(ScreenPicker1, &TScreenPicker::Lost, this,
        [this](TPickLoss why) { RunGuarded([&] { ScreenPicker1Lost(why); }); });
}

void TForm1::CentreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // The whole window, frame and title bar included, is centred; before
    // the frame is known its size is the client area's.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
    centredFrameAt_ = frame.topLeft();
    centredFrameSize_ = frame.size();
    frameCentred_ = frame.size() != size();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    QComboBox* combo = ui_->ComboBox1;
    if ((watched == combo || watched == combo->lineEdit()) && DropComboBox1Input(*event))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool TForm1::DropComboBox1Input(QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress: {
        const auto& press = static_cast<QKeyEvent&>(event);
        // Tab and Shift+Tab move the focus before a control sees a character.
        if (press.key() == Qt::Key_Tab || press.key() == Qt::Key_Backtab)
            return false;
        QChar key = KeyCharacter(press);
        if (key.isNull())
            return false;
        RunGuarded([&] { ComboBox1KeyPress(key); });
        return key.isNull();
    }
    case QEvent::InputMethod: {
        // Characters composed with an input method are typed characters too.
        auto& input = static_cast<QInputMethodEvent&>(event);
        if (input.commitString().isEmpty())
            return false;
        QChar key = input.commitString().front();
        RunGuarded([&] { ComboBox1KeyPress(key); });
        if (key.isNull())
            input.setCommitString(QString());
        return false;
    }
    case QEvent::MouseButtonRelease:
        // X11's middle-click paste would type the selection into the field.
        return static_cast<QMouseEvent&>(event).button() == Qt::MiddleButton;
    default:
        return false;
    }
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Some platforms know the frame only once the window is created.
    if (!event->spontaneous() && !frameCentred_)
        CentreOnScreen();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // On X11 the window manager adds its frame after the window is mapped;
    // centre again once, as long as nobody has moved the window meanwhile.
    // At a fractional scale factor the frame's corner, turned from screen
    // pixels back into the window's own, may land a pixel beside where it was
    // put: that is still where it was put.
    const QPoint shift = frameGeometry().topLeft() - centredFrameAt_;
    if (!frameCentred_ && std::abs(shift.x()) <= 1 && std::abs(shift.y()) <= 1
        && frameGeometry().size() != centredFrameSize_)
        CentreOnScreen();
}

void TForm1::LoadColorEntries(TStringList& list) const
{
    AppendColorTableEntries(ColorTableJson, list);
}

void TForm1::Button1Click()
{
    TStringGrid& grid = *ui_->StringGrid1;
    TableShown = 1;
    ColorList = std::make_unique<TStringList>();
    LoadColorEntries(*ColorList);
    grid.setRowCount(ColorList->Count() + 1);
    grid.SetCell(1, 0, QStringLiteral("Delphi颜色"));
    grid.SetCell(2, 0, QStringLiteral("D颜色编码"));
    grid.SetCell(3, 0, QStringLiteral("16进制编码"));
    grid.SetCell(4, 0, QStringLiteral("颜色示例"));
    for (int i = 0; i < ColorList->Count(); ++i) {
        const std::string& entry = (*ColorList)[i];
        const std::string code = EntryCode(entry);
        grid.SetCell(1, i + 1, ToQString(EntryName(entry)));
        grid.SetCell(2, i + 1, ToQString(code));
        grid.SetCell(3, i + 1, ToQString(ColorToWebText(TextToInt(code))));
    }
    ColorList.reset();
}

void TForm1::StringGrid1DrawCell(QPainter& canvas, int ACol, int ARow, const QRect& Rect, TGridDrawState)
{
    if (TableShown != 1)
        return;
    const TColourTable& table = BuiltInColourTable();
    if (ACol == 4 && ARow >= 1 && ARow <= table.Count())
        canvas.fillRect(Rect, ToQColor(table.Colour(ARow - 1)));
}

QString TForm1::StringGrid1SpokenText(int ACol, int ARow) const
{
    const TColourTable& table = BuiltInColourTable();
    if (TableShown != 1 || ACol != 4 || ARow < 1 || ARow > table.Count())
        return {};
    return QStringLiteral("RGB ") + ToQString(RGBTextOf(ResolveColor(table.Colour(ARow - 1))));
}

void TForm1::StringGrid1SelectCell(int, int ARow, bool&)
{
    Ui::TForm1& f = *ui_;
    const QString name = f.StringGrid1->Cell(1, ARow);
    SelectedCode = ToText(f.StringGrid1->Cell(2, ARow));
    const QString web = f.StringGrid1->Cell(3, ARow);
    f.Edit2->setText(name + QLatin1Char(' ') + ToQString(SelectedCode));
    if (SelectedCode.empty())
        return;
    f.Edit3->setText(ToQString(RGBTextOf(TextToInt(SelectedCode))));
    f.Edit4->setText(web);
    if (f.RadioButton1->isChecked())
        f.Memo2->SetColor(TextToInt(SelectedCode));
    if (f.RadioButton2->isChecked())
        f.Memo2->SetFontColor(TextToInt(SelectedCode));
}

void TForm1::StringGrid1Click() { }

void TForm1::Button2Click()
{
    Ui::TForm1& f = *ui_;
    // No item chosen (the start state) searches by name, like item 0.
    const int kind = f.ComboBox1->currentIndex();
    if (kind > 1)
        return;
    const bool byName = kind <= 0;
    TStringList entries;
    LoadColorEntries(entries);
    TStringList searchList;
    for (int i = 0; i < entries.Count(); ++i)
        searchList.Add(byName ? EntryName(entries[i]) : EntryCode(entries[i]));

    const std::string typed = ToText(f.Edit1->text());
    const int found = searchList.IndexOf(typed);
    if (found < 0) {
        // The message comes first; the old results stay visible behind it.
        ShowMessage(QStringLiteral("没有找到指定颜色！"));
        f.Memo1->SetColor(clWhite);
        f.Edit2->clear();
        f.Edit3->clear();
        return;
    }
    // By name the entry's code is shown; by code, its name, and the colour
    // is read from the text as typed (it differs at most in letter case).
    const TColor colour = TextToInt(byName ? EntryCode(entries[found]) : typed);
    f.Memo1->SetColor(colour);
    f.Edit2->setText(ToQString(byName ? EntryCode(entries[found]) : EntryName(entries[found])));
    f.Edit3->setText(ToQString(RGBTextOf(colour)));
    // The focus stays on the button, and Edit4 still shows an older colour:
    // the result is told, not left to be found.
    Announcer1->Announce(QStringLiteral("查询结果：%1，颜色代码 %2，RGB值 %3")
                             .arg(ToQString(EntryName(entries[found])), ToQString(EntryCode(entries[found])),
                                 f.Edit3->text()));
}

void TForm1::Button3Click()
{
    TStringList entries;
    LoadColorEntries(entries);
    for (int i = 0; i < entries.Count(); ++i)
        ShowMessage(ToQString(entries[i]));
}

void TForm1::Button4Click()
{
    TStringList entries;
    LoadColorEntries(entries);
    SaveDialog1.FileName.clear();
    if (!SaveDialog1.Execute(this))
        return;
    SaveTextFileAtomically(SaveDialog1.FileName, entries.Text());
}

void TForm1::ComboBox1KeyPress(QChar& Key)
{
    // The lookup kind is chosen from the list; typing would only make the
    // shown text disagree with the kind in force.
    Key = QChar();
}

void TForm1::Button5Click()
{
    ShowMessage(ToQString(RGBTextOf(8421504)));
}

void TForm1::Button6Click()
{
    Ui::TForm1& f = *ui_;
    if (f.Edit3->text().isEmpty())
        return;
    const TColor colour = RGBTextToColor(ToText(f.Edit3->text()));
    f.Memo1->SetColor(colour);
    const TColor shown = f.Memo1->Color();
    const std::string code = DecimalToDollarHex(IntToDecText(shown));
    const std::string web = ColorToWebText(shown);
    f.Edit2->setText(QStringLiteral("D:%1  Hex:%2").arg(ToQString(code), ToQString(web)));
    f.Edit4->setText(ToQString(web));
    Announcer1->Announce(QStringLiteral("显示颜色：") + SpokenColourForms(shown, code));
}

void TForm1::Button7Click()
{
    Ui::TForm1& f = *ui_;
    const std::string text = ToText(f.Edit2->text());
    const std::string first = TextRange(text, 0, 1);
    if (first == "$") {
        const TColor colour = TextToInt(text);
        f.Memo1->SetColor(colour);
        f.Edit3->setText(ToQString(RGBTextOf(colour)));
        Announcer1->Announce(QStringLiteral("显示颜色：") + SpokenColourForms(colour, text));
    } else if (first == "#") {
        const std::string code = HashToDollarCode(text);
        const TColor colour = TextToInt(code);
        f.Memo1->SetColor(colour);
        f.Edit3->setText(ToQString(RGBTextOf(colour)));
        Announcer1->Announce(QStringLiteral("显示颜色：") + SpokenColourForms(colour, code));
    }
}

bool TForm1::RowEntry(int row, std::string& name, std::string& code) const
{
    if (row < 1)
        return false;
    name = ToText(ui_->StringGrid1->Cell(1, row));
    code = ToText(ui_->StringGrid1->Cell(2, row));
    return !code.empty();
}

void TForm1::StringGrid1ContextPopup(int, int ARow, const QPoint& globalPos)
{
    std::string name;
    std::string code;
    if (!RowEntry(ARow, name, code))
        return;
    const ColorTextForms forms = ColorTextFormsOf(name, code);
    const std::pair<const char*, const std::string*> items[] = {
        { "复制颜色代码", &forms.code },
        { "复制网页颜色", &forms.web },
        { "复制 RGB 值", &forms.rgb },
        { "复制十进制值", &forms.decimal },
        { "复制名称", &forms.name },
        { "复制条目", &forms.entry },
    };
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("StringGrid1Menu"));
    const auto addItem = [&menu](const char* label, const std::string& text) {
        const QString copied = ToQString(text);
        QAction* action = menu.addAction(QStringLiteral("%1\t%2").arg(QString::fromUtf8(label), copied));
        action->setData(copied);
    };
    for (const auto& [label, text] : items)
        addItem(label, *text);
    // The notations of the Pascal, C and web sides beyond the window's own
    // four texts; the CSS name only where one has exactly this colour.
    const std::pair<const char*, Notation> notations[] = {
        { "复制 TColor 字面量", Notation::TColorLiteral },
        { "复制 TColor 强制转换", Notation::TColorCast },
        { "复制 COLORREF 值", Notation::ColorRef },
        { "复制 RGB() 宏", Notation::RGBMacro },
        { "复制不带 # 的网页颜色", Notation::WebHex },
        { "复制 CSS rgb()", Notation::CssRgb },
        { "复制 CSS 名称", Notation::CssName },
    };
    menu.addSeparator();
    const TColor colour = TextToInt(code);
    for (const auto& [label, notation] : notations) {
        if (const std::optional<std::string> text = WriteNotation(notation, colour))
            addItem(label, *text);
    }
    menu.addSeparator();
    const QAction* paste = menu.addAction(QStringLiteral("从剪贴板读取颜色"));
    const QAction* chosen = menu.exec(globalPos);
    if (chosen == paste)
        StringGrid1Paste();
    else if (chosen != nullptr)
        CopyText(*Announcer1, chosen->data().toString());
}

QMimeData* TForm1::StringGrid1StartDrag(int ACol, int ARow)
{
    std::string name;
    std::string code;
    const TColourTable& table = BuiltInColourTable();
    if (ACol != 4 || !RowEntry(ARow, name, code))
        return nullptr;
    auto* data = new QMimeData;
    data->setText(ToQString(code));
    data->setColorData(ToQColor(table.Colour(ARow - 1)));
    return data;
}

void TForm1::StringGrid1Copy()
{
    std::string name;
    std::string code;
    if (RowEntry(ui_->StringGrid1->Row(), name, code))
        CopyText(*Announcer1, ToQString(code));
}

void TForm1::Memo1CopyCode()
{
    const std::optional<std::string> code
        = WriteNotation(Notation::CodeText, ResolveColor(ui_->Memo1->Color()));
    CopyText(*Announcer1, ToQString(*code));
}

void TForm1::Memo2ContextPopup(const QPoint& pos)
{
    TMemo& preview = *ui_->Memo2;
    // The box's own text menu, then its two colours.
    const std::unique_ptr<QMenu> menu(preview.createStandardContextMenu(pos));
    menu->setObjectName(QStringLiteral("Memo2Menu"));
    menu->addSeparator();
    AddCopyAsMenu(*menu, QStringLiteral("复制为"), ResolveColor(preview.Color()));
    AddCopyAsMenu(*menu, QStringLiteral("复制字体颜色为"), ResolveColor(preview.FontColor()));
    ExecCopyMenu(*menu, preview.viewport()->mapToGlobal(pos), *Announcer1);
}

void TForm1::Label6ContextPopup(const QPoint& pos)
{
    // The readout shows the nearest constant: its colour is what is copied.
    const NearestEntry found = NearestConstant(ResolveColor(ui_->Memo1->Color()));
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("Label6Menu"));
    AddCopyAsMenu(menu, QStringLiteral("复制为"), BuiltInColourTable().Colour(found.index));
    ExecCopyMenu(menu, ui_->Label6->mapToGlobal(pos), *Announcer1);
}

void TForm1::Memo2ColorsChanged()
{
    TMemo& preview = *ui_->Memo2;
    const std::string readout
        = ContrastReadout(ResolveColor(preview.FontColor()), ResolveColor(preview.Color()));
    preview.setToolTip(ToQString(readout));
    // A screen reader hears both colours and the contrast the tooltip shows.
    preview.setAccessibleDescription(
        QStringLiteral("背景颜色：%1；字体颜色：%2\n%3")
            .arg(SpokenColour(preview.Color()), SpokenColour(preview.FontColor()), ToQString(readout)));
}

void TForm1::Button8Click()
{
    ScreenPicker1->Start();
}

void TForm1::ScreenPicker1Picked(TColor colour)
{
    ShowColour(colour, QStringLiteral("已取色："));
}

void TForm1::ShowColour(TColor colour, const QString& how)
{
    Ui::TForm1& f = *ui_;
    f.Memo1->SetColor(colour);
    f.RzStatusPane1->clear();
    f.Edit2->setText(QStringLiteral("$") + ToQString(IntToHexText(colour, 6)));
    f.Edit3->setText(ToQString(RGBTextOf(colour)));
    f.Edit4->setText(ToQString(ColorToWebText(colour)));
    hoverSpeech_->stop();
    hoverPending_ = false;
    Announcer1->Announce(how + SpokenColourForms(colour, ToText(f.Edit2->text())));
}

void TForm1::ScreenPicker1Started()
{
    hoverPending_ = false;
    hoverSaid_.reset();
    Announcer1->Announce(QStringLiteral("屏幕取色：方向键移动十字准星，回车键取色，Esc 键取消。"));
}

void TForm1::ScreenPicker1Hovered(TColor colour)
{
    hovered_ = colour;
    hoverPending_ = true;
    if (!hoverSpeech_->isActive())
        hoverSpeech_->start();
}

void TForm1::AnnounceHoveredColour()
{
    if (!hoverPending_ || !ScreenPicker1->Running())
        return;
    hoverPending_ = false;
    if (hoverSaid_ == hovered_)
        return;
    hoverSaid_ = hovered_;
    // Short, so that it is over before the next one.
    Announcer1->Announce(QStringLiteral("%1，最接近：%2")
                             .arg(QStringLiteral("$") + ToQString(IntToHexText(hovered_, 6)),
                                 ToQString(NearestConstant(hovered_).name)));
    hoverSpeech_->start();
}

void TForm1::ScreenPicker1Cancelled()
{
    hoverSpeech_->stop();
    hoverPending_ = false;
    Announcer1->Announce(QStringLiteral("取色已取消"));
}

void TForm1::ScreenPicker1Unavailable()
{
    ShowMessage(QStringLiteral("此桌面不支持屏幕取色。"));
}

void TForm1::ScreenPicker1Lost(TPickLoss why)
{
    switch (why) {
    case TPickLoss::ServiceExited:
        ShowMessage(QStringLiteral("屏幕取色服务已退出，取色已取消。"));
        return;
    case TPickLoss::NoAnswer:
        ShowMessage(QStringLiteral("屏幕取色服务没有应答，取色已取消。"));
        return;
    case TPickLoss::Failed:
        ShowMessage(QStringLiteral("屏幕取色服务出错，取色已取消。"));
        return;
    }
}

void TForm1::Memo1ColorsChanged()
{
    QLabel& label = *ui_->Label6;
    const TColor colour = ResolveColor(ui_->Memo1->Color());
    const NearestEntry found = NearestConstant(colour);
    const QString name = ToQString(found.name);
    const QString delta = ToQString(DeltaEText(found.deltaE));
    // The readout describes the swatch box, not the preview box it sits
    // under; the name has a line of its own and the text shrinks before the
    // name is cut.
    QFont font = ui_->Label6->parentWidget()->font();
    const int room = label.contentsRect().width();
    while (QFontMetrics(font).horizontalAdvance(name) > room && font.pointSizeF() > 6.0)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label.setFont(font);
    const QString shown = QFontMetrics(font).elidedText(name, Qt::ElideRight, room);
    label.setText(QStringLiteral("色标最接近：\n") + shown + QLatin1Char('\n') + delta);
    QStringList tip { QStringLiteral("色标最接近：%1  %2").arg(name, delta) };
    QStringList same;
    for (const std::string& each : BuiltInColourTable().NamesWithColour(colour))
        same << ToQString(each);
    if (!same.isEmpty())
        tip << QStringLiteral("同色常量：") + same.join(QStringLiteral("、"));
    label.setToolTip(tip.join(QLatin1Char('\n')));
    ui_->Memo1->setAccessibleDescription(SpokenColour(ui_->Memo1->Color()));
    // The colour box and its readout take no focus; the buttons that change
    // them carry them, where Orca's where-am-I on the button reads them.
    const QString swatch = ui_->Label2->text() + ui_->Memo1->accessibleDescription();
    for (QWidget* button : { ui_->Button2, ui_->Button6, ui_->Button7, ui_->Button8 })
        button->setAccessibleDescription(swatch);
}

void TForm1::StringGrid1Paste()
{
    clipboardText_->Read();
}

QPoint TForm1::GridCentre() const
{
    return ui_->StringGrid1->viewport()->mapToGlobal(ui_->StringGrid1->viewport()->rect().center());
}

void TForm1::ReadColourText(const QString& text, const QString& source, const QPoint& globalPos)
{
    const ReadResult read = ReadNotation(ToText(text), TableNames(BuiltInColourTable()));
    const QString how = QStringLiteral("已读取%1：").arg(source);
    if (read.IsColour()) {
        ShowColour(read.Colour(), how);
        // A colour outside sRGB shows mapped into it; the status bar says so.
        if (read.mappedBy)
            ui_->RzStatusPane1->setText(QStringLiteral("超出 sRGB 色域，已按 CSS 方式映射（ΔE-OK %1）")
                                            .arg(*read.mappedBy, 0, 'f', 3));
        return;
    }
    if (read.IsAmbiguous()) {
        // Which byte order was meant only the user knows; Esc keeps what is
        // shown, and says so.
        if (const std::optional<TColor> chosen
            = ChooseReading(*this, *Announcer1, text, read.readings, globalPos))
            ShowColour(*chosen, how);
        else
            Announcer1->Announce(QStringLiteral("未读取颜色，显示的颜色没有改变"));
        return;
    }
    if (WithoutWebWrapping(ToText(text)).empty()) {
        ShowMessage(source + QStringLiteral("为空，没有可读取的颜色。"));
        return;
    }
    if (read.systemColour) {
        ShowMessage(source
            + QStringLiteral(" %1 是系统颜色：它随桌面上某一界面元素的颜色而定，没有固定的 RGB 值。")
                  .arg(ToQString(QuotedText(ToText(text)))));
        return;
    }
    if (read.translucent) {
        ShowMessage(source
            + QStringLiteral(" %1 带有透明度（alpha 小于 1），而 TColor 没有透明度。")
                  .arg(ToQString(QuotedText(ToText(text)))));
        return;
    }
    ShowMessage(source + QStringLiteral(" %1 不是可识别的颜色。").arg(ToQString(QuotedText(ToText(text)))));
}

// The window reads what is dropped on it and takes nothing away: a text
// dragged out of a field stays there.
void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->possibleActions().testFlag(Qt::CopyAction))
        return;
    if (event->mimeData()->hasColor() || event->mimeData()->hasText()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QMimeData& dropped = *event->mimeData();
    const QPoint at = mapToGlobal(event->position().toPoint());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    RunGuarded([&] {
        if (dropped.hasColor())
            ShowDroppedColour(ReadDroppedColour(dropped));
        else
            ReadColourText(dropped.text(), QStringLiteral("拖放的文本"), at);
    });
}

void TForm1::ShowDroppedColour(const DroppedColour& dropped)
{
    if (dropped.colour) {
        ShowColour(FromQColor(*dropped.colour) & 0xFFFFFF, QStringLiteral("已读取拖放的颜色："));
        return;
    }
    const QString source = QStringLiteral("拖放的颜色数据");
    if (dropped.data.isEmpty()) {
        ShowMessage(source + QStringLiteral("为空，没有可读取的颜色。"));
        return;
    }
    // The first bytes in hexadecimal are enough to tell what was sent.
    constexpr qsizetype shownBytes = 16;
    std::string bytes
        = dropped.data.first(std::min(dropped.data.size(), shownBytes)).toHex(' ').toUpper().toStdString();
    if (dropped.data.size() > shownBytes)
        bytes += "\u2026";
    ShowMessage(source
        + QStringLiteral(" %1 不是可识别的颜色：应为 8 个字节，实为 %2 个。")
              .arg(ToQString(QuotedText(bytes)))
              .arg(dropped.data.size()));
}
