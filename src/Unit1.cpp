#include "Unit1.h"

#include "ui_Unit1.h"

#include "colour/ColorDescription.h"
#include "colour/ColorEntries.h"
#include "colour/ColorForms.h"
#include "colour/Contrast.h"
#include "colour/Conversions.h"
#include "colour/NearestColour.h"
#include "colour/NumberText.h"
#include "colour/SystemColors.h"
#include "colour/TextRules.h"
#include "pick/ScreenPicker.h"
#include "platform/ColorTableReader.h"
#include "platform/HandlerGuard.h"
#include "platform/KeyCharacter.h"
#include "platform/MessageBoxes.h"
#include "platform/QtSystemColors.h"
#include "platform/TextFile.h"
#include "uDelpiColor.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QShortcut>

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

// The table never changes, so painting takes its entries from one parse
// instead of reading the document again for every cell.
const TStringList& ColorEntriesForPainting()
{
    static const TStringList entries = [] {
        TStringList list;
        AppendColorTableEntries(ColorTableJson, list);
        return list;
    }();
    return entries;
}

const TNearestColours& NearestColours()
{
    static const TNearestColours nearest(ColorEntriesForPainting());
    return nearest;
}

// What a screen reader says about a colour a box shows: its code and RGB
// texts and the constant nearest to it.
QString SpokenColour(TColor value)
{
    return ToQString(ColorDescription(value)) + QStringLiteral("，最接近：")
        + ToQString(NearestColours().Nearest(ResolveColor(value)).name);
}

std::string RGBTextOf(TColor value)
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    return ColorToRGBText(value, red, green, blue);
}

// A plain QWidget tells assistive tools it is a "filler"; the main window
// says it is a window, so a screen reader announces it as one.
QAccessibleInterface* FormAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TForm1") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , ui_(std::make_unique<Ui::TForm1>())
{
    InstallQtSystemColors();
    static const bool formAccessibleInstalled = [] {
        QAccessible::installFactory(FormAccessible);
        return true;
    }();
    (void)formAccessibleInstalled;
    ui_->setupUi(this);
    // Labels fit their text, whatever font the desktop substitutes.
    for (QLabel* label : { ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4, ui_->Label5 })
        label->adjustSize();
    // The readout takes three lines: what it describes, the name, the ΔE.
    ui_->Label6->resize(ui_->Label6->width(), 3 * ui_->Label6->fontMetrics().lineSpacing() + 2);
    ui_->ComboBox1->setCurrentIndex(-1);
    ui_->ComboBox1->setEditText(QStringLiteral("Delphi颜色"));
    // Text dropped on the lookup kind would change it without choosing.
    ui_->ComboBox1->lineEdit()->setAcceptDrops(false);
    // The combo box's edit field is what a screen reader lands on; the label
    // beside the combo box names it too.
    ui_->ComboBox1->lineEdit()->setAccessibleName(ui_->Label1->text());

    SaveDialog1.DefaultExt = QStringLiteral("txt");
    SaveDialog1.FilterName = QStringLiteral("文本文件");
    SaveDialog1.FilterPattern = QStringLiteral("*.txt");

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
    auto* copy = new QShortcut(QKeySequence::Copy, f.StringGrid1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] { RunGuarded([this] { StringGrid1Copy(); }); });
    connect(f.Memo2, &TMemo::ColorsChanged, this, [this] { RunGuarded([this] { Memo2ColorsChanged(); }); });
    connect(f.Memo1, &TMemo::ColorsChanged, this, [this] { RunGuarded([this] { Memo1ColorsChanged(); }); });
    connect(ScreenPicker1, &TScreenPicker::Picked, this,
        [this](TColor colour) { RunGuarded([&] { ScreenPicker1Picked(colour); }); });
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
    const TStringList& entries = ColorEntriesForPainting();
    if (ACol == 4 && ARow >= 1 && ARow <= entries.Count())
        canvas.fillRect(Rect, ToQColor(TextToInt(EntryCode(entries[ARow - 1]))));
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
    } else if (first == "#") {
        const TColor colour = TextToInt(HashToDollarCode(text));
        f.Memo1->SetColor(colour);
        f.Edit3->setText(ToQString(RGBTextOf(colour)));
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
    for (const auto& [label, text] : items) {
        const QString copied = ToQString(*text);
        QAction* action = menu.addAction(QStringLiteral("%1\t%2").arg(QString::fromUtf8(label), copied));
        action->setData(copied);
    }
    if (const QAction* chosen = menu.exec(globalPos))
        QGuiApplication::clipboard()->setText(chosen->data().toString());
}

void TForm1::StringGrid1Copy()
{
    std::string name;
    std::string code;
    if (RowEntry(ui_->StringGrid1->Row(), name, code))
        QGuiApplication::clipboard()->setText(ToQString(code));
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
    Ui::TForm1& f = *ui_;
    f.Memo1->SetColor(colour);
    f.Edit2->setText(QStringLiteral("$") + ToQString(IntToHexText(colour, 6)));
    f.Edit3->setText(ToQString(RGBTextOf(colour)));
    f.Edit4->setText(ToQString(ColorToWebText(colour)));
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
    const NearestEntry found = NearestColours().Nearest(colour);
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
    for (const std::string& each : NearestColours().NamesWithColour(colour))
        same << ToQString(each);
    if (!same.isEmpty())
        tip << QStringLiteral("同色常量：") + same.join(QStringLiteral("、"));
    label.setToolTip(tip.join(QLatin1Char('\n')));
    ui_->Memo1->setAccessibleDescription(SpokenColour(ui_->Memo1->Color()));
}
