#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QMimeData;
class QPainter;
class QTimer;

// What the grid tells the draw callback about a cell.
struct TGridDrawState {
    bool gdSelected = false; // in the current row
    bool gdFocused = false; // the current cell while the grid has focus
    bool gdFixed = false; // header row or fixed column
};

// A grid of texts with a fixed header row and fixed first column, whole-row
// selection and no cell editor. Cells are addressed (column, row) with row 0
// the header; RowCount counts the header row.
//
// The select callback runs before the current row moves and may refuse the
// move; it is raised only by a left press on a data cell other than the
// current cell, by the keys that move the current row, by the wheel while the
// grid has focus, once when RowCount changes, and when an assistive tool
// selects a row (SelectRow). The draw callback runs for every cell after the
// grid's own drawing of it.
class TStringGrid : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE setColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE setRowCount)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE setFixedCols)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE setFixedRows)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE setDefaultRowHeight)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE setDefaultColWidth)
    Q_PROPERTY(QString ColWidths READ ColWidthsText WRITE setColWidths)

public:
    using SelectCellEvent = std::function<void(int col, int row, bool& canSelect)>;
    using DrawCellEvent
        = std::function<void(QPainter& canvas, int col, int row, const QRect& rect, TGridDrawState state)>;
    using ClickEvent = std::function<void()>;
    // A context menu asked for over a cell: by the right button (at the cell
    // under the pointer) or by the keyboard (at the current row).
    using ContextPopupEvent = std::function<void(int col, int row, const QPoint& globalPos)>;
    // What assistive tools read for a cell whose drawing says more than its
    // text (a colour swatch); an empty answer means the cell's text.
    using SpokenTextEvent = std::function<QString(int col, int row)>;
    // A left press on a data cell moved far enough to start a drag: what the
    // cell carries, or nothing where it cannot be dragged. The grid owns the
    // data from then on.
    using StartDragEvent = std::function<QMimeData*(int col, int row)>;

    explicit TStringGrid(QWidget* parent = nullptr);

    int ColCount() const { return colCount_; }
    void setColCount(int count);
    int RowCount() const { return rowCount_; }
    // The number assistive tools know a data cell by: data cells row by row,
    // the header row and the fixed column left out (they are no data); -1 for
    // a fixed cell. The grid's accessibility events and its accessible table
    // both use it.
    int AccessibleChildIndex(int col, int row) const
    {
        if (col < fixedCols_ || row < fixedRows_)
            return -1;
        return (row - fixedRows_) * (colCount_ - fixedCols_) + (col - fixedCols_);
    }
    // Changing the count re-selects the current row (raising the select
    // callback once); setting the count it already has does nothing.
    void setRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int count);
    int DefaultRowHeight() const { return rowHeight_; }
    void setDefaultRowHeight(int height);
    int DefaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int width);
    int ColWidth(int col) const;
    void setColWidth(int col, int width);
    QString ColWidthsText() const;
    void setColWidths(const QString& widths);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

    int Row() const { return row_; }
    int Col() const { return fixedCols_; }
    int TopRow() const;
    // Data rows that fit wholly between the header and the bottom edge.
    int VisibleDataRowCount() const;
    // The rectangle of a cell in viewport coordinates, or an empty one when
    // the cell is scrolled out of view.
    QRect CellRect(int col, int row) const;
    // Selects a row as a left press on its current-cell column would: another
    // data row raises the select callback (which may refuse) and then the
    // click callback; the current row raises nothing. Returns whether the row
    // is the current row afterwards; the header row is never selected.
    bool SelectRow(int row);

    void SetOnSelectCell(SelectCellEvent handler) { onSelectCell_ = std::move(handler); }
    void SetOnDrawCell(DrawCellEvent handler) { onDrawCell_ = std::move(handler); }
    void SetOnClick(ClickEvent handler) { onClick_ = std::move(handler); }
    void SetOnContextPopup(ContextPopupEvent handler) { onContextPopup_ = std::move(handler); }
    void SetOnSpokenText(SpokenTextEvent handler) { onSpokenText_ = std::move(handler); }
    void SetOnStartDrag(StartDragEvent handler) { onStartDrag_ = std::move(handler); }
    // The cell as assistive tools read it: the spoken-text callback's answer,
    // or the cell's text.
    QString SpokenText(int col, int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    static constexpr int kLineWidth = 1;

    int FirstDataRow() const { return fixedRows_; }
    int LastDataRow() const { return rowCount_ - 1; }
    bool HasDataRows() const { return rowCount_ > fixedRows_; }
    int ColumnLeft(int col) const;
    int RowTop(int row) const;
    bool CellAt(const QPoint& pos, int& col, int& row) const;
    // The row a navigation key moves to, or nothing for other keys.
    std::optional<int> KeyTarget(const QKeyEvent& event) const;
    // Asks the select callback and moves the current row when it agrees.
    bool MoveCurrent(int col, int row);
    void EnsureRowVisible(int row);
    void UpdateScrollRange();
    void UpdateRow(int row);
    void DrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void DrawFocusFrame(QPainter& painter, const QRect& row) const;
    void RaiseClick();
    // Tells assistive tools that the current row moved: a lone move at once,
    // the moves of a burst (a held or quickly repeated arrow key) as one, the
    // row landed on, once the keys pause.
    void TellRowMove();
    // Tells the current row's selection and focus now.
    void TellCurrentRow();

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int rowHeight_ = 24;
    int defaultColWidth_ = 64;
    QList<int> colWidths_;
    std::vector<std::vector<QString>> cells_; // [row][col]
    int row_ = 1;
    int wheelRemainder_ = 0;
    SelectCellEvent onSelectCell_;
    DrawCellEvent onDrawCell_;
    ClickEvent onClick_;
    ContextPopupEvent onContextPopup_;
    SpokenTextEvent onSpokenText_;
    StartDragEvent onStartDrag_;
    // Where a left press on a data cell was, until it is released or a drag
    // starts from it.
    std::optional<QPoint> dragFrom_;
    int dragCol_ = 0;
    int dragRow_ = 0;
    // Runs from each told or held move until the moves pause.
    QTimer* rowMovePause_ = nullptr;
    // Since the first move held back and not yet told; invalid when none is.
    QElapsedTimer rowMoveHeld_;
    // The row whose selection assistive tools heard of last.
    int toldRow_ = 1;
};
