#pragma once

class TStringGrid;

// Assistive tools (screen readers) see a TStringGrid as a table: every row
// and column of the grid, header row and fixed column included, with row 0
// as the column headers and column 0 as the row headers; each cell's text is
// its name; the current row is the selected row and its first data cell the
// current (focus) cell. Selecting a row through the table selects it as a
// press of the left button on that row would.

// Makes every TStringGrid answer to Qt's accessibility with the table above.
// The grid only sends QAccessible events; the program (and each test main)
// installs this once, as Qt installs the interfaces of its own views. Safe to
// call more than once.
void InstallStringGridAccessibility();
