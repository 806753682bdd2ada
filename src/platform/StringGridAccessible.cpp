#include "StringGridAccessible.h"

#include "AccessibleEventFilter.h"
#include "StringGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>
#include <map>
#include <utility>

namespace {

bool IsDataCell(const TStringGrid& grid, int col, int row)
{
    return col >= grid.FixedCols() && row >= grid.FixedRows();
}

// One cell, data cell or column header, known by its place in the grid. It
// holds no text of its own: everything is read from the grid when asked, so
// a cell object stays right while the grid's texts change.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(TStringGrid* grid, int col, int row)
        : grid_(grid)
        , col_(col)
        , row_(row)
    {
    }

    bool isValid() const override { return grid_ && row_ < grid_->RowCount() && col_ < grid_->ColCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        if (!IsDataCell(*grid_, col_, row_))
            return grid_->Cell(col_, row_);
        const QString value = grid_->SpokenText(col_, row_);
        const QString header = grid_->FixedRows() > 0 ? grid_->Cell(col_, 0) : QString();
        if (col_ == grid_->FixedCols() || value.isEmpty() || header.isEmpty())
            return value;
        return header + QLatin1Char(' ') + value;
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect cell = grid_->CellRect(col_, row_);
        if (cell.isEmpty())
            return {};
        return QRect(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::Role role() const override
    {
        return grid_ && row_ < grid_->FixedRows() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !grid_->isVisible();
        state.offscreen = grid_->CellRect(col_, row_).isEmpty();
        if (IsDataCell(*grid_, col_, row_)) {
            state.selectable = true;
            state.selected = isSelected();
            state.focusable = col_ == grid_->Col();
            state.focused = state.focusable && state.selected && grid_->hasFocus();
        }
        return state;
    }

    // A column header is no cell of the table: it has no place in its rows.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface && role() == QAccessible::Cell)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && IsDataCell(*grid_, col_, row_) && row_ == grid_->Row();
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return grid_ ? col_ - grid_->FixedCols() : -1; }
    int rowIndex() const override { return grid_ ? row_ - grid_->FixedRows() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int GridCol() const { return col_; }
    int GridRow() const { return row_; }

private:
    QPointer<TStringGrid> grid_;
    int col_;
    int row_;
};

// The grid as a table whose children are its data cells, row by row. Cell
// objects, and the header cells, are made when first asked for and kept
// until the grid goes, or until their cell leaves the grid.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(TStringGrid* grid)
        : QAccessibleWidget(grid, QAccessible::Table)
    {
    }
    ~GridAccessible() override
    {
        for (const auto& [position, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / columnCount(), index % columnCount());
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        if (cell == nullptr || cell->table() != this)
            return -1;
        const auto* ours = static_cast<const GridCellAccessible*>(cell);
        return Grid().AccessibleChildIndex(ours->GridCol(), ours->GridRow());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const TStringGrid& grid = Grid();
        const QPoint pos = grid.viewport()->mapFromGlobal(QPoint(x, y));
        for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
            for (int col = grid.FixedCols(); col < grid.ColCount(); ++col) {
                if (grid.CellRect(col, row).contains(pos))
                    return GridCell(col, row);
            }
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return Grid().hasFocus() ? GridCell(Grid().Col(), Grid().Row()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }

    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return GridCell(column + Grid().FixedCols(), row + Grid().FixedRows());
    }
    // The header row's cell above a data column, if the grid has a header row.
    QAccessibleInterface* ColumnHeader(int gridCol) const
    {
        return Grid().FixedRows() > 0 ? GridCell(gridCol, 0) : nullptr;
    }

    // With whole-row selection exactly one row is selected, the current one,
    // and in it the data cells. (While a shrinking row count is being
    // re-selected and the select callback refuses, the current row can lie
    // outside the grid for a moment; nothing is selected then.)
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (int col = 0; col < columnCount(); ++col) {
            if (QAccessibleInterface* cell = cellAt(CurrentRow(), col))
                cells.append(cell);
        }
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return Grid().FixedRows() > 0 && column >= 0 ? Grid().Cell(column + Grid().FixedCols(), 0)
                                                     : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return std::max(0, Grid().ColCount() - Grid().FixedCols()); }
    int rowCount() const override { return std::max(0, Grid().RowCount() - Grid().FixedRows()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        return isRowSelected(CurrentRow()) ? QList<int> { CurrentRow() } : QList<int> {};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return row == CurrentRow() && row >= 0 && row < rowCount(); }
    bool selectRow(int row) override { return row >= 0 && Grid().SelectRow(row + Grid().FixedRows()); }
    // Columns cannot be selected, and the one selected row can only be
    // replaced by another, never taken away.
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // The grid's events name its own rows and columns, header included.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        if (AccessibleEventHandedOnAgain())
            return;
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged)
            AnnounceNewNames(*event);
        else
            ForgetCellsOutsideTheGrid();
    }

private:
    TStringGrid& Grid() const { return *static_cast<TStringGrid*>(widget()); }
    int CurrentRow() const { return Grid().Row() - Grid().FixedRows(); }

    QAccessibleInterface* GridCell(int col, int row) const
    {
        const auto found = cells_.find({ row, col });
        if (found != cells_.end()) {
            if (QAccessibleInterface* cell = QAccessible::accessibleInterface(found->second))
                return cell;
        }
        auto* cell = new GridCellAccessible(&Grid(), col, row);
        cells_[{ row, col }] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }

    // Only cells a tool has already asked for can be out of date on its side.
    // A cell's name can hang on the others of its row (a swatch read as the
    // colour its row names) and on its column's header, so a change renames
    // the whole of each row it touches, and a header's change its column.
    void AnnounceNewNames(const QAccessibleTableModelChangeEvent& change) const
    {
        const bool header = change.firstRow() < Grid().FixedRows();
        for (const auto& [position, id] : cells_) {
            const auto [row, col] = position;
            const bool inRows = row >= change.firstRow() && row <= change.lastRow();
            const bool inColumns = col >= change.firstColumn() && col <= change.lastColumn();
            if (!inRows && !(header && inColumns))
                continue;
            if (QAccessibleInterface* cell = QAccessible::accessibleInterface(id)) {
                QAccessibleEvent event(cell, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
            }
        }
    }

    void ForgetCellsOutsideTheGrid()
    {
        for (auto it = cells_.begin(); it != cells_.end();) {
            const auto [row, col] = it->first;
            if (row < Grid().RowCount() && col < Grid().ColCount()) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(it->second);
            it = cells_.erase(it);
        }
    }

    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_; // the grid's (row, column)
};

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const
{
    auto* grid = grid_ ? dynamic_cast<GridAccessible*>(parent()) : nullptr;
    QAccessibleInterface* header = grid ? grid->ColumnHeader(col_) : nullptr;
    return header ? QList<QAccessibleInterface*> { header } : QList<QAccessibleInterface*> {};
}

QAccessibleInterface* GridAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TStringGrid")) {
        if (auto* grid = qobject_cast<TStringGrid*>(object))
            return new GridAccessible(grid);
    }
    return nullptr;
}

} // namespace

void InstallStringGridAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(GridAccessibleFactory);
        return true;
    }();
    (void)installed;
}
