#include "StringGridAccessible.h"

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

// One cell. It holds no text of its own: everything is read from the grid
// when asked, so a cell object stays right while the grid's texts change.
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
        return grid_->Cell(col_, row_);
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
        if (grid_ && row_ < grid_->FixedRows())
            return QAccessible::ColumnHeader;
        if (grid_ && col_ < grid_->FixedCols())
            return QAccessible::RowHeader;
        return QAccessible::Cell;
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

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && IsDataCell(*grid_, col_, row_) && row_ == grid_->Row();
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        return HeaderCell(col_, 0, grid_ && grid_->FixedRows() > 0);
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        return HeaderCell(0, row_, grid_ && grid_->FixedCols() > 0);
    }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QList<QAccessibleInterface*> HeaderCell(int col, int row, bool exists) const
    {
        QAccessibleInterface* grid = exists ? parent() : nullptr;
        QAccessibleInterface* cell
            = grid && grid->tableInterface() ? grid->tableInterface()->cellAt(row, col) : nullptr;
        return cell ? QList<QAccessibleInterface*> { cell } : QList<QAccessibleInterface*> {};
    }

    QPointer<TStringGrid> grid_;
    int col_;
    int row_;
};

// The grid as a table whose children are its cells, row by row. Cell
// objects are made when first asked for and kept until the grid goes, or
// until their cell leaves the grid.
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
        return Grid().AccessibleChildIndex(cell->columnIndex(), cell->rowIndex());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const TStringGrid& grid = Grid();
        const QPoint pos = grid.viewport()->mapFromGlobal(QPoint(x, y));
        for (int row = 0; row < grid.RowCount(); ++row) {
            for (int col = 0; col < grid.ColCount(); ++col) {
                if (grid.CellRect(col, row).contains(pos))
                    return cellAt(row, col);
            }
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return Grid().hasFocus() ? cellAt(Grid().Row(), Grid().Col()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }

    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        const auto found = cells_.find({ row, column });
        if (found != cells_.end()) {
            if (QAccessibleInterface* cell = QAccessible::accessibleInterface(found->second))
                return cell;
        }
        auto* cell = new GridCellAccessible(&Grid(), column, row);
        cells_[{ row, column }] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }

    // With whole-row selection exactly one row is selected, the current one,
    // and in it the data cells. (While a shrinking row count is being
    // re-selected and the select callback refuses, the current row can lie
    // outside the grid for a moment; nothing is selected then.)
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (int col = Grid().FixedCols(); col < columnCount(); ++col) {
            if (QAccessibleInterface* cell = cellAt(Grid().Row(), col))
                cells.append(cell);
        }
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return Grid().FixedRows() > 0 ? Grid().Cell(column, 0) : QString();
    }
    QString rowDescription(int row) const override
    {
        return Grid().FixedCols() > 0 ? Grid().Cell(0, row) : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return Grid().ColCount(); }
    int rowCount() const override { return Grid().RowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        return Grid().Row() < rowCount() ? QList<int> { Grid().Row() } : QList<int> {};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return row == Grid().Row() && row < rowCount(); }
    bool selectRow(int row) override { return Grid().SelectRow(row); }
    // Columns cannot be selected, and the one selected row can only be
    // replaced by another, never taken away.
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged)
            AnnounceNewNames(*event);
        else
            ForgetCellsOutsideTheGrid();
    }

private:
    TStringGrid& Grid() const { return *static_cast<TStringGrid*>(widget()); }

    // Only cells a tool has already asked for can be out of date on its side.
    void AnnounceNewNames(const QAccessibleTableModelChangeEvent& change) const
    {
        for (const auto& [position, id] : cells_) {
            const auto [row, col] = position;
            if (row < change.firstRow() || row > change.lastRow() || col < change.firstColumn()
                || col > change.lastColumn())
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
            if (row < rowCount() && col < columnCount()) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(it->second);
            it = cells_.erase(it);
        }
    }

    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_; // (row, column)
};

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
