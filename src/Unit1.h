#pragma once

#include "colour/TColor.h"
#include "colour/TStringList.h"
#include "platform/SaveDialog.h"
#include "platform/StringGrid.h"

#include <QWidget>

#include <memory>
#include <string>

namespace Ui {
class TForm1;
}

// The main window. Its controls come from the form Unit1.ui; each handler
// reads controls, calls the colour routines and writes controls.
class TScreenPicker;
enum class TPickLoss;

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
    void Memo2ColorsChanged();
    // Picking a colour from the screen, and the constant nearest the swatch.
    void Button8Click();
    void ScreenPicker1Picked(TColor colour);
    void ScreenPicker1Unavailable();
    void ScreenPicker1Lost(TPickLoss why);
    void Memo1ColorsChanged();

    TScreenPicker* ScreenPicker1 = nullptr;

    TSaveDialog SaveDialog1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void ConnectHandlers();
    // The name and code of a data row, or false for the header or an empty row.
    bool RowEntry(int row, std::string& name, std::string& code) const;
    void CentreOnScreen();
    // Runs ComboBox1KeyPress for input that would type into the lookup kind;
    // true when the input is to be dropped.
    bool DropComboBox1Input(QEvent& event);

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
