#pragma once

class TStringGrid;

// Assistive tools (screen readers) see a TStringGrid as a table: every row
// and column of the grid, header row and fixed column included, with row 0
// as the column headers and column 0 as the row headers; each cell's text is
// its name; the current row is the selected row and its first data cell the
// current (focus) cell. Selecting a row through the table selects it as a
// press of the left button on that row would.

// Makes every TStringGrid answer to Qt's accessibility with the table above.
// Safe to call more than once.
void InstallStringGridAccessibility();

// What the grid tells assistive tools. Each does nothing while no assistive
// tool is listening.
void NotifyGridCellTextChanged(TStringGrid& grid, int col, int row);
void NotifyGridRowCountChanged(TStringGrid& grid, int oldCount, int newCount);
void NotifyGridColCountChanged(TStringGrid& grid);
// The current row moved from `previousRow` to the grid's Row().
void NotifyGridSelectionMoved(TStringGrid& grid, int previousRow);
// The current cell took the keyboard focus (or moved while the grid had it).
void NotifyGridCurrentCellFocused(TStringGrid& grid);
