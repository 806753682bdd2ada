#include "StringGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace {

// A screen reader handles an application's events one after another, and
// speaks each focused row, over a hundred milliseconds of its time: twenty
// rows told 30 ms apart leave it seconds behind the keys. Moves closer
// together than the pause are held back and told as one, the row landed on.
// The pause is longer than a key's repeat (25 to 30 a second) and than the
// gap a busy screen reader puts between two keys (Qt waits up to 100 ms for
// its answer to each), and shorter than a deliberate second press.
constexpr int kRowMovePauseMs = 150;
// A key held down for long still has a row told this often, so that the
// user hears where the burst has got to.
constexpr qint64 kRowMoveHoldMaxMs = 1000;

// What the grid tells assistive tools, through Qt's accessibility events
// alone. Each does nothing while no assistive tool is listening.

void SendTableChange(TStringGrid& grid, QAccessibleTableModelChangeEvent::ModelChangeType type, int firstRow,
    int lastRow, int firstCol, int lastCol)
{
    QAccessibleTableModelChangeEvent event(&grid, type);
    event.setFirstRow(firstRow);
    event.setLastRow(lastRow);
    event.setFirstColumn(firstCol);
    event.setLastColumn(lastCol);
    QAccessible::updateAccessibility(&event);
}

void SendCellEvent(TStringGrid& grid, QAccessible::Event type, int col, int row)
{
    QAccessibleEvent event(&grid, type);
    event.setChild(grid.AccessibleChildIndex(col, row));
    QAccessible::updateAccessibility(&event);
}

void NotifyGridCellTextChanged(TStringGrid& grid, int col, int row)
{
    if (QAccessible::isActive())
        SendTableChange(grid, QAccessibleTableModelChangeEvent::DataChanged, row, row, col, col);
}

void NotifyGridRowCountChanged(TStringGrid& grid, int oldCount, int newCount)
{
    if (!QAccessible::isActive() || oldCount == newCount)
        return;
    const auto type = newCount > oldCount ? QAccessibleTableModelChangeEvent::RowsInserted
                                          : QAccessibleTableModelChangeEvent::RowsRemoved;
    SendTableChange(
        grid, type, std::min(oldCount, newCount), std::max(oldCount, newCount) - 1, 0, grid.ColCount() - 1);
}

void NotifyGridColCountChanged(TStringGrid& grid)
{
    if (QAccessible::isActive())
        SendTableChange(grid, QAccessibleTableModelChangeEvent::ModelReset, 0, grid.RowCount() - 1, 0,
            grid.ColCount() - 1);
}

void NotifyGridCurrentCellFocused(TStringGrid& grid)
{
    if (QAccessible::isActive() && grid.hasFocus())
        SendCellEvent(grid, QAccessible::Focus, grid.Col(), grid.Row());
}

void NotifyGridSelectionMoved(TStringGrid& grid, int previousRow)
{
    if (!QAccessible::isActive() || previousRow == grid.Row())
        return;
    // The row's selection is told once, by its current cell, not by each of
    // its cells: a screen reader handles every event one after another, and
    // holding an arrow key must not leave it rows behind.
    if (previousRow < grid.RowCount())
        SendCellEvent(grid, QAccessible::SelectionRemove, grid.Col(), previousRow);
    SendCellEvent(grid, QAccessible::SelectionAdd, grid.Col(), grid.Row());
    QAccessibleEvent within(&grid, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&within);
    NotifyGridCurrentCellFocused(grid);
}

} // namespace

TStringGrid::TStringGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
    cells_.assign(
        static_cast<std::size_t>(rowCount_), std::vector<QString>(static_cast<std::size_t>(colCount_)));
    UpdateScrollRange();
    rowMovePause_ = new QTimer(this);
    rowMovePause_->setSingleShot(true);
    rowMovePause_->setInterval(kRowMovePauseMs);
    connect(rowMovePause_, &QTimer::timeout, this, [this] {
        if (rowMoveHeld_.isValid())
            TellCurrentRow();
    });
}

void TStringGrid::setColCount(int count)
{
    colCount_ = std::max(1, count);
    for (auto& row : cells_)
        row.resize(static_cast<std::size_t>(colCount_));
    viewport()->update();
    NotifyGridColCountChanged(*this);
}

void TStringGrid::setRowCount(int count)
{
    count = std::max(fixedRows_ + 1, count);
    if (count == rowCount_)
        return;
    const int oldCount = rowCount_;
    rowCount_ = count;
    cells_.resize(
        static_cast<std::size_t>(rowCount_), std::vector<QString>(static_cast<std::size_t>(colCount_)));
    UpdateScrollRange();
    viewport()->update();
    NotifyGridRowCountChanged(*this, oldCount, rowCount_);
    // A changed row count re-selects the current row (kept inside the grid).
    const int row = std::min(row_, LastDataRow());
    MoveCurrent(Col(), row);
}

void TStringGrid::setFixedCols(int count)
{
    fixedCols_ = std::clamp(count, 0, colCount_ - 1);
    viewport()->update();
}

void TStringGrid::setFixedRows(int count)
{
    fixedRows_ = std::clamp(count, 0, rowCount_ - 1);
    row_ = std::max(row_, fixedRows_);
    UpdateScrollRange();
    viewport()->update();
}

void TStringGrid::setDefaultRowHeight(int height)
{
    rowHeight_ = std::max(1, height);
    UpdateScrollRange();
    viewport()->update();
}

void TStringGrid::setDefaultColWidth(int width)
{
    defaultColWidth_ = std::max(0, width);
    viewport()->update();
}

int TStringGrid::ColWidth(int col) const
{
    return col >= 0 && col < colWidths_.size() ? colWidths_[col] : defaultColWidth_;
}

void TStringGrid::setColWidth(int col, int width)
{
    if (col < 0)
        return;
    while (colWidths_.size() <= col)
        colWidths_.append(defaultColWidth_);
    colWidths_[col] = std::max(0, width);
    viewport()->update();
}

QString TStringGrid::ColWidthsText() const
{
    QStringList parts;
    for (int col = 0; col < colCount_; ++col)
        parts.append(QString::number(ColWidth(col)));
    return parts.join(QLatin1Char(','));
}

void TStringGrid::setColWidths(const QString& widths)
{
    const QStringList parts = widths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int col = 0; col < parts.size(); ++col)
        setColWidth(col, parts[col].trimmed().toInt());
}

QString TStringGrid::Cell(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return {};
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

QString TStringGrid::SpokenText(int col, int row) const
{
    QString spoken = onSpokenText_ ? onSpokenText_(col, row) : QString();
    return spoken.isEmpty() ? Cell(col, row) : spoken;
}

void TStringGrid::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    QString& cell = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    const bool changed = cell != text;
    cell = text;
    const QRect rect = CellRect(col, row);
    if (!rect.isEmpty())
        viewport()->update(rect);
    if (changed)
        NotifyGridCellTextChanged(*this, col, row);
}

int TStringGrid::TopRow() const
{
    return fixedRows_ + verticalScrollBar()->value();
}

int TStringGrid::VisibleDataRowCount() const
{
    const int pitch = rowHeight_ + kLineWidth;
    const int available = viewport()->height() - fixedRows_ * pitch;
    return std::max(0, (available + kLineWidth) / pitch);
}

int TStringGrid::ColumnLeft(int col) const
{
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += ColWidth(c) + kLineWidth;
    return x;
}

int TStringGrid::RowTop(int row) const
{
    const int pitch = rowHeight_ + kLineWidth;
    if (row < fixedRows_)
        return row * pitch;
    return (fixedRows_ + row - TopRow()) * pitch;
}

QRect TStringGrid::CellRect(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return {};
    if (row >= fixedRows_ && row < TopRow())
        return {};
    const QRect rect(ColumnLeft(col), RowTop(row), ColWidth(col), rowHeight_);
    if (rect.top() >= viewport()->height())
        return {};
    return rect;
}

bool TStringGrid::CellAt(const QPoint& pos, int& col, int& row) const
{
    if (pos.x() < 0 || pos.y() < 0)
        return false;
    col = -1;
    for (int c = 0, x = 0; c < colCount_; ++c) {
        const int right = x + ColWidth(c) + kLineWidth;
        if (pos.x() < right) {
            col = c;
            break;
        }
        x = right;
    }
    const int pitch = rowHeight_ + kLineWidth;
    const int line = pos.y() / pitch;
    row = line < fixedRows_ ? line : TopRow() + line - fixedRows_;
    return col >= 0 && row < rowCount_;
}

bool TStringGrid::MoveCurrent(int col, int row)
{
    bool canSelect = true;
    if (onSelectCell_)
        onSelectCell_(col, row, canSelect);
    if (!canSelect)
        return false;
    const int previous = row_;
    row_ = row;
    UpdateRow(previous);
    UpdateRow(row_);
    EnsureRowVisible(row_);
    TellRowMove();
    return true;
}

bool TStringGrid::SelectRow(int row)
{
    if (row < FirstDataRow() || row > LastDataRow())
        return false;
    if (row == row_)
        return true;
    const bool moved = MoveCurrent(Col(), row);
    RaiseClick();
    return moved;
}

void TStringGrid::EnsureRowVisible(int row)
{
    if (row < fixedRows_)
        return;
    const int visible = std::max(1, VisibleDataRowCount());
    QScrollBar* bar = verticalScrollBar();
    if (row < TopRow())
        bar->setValue(row - fixedRows_);
    else if (row >= TopRow() + visible)
        bar->setValue(row - fixedRows_ - visible + 1);
}

void TStringGrid::UpdateScrollRange()
{
    const int dataRows = std::max(0, rowCount_ - fixedRows_);
    const int visible = VisibleDataRowCount();
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, dataRows - visible));
    bar->setPageStep(std::max(1, visible));
}

void TStringGrid::UpdateRow(int row)
{
    const QRect first = CellRect(0, row);
    // The focus frame lies on the grid lines around the row, the one above
    // included.
    if (!first.isEmpty())
        viewport()->update(
            QRect(0, first.top() - kLineWidth, viewport()->width(), rowHeight_ + 2 * kLineWidth));
}

void TStringGrid::RaiseClick()
{
    if (onClick_)
        onClick_();
}

void TStringGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QPalette& pal = palette();
    painter.fillRect(viewport()->rect(), pal.color(QPalette::Window));

    auto paintRow = [&](int row) {
        for (int col = 0; col < colCount_; ++col) {
            const QRect rect = CellRect(col, row);
            if (!rect.isEmpty())
                DrawCell(painter, col, row, rect);
        }
    };
    // Fixed corner and header first, then the fixed column, then the rest:
    // the same order a callback painting across cells would expect.
    for (int row = 0; row < fixedRows_; ++row)
        paintRow(row);
    const int last = std::min(rowCount_ - 1, TopRow() + VisibleDataRowCount());
    for (int row = TopRow(); row <= last; ++row)
        paintRow(row);

    if (hasFocus() && row_ >= TopRow() && row_ <= last) {
        const QRect first = CellRect(fixedCols_, row_);
        const QRect lastCell = CellRect(colCount_ - 1, row_);
        DrawFocusFrame(painter, first.united(lastCell));
    }
}

void TStringGrid::DrawFocusFrame(QPainter& painter, const QRect& row) const
{
    // A dotted frame of lines only, on the grid lines around the row: the
    // style's own focus frame would tint the cells, and every pixel of a
    // cell stays what the cell's painting (the swatch above all) put there.
    const QRect frame = row.adjusted(-kLineWidth, -kLineWidth, kLineWidth, kLineWidth);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor dot = palette().color(QPalette::WindowText);
    auto dots = [&](QPoint from, QPoint step, int count) {
        for (int i = 0; i < count; i += 2)
            painter.fillRect(QRect(from + step * i, QSize(1, 1)), dot);
    };
    dots(frame.topLeft(), QPoint(1, 0), frame.width());
    dots(frame.bottomLeft(), QPoint(1, 0), frame.width());
    dots(frame.topLeft(), QPoint(0, 1), frame.height());
    dots(frame.topRight(), QPoint(0, 1), frame.height());
    painter.restore();
}

void TStringGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    const QPalette& pal = palette();
    TGridDrawState state;
    state.gdFixed = col < fixedCols_ || row < fixedRows_;
    state.gdSelected = !state.gdFixed && row == row_;
    state.gdFocused = state.gdSelected && col == Col() && hasFocus();

    // Grid lines: the one-pixel gap right of and below every cell.
    const QColor line = state.gdFixed ? pal.color(QPalette::Dark) : pal.color(QPalette::Midlight);
    painter.fillRect(QRect(rect.right() + 1, rect.top(), kLineWidth, rect.height() + kLineWidth), line);
    painter.fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width() + kLineWidth, kLineWidth), line);

    QColor background = pal.color(QPalette::Base);
    QColor foreground = pal.color(QPalette::Text);
    if (state.gdFixed) {
        background = pal.color(QPalette::Button);
        foreground = pal.color(QPalette::ButtonText);
    } else if (state.gdSelected) {
        background = pal.color(QPalette::Highlight);
        foreground = pal.color(QPalette::HighlightedText);
    }
    painter.fillRect(rect, background);
    const QString& text = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (!text.isEmpty()) {
        painter.save();
        painter.setClipRect(rect);
        painter.setPen(foreground);
        painter.setFont(font());
        painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter.restore();
    }

    if (onDrawCell_) {
        painter.save();
        painter.setClipRect(rect);
        onDrawCell_(painter, col, row, rect, state);
        painter.restore();
    }

    if (state.gdFixed) {
        // Raised edge: light above and left, shadow below and right.
        painter.save();
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(pal.color(QPalette::Mid));
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
        painter.restore();
    }
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    int col = 0;
    int row = 0;
    if (!CellAt(event->position().toPoint(), col, row))
        return;
    if (col < fixedCols_ || row < fixedRows_)
        return;
    dragFrom_ = event->position().toPoint();
    dragCol_ = col;
    dragRow_ = row;
    // The current cell is always the first data column of the current row,
    // so a press there changes nothing, while the row's other cells select it
    // again.
    if (row == row_ && col == Col())
        return;
    MoveCurrent(col, row);
    RaiseClick();
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragFrom_ || !event->buttons().testFlag(Qt::LeftButton)) {
        dragFrom_.reset();
        return;
    }
    const QPoint from = *dragFrom_;
    if ((event->position().toPoint() - from).manhattanLength() < QApplication::startDragDistance())
        return;
    dragFrom_.reset();
    QMimeData* data = onStartDrag_ ? onStartDrag_(dragCol_, dragRow_) : nullptr;
    if (data == nullptr)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QRect cell = CellRect(dragCol_, dragRow_);
    if (!cell.isEmpty()) {
        // The cell as drawn follows the pointer.
        drag->setPixmap(viewport()->grab(cell));
        drag->setHotSpot(from - cell.topLeft());
    }
    drag->exec(Qt::CopyAction);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragFrom_.reset();
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click selects nothing and opens no editor.
    event->accept();
}

std::optional<int> TStringGrid::KeyTarget(const QKeyEvent& event) const
{
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    const int page = std::max(1, VisibleDataRowCount() - 1);
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        return ctrl ? row_ : row_ - 1;
    case Qt::Key_Down:
    case Qt::Key_Right:
        return ctrl ? row_ : row_ + 1;
    case Qt::Key_PageUp:
        return ctrl ? TopRow() : row_ - page;
    case Qt::Key_PageDown:
        return ctrl ? TopRow() + std::max(1, VisibleDataRowCount()) - 1 : row_ + page;
    case Qt::Key_Home:
        return FirstDataRow();
    case Qt::Key_End:
        return LastDataRow();
    default:
        return std::nullopt;
    }
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    const std::optional<int> target = KeyTarget(*event);
    if (!target) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!HasDataRows())
        return;
    const int row = std::clamp(*target, FirstDataRow(), LastDataRow());
    if (row != row_ && MoveCurrent(Col(), row))
        RaiseClick();
}

void TStringGrid::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (!hasFocus() || !HasDataRows())
        return;
    wheelRemainder_ += event->angleDelta().y();
    while (std::abs(wheelRemainder_) >= QWheelEvent::DefaultDeltasPerStep) {
        const int step = wheelRemainder_ > 0 ? -1 : 1; // wheel away from the user moves up
        wheelRemainder_ += step * QWheelEvent::DefaultDeltasPerStep;
        const int row = std::clamp(row_ + step, FirstDataRow(), LastDataRow());
        if (row != row_ && MoveCurrent(Col(), row))
            RaiseClick();
    }
}

void TStringGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void TStringGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    UpdateRow(row_);
    // Qt announces the grid itself as focused after this handler; the
    // current cell follows it, so a screen reader lands on the cell.
    QMetaObject::invokeMethod(
        this, [this] { NotifyGridCurrentCellFocused(*this); }, Qt::QueuedConnection);
}

void TStringGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    UpdateRow(row_);
    // A held move is told before whatever takes the focus speaks.
    if (rowMoveHeld_.isValid())
        TellCurrentRow();
}

void TStringGrid::TellRowMove()
{
    if (!QAccessible::isActive()) {
        toldRow_ = row_;
        return;
    }
    if (rowMovePause_->isActive()) {
        if (!rowMoveHeld_.isValid())
            rowMoveHeld_.start();
        if (rowMoveHeld_.elapsed() < kRowMoveHoldMaxMs) {
            rowMovePause_->start();
            return;
        }
    }
    TellCurrentRow();
}

void TStringGrid::TellCurrentRow()
{
    rowMoveHeld_.invalidate();
    NotifyGridSelectionMoved(*this, std::exchange(toldRow_, row_));
    rowMovePause_->start();
}

void TStringGrid::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (!onContextPopup_)
        return;
    if (event->reason() == QContextMenuEvent::Mouse) {
        int col = 0;
        int row = 0;
        if (CellAt(viewport()->mapFrom(this, event->pos()), col, row))
            onContextPopup_(col, row, event->globalPos());
        return;
    }
    const QRect current = CellRect(Col(), row_);
    const QPoint anchor = current.isEmpty() ? QPoint(0, 0) : current.center();
    onContextPopup_(Col(), row_, viewport()->mapToGlobal(anchor));
}
