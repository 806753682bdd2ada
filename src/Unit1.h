#pragma once

#include "colour/legacy/TColor.h"
#include "colour/legacy/TStringList.h"
#include "platform/SaveDialog.h"
#include "platform/StringGrid.h"

#include <QWidget>

#include <memory>
#include <string>

namespace Ui {
class TForm1;
}

class TAnnouncer;
class TColourSwatch;
class TPickerSpeech;
class TPreviewBox;
class TScreenPicker;
class TTableView;
enum class TPickLoss;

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

    // Picking a colour from the screen.
    void Button8Click();
    void ScreenPicker1Picked(TColor colour);
    void ScreenPicker1Unavailable();
    void ScreenPicker1Lost(TPickLoss why);

    // Tells a screen reader the result of an action without moving the focus.
    TAnnouncer* Announcer1 = nullptr;
    TScreenPicker* ScreenPicker1 = nullptr;
    TSaveDialog SaveDialog1;

    // Beyond the original window: panels of src/window/, each wiring its
    // own controls.
    // Memo1, Edit2..4 and the readout Label6: every colour picked, pasted or
    // dropped is shown here, and the readout follows Memo1's colour.
    TColourSwatch* Swatch1 = nullptr;
    // StringGrid1's row menu, Ctrl+C, Ctrl+V and the swatches dragged out.
    TTableView* TableView1 = nullptr;
    // Memo2's contrast tooltip and its "复制为" menus.
    TPreviewBox* Preview1 = nullptr;
    // What a screen reader hears of a pick while it runs.
    TPickerSpeech* PickerSpeech1 = nullptr;

protected:
    // A text or a colour dropped on the window is shown as a pick is.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ConnectHandlers();

    std::unique_ptr<Ui::TForm1> ui_;
    std::unique_ptr<TStringList> ColorList;
    int TableShown = 0;
    std::string SelectedCode;
};

// The one main window of the program, created at start-up.
extern TForm1* Form1;
