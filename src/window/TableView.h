#pragma once

#include <QObject>
#include <QPoint>

#include <string>

class QMimeData;
class TAnnouncer;
class TClipboardText;
class TColourSwatch;
class TStringGrid;

// The table's own ways beyond showing it: a row's menu copying its colour
// in every notation, Ctrl+C copying its code, Ctrl+V (and the menu's
// "从剪贴板读取颜色") reading the clipboard's text onto the swatch, and a
// swatch dragged out of the table.
class TTableView : public QObject {
public:
    // Wires the grid's menu, drag and shortcuts; a child of the grid.
    TTableView(TStringGrid& grid, TColourSwatch& swatch, TAnnouncer& announcer, QWidget& window);

    // The row's menu: "复制" each notation of the row's colour, in the
    // notation table's order, then the entry, then reading the clipboard.
    void ContextPopup(int ACol, int ARow, const QPoint& globalPos);
    // A swatch dragged out of the table: its code text, and its colour for
    // programs that take a colour.
    QMimeData* StartDrag(int ACol, int ARow);
    void Copy();
    // The clipboard's text read in any notation and shown as a pick is. The
    // text may come after this returns; a clipboard whose owner does not
    // answer is named.
    void Paste();

private:
    // The name and code of a data row, or false for the header or an empty row.
    bool RowEntry(int row, std::string& name, std::string& code) const;
    // The middle of the table on the screen, where a pasted text's readings
    // are offered.
    QPoint GridCentre() const;

    TStringGrid& grid_;
    TColourSwatch& swatch_;
    TAnnouncer& announcer_;
    QWidget& window_;
    // Reads the clipboard for a paste without freezing the window.
    TClipboardText* clipboardText_ = nullptr;
};
