#include "Unit1.h"

#include "ui_Unit1.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/NumberText.h"
#include "colour/legacy/uDelpiColor.h"
#include "colour/maths/Contrast.h"
#include "colour/maths/Conversions.h"
#include "colour/maths/NearestColour.h"
#include "colour/maths/SystemColours.h"
#include "colour/notations/ColourTextReader.h"
#include "colour/notations/Notations.h"
#include "colour/palettes/TxtPalette.h"
#include "colour/table/ColourForms.h"
#include "colour/table/ColourTable.h"
#include "io/TextFile.h"
#include "pick/ScreenPicker.h"
#include "platform/Announcer.h"
#include "platform/ChoiceBoxAccessible.h"
#include "platform/DialogFrame.h"
#include "platform/DroppedColour.h"
#include "platform/HandlerGuard.h"
#include "platform/KeyPressFilter.h"
#include "platform/KeyboardMenus.h"
#include "platform/MessageBoxes.h"
#include "platform/QtSystemColors.h"
#include "platform/ReadoutStop.h"
#include "platform/WindowCentring.h"
#include "text/ShownText.h"
#include "text/WebWrapping.h"
#include "window/ColourDescription.h"
#include "window/ColourSwatch.h"
#include "window/ColourTextReading.h"
#include "window/ColourWords.h"
#include "window/PickerSpeech.h"
#include "window/PreviewBox.h"
#include "window/TableView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, DialogFrameFlags())
    , ui_(std::make_unique<Ui::TForm1>())
{
    InstallQtSystemColors();
    InstallWindowAccessible("TForm1");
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
    ScreenPicker1 = new TScreenPicker(NearestColours(), this);
    Ui::TForm1& f = *ui_;
    Swatch1 = new TColourSwatch({ *f.Memo1, *f.Label2, *f.Label6, *f.Edit2, *f.Edit3, *f.Edit4,
                                    *f.RzStatusPane1, { f.Button2, f.Button6, f.Button7, f.Button8 } },
        *Announcer1, *this);
    TableView1 = new TTableView(*f.StringGrid1, *Swatch1, *Announcer1, *this);
    Preview1 = new TPreviewBox(*f.Memo2, *Announcer1);
    PickerSpeech1 = new TPickerSpeech(*ScreenPicker1, *Announcer1, this);
    // A colour shown ends what the picker had still to say.
    connect(Swatch1, &TColourSwatch::Showing, PickerSpeech1, &TPickerSpeech::Quiet);
    ConnectHandlers();
    Preview1->ColorsChanged();
    Swatch1->ColorsChanged();
    new TWindowCentring(*this);
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers()
{
    Ui::TForm1& f = *ui_;
    auto click = [this](QPushButton* button, void (TForm1::*handler)()) {
        connect(button, &QPushButton::clicked, this, Guarded([this, handler] { (this->*handler)(); }));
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
        Guarded([this](QPainter& canvas, int col, int row, const QRect& rect, TGridDrawState state) {
            StringGrid1DrawCell(canvas, col, row, rect, state);
        }));
    f.StringGrid1->SetOnSpokenText([this](int col, int row) { return StringGrid1SpokenText(col, row); });
    f.StringGrid1->SetOnSelectCell([this](int col, int row, bool& canSelect) {
        // A failed selection leaves the grid on its previous row.
        if (!RunGuarded([&] { StringGrid1SelectCell(col, row, canSelect); }))
            canSelect = false;
    });
    f.StringGrid1->SetOnClick(Guarded([this] { StringGrid1Click(); }));
    new TKeyPressFilter(*f.ComboBox1, Guarded([this](QChar& key) { ComboBox1KeyPress(key); }));
    setAcceptDrops(true);
    connect(ScreenPicker1, &TScreenPicker::Picked, this,
        Guarded([this](TColor colour) { ScreenPicker1Picked(colour); }));
    connect(
        ScreenPicker1, &TScreenPicker::Unavailable, this, Guarded([this] { ScreenPicker1Unavailable(); }));
    connect(ScreenPicker1, &TScreenPicker::Lost, this,
        Guarded([this](TPickLoss why) { ScreenPicker1Lost(why); }));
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
    SaveDialog1.FileName.clear();
    if (!SaveDialog1.Execute(this))
        return;
    SaveTextFileAtomically(SaveDialog1.FileName, TxtTableText(BuiltInColourTable()));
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
    const std::optional<CodeFieldReading> read = ReadCodeFieldText(ToText(f.Edit2->text()));
    if (!read)
        return;
    f.Memo1->SetColor(read->colour);
    f.Edit3->setText(ToQString(RGBTextOf(read->colour)));
    Announcer1->Announce(QStringLiteral("显示颜色：") + SpokenColourForms(read->colour, read->code));
}

void TForm1::Button8Click()
{
    ScreenPicker1->Start();
}

void TForm1::ScreenPicker1Picked(TColor colour)
{
    Swatch1->Show(colour, QStringLiteral("已取色："));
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
            ShowDroppedColour(*Swatch1, ReadDroppedColour(dropped));
        else
            ShowColourText(*Swatch1, *this, dropped.text(), QStringLiteral("拖放的文本"), at);
    });
}
