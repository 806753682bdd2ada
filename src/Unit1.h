#pragma once

#include "colour/legacy/TColor.h"
#include "colour/legacy/TStringList.h"
#include "platform/SaveDialog.h"
#include "platform/StringGrid.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

namespace Ui {
class TForm1;
}

class TAnnouncer;
class TClipboardText;
class TScreenPicker;
struct DroppedColour;
enum class TPickLoss;
class QMimeData;
class QTimer;

// The main window. Its controls come from the form Unit1.ui; each handler
// reads controls, calls the colour routines and writes controls. The controls
// keep their form names; what each is for the user:
//
//   Button1       fills the table, "显示颜色表"
//   StringGrid1   the table: name, code, web colour and swatch of each constant
//   ComboBox1     what Edit1 holds, "Delphi颜色" (a name) or "颜色编码" (a code)
//   Edit1         the name or code to look up
//   Button2       looks it up, "查询"
//   Memo1         the colour box: the colour looked up, shown or picked
//   Label6        the constant nearest the colour box's colour, with its ΔE
//   Edit2         the code text ($BBGGRR) found, chosen or typed
//   Button7       shows the code text of Edit2 in the colour box, "显示颜色"
//   Edit3         the RGB text (r,g,b)
//   Button6       shows the RGB text of Edit3 in the colour box, "显示颜色"
//   Edit4         the web colour text (#RRGGBB)
//   Button8       picks a colour from the screen, "屏幕取色"
//   Memo2         the preview, "颜色预览"; a chosen row colours it
//   RadioButton1  the chosen row sets the preview's background, "背景颜色"
//   RadioButton2  the chosen row sets the preview's text colour, "字体颜色"
//   Label1..5     the captions of ComboBox1, Memo1 ("色标："), Edit2, Edit3 and Edit4
//   RzStatusBar1  the status bar; RzStatusPane2 holds the credit text
//   Button3       hidden: shows each table entry in a message box
//   Button4       hidden: exports the table to a text file
//   Button5       hidden: shows the RGB text of grey in a message box

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The form's controls, by their form names (ui->Button1, ...).
    Ui::TForm1* ui() const { return ui_.get(); }

    // Appends the 162 entry texts of the built-in table to `list`.
    void LoadColorEntries(TStringList& list) const;

    void Button1Click();
    void StringGrid1DrawCell(QPainter& canvas, int ACol, int ARow, const QRect& Rect, TGridDrawState State);
    // The swatch a cell draws, in words for a screen reader.
    QString StringGrid1SpokenText(int ACol, int ARow) const;
    void Button2Click();
    void StringGrid1SelectCell(int ACol, int ARow, bool& CanSelect);
    void StringGrid1Click();
    void Button3Click();
    void Button4Click();
    void ComboBox1KeyPress(QChar& Key);
    void Button5Click();
    void Button6Click();
    void Button7Click();

    // Beyond the original window: copying a row's colour in every notation,
    // the preview's contrast readout, and what the colour boxes tell a screen
    // reader about the colours they show.
    void StringGrid1ContextPopup(int ACol, int ARow, const QPoint& globalPos);
    void StringGrid1Copy();
    // Ctrl+Shift+C: the swatch's colour as a code text.
    void Memo1CopyCode();
    void Memo2ColorsChanged();
    // The preview's and the readout's menus: "复制为" the colour they show.
    void Memo2ContextPopup(const QPoint& pos);
    void Label6ContextPopup(const QPoint& pos);
    // Picking a colour from the screen, and the constant nearest the swatch.
    void Button8Click();
    void ScreenPicker1Picked(TColor colour);
    void ScreenPicker1Unavailable();
    void ScreenPicker1Lost(TPickLoss why);
    void Memo1ColorsChanged();
    // What a screen reader hears of a pick while it runs.
    void ScreenPicker1Started();
    void ScreenPicker1Hovered(TColor colour);
    void ScreenPicker1Cancelled();

    // Tells a screen reader the result of an action without moving the focus.
    TAnnouncer* Announcer1 = nullptr;

    // Ctrl+V on the table and its menu's "从剪贴板读取颜色": the clipboard's
    // text read in any notation and shown as a pick is. The text may come
    // after this returns; a clipboard whose owner does not answer is named.
    void StringGrid1Paste();
    // A swatch dragged out of the table: its code text, and its colour for
    // programs that take a colour.
    QMimeData* StringGrid1StartDrag(int ACol, int ARow);

    TScreenPicker* ScreenPicker1 = nullptr;

    TSaveDialog SaveDialog1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // A text or a colour dropped on the window is shown as a pick is.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ConnectHandlers();
    // The name and code of a data row, or false for the header or an empty row.
    bool RowEntry(int row, std::string& name, std::string& code) const;
    void CentreOnScreen();
    // The swatch, the three texts and (through the swatch) the readout; a
    // screen reader hears them after `how` (what was done to get the colour).
    void ShowColour(TColor colour, const QString& how);
    // Shows the colour `text` holds; an ambiguous text offers its readings
    // at `globalPos`, any other text is refused naming `source`.
    void ReadColourText(const QString& text, const QString& source, const QPoint& globalPos);
    // The middle of the table on the screen, where a pasted text's readings
    // are offered.
    QPoint GridCentre() const;
    // Shows a dropped colour, or says what the dropped bytes lack.
    void ShowDroppedColour(const DroppedColour& dropped);
    // Runs ComboBox1KeyPress for input that would type into the lookup kind;
    // true when the input is to be dropped.
    bool DropComboBox1Input(QEvent& event);
    // The colour under the picker's crosshair is spoken at most this often,
    // so that speech keeps up with the arrow keys.
    void AnnounceHoveredColour();

    // Reads the clipboard for a paste without freezing the window.
    TClipboardText* clipboardText_ = nullptr;
    QTimer* hoverSpeech_ = nullptr;
    TColor hovered_ = 0;
    bool hoverPending_ = false;
    // The colour last spoken while moving: the same colour under the next
    // pixel is not said again.
    std::optional<TColor> hoverSaid_;

    std::unique_ptr<Ui::TForm1> ui_;
    std::unique_ptr<TStringList> ColorList;
    int TableShown = 0;
    std::string SelectedCode;

    // Where the window was centred, with what frame size, and whether that
    // size included the window manager's frame.
    QPoint centredFrameAt_;
    QSize centredFrameSize_;
    bool frameCentred_ = false;
};

// The one main window of the program, created at start-up.
extern TForm1* Form1;
