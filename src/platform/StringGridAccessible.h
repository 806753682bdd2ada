#pragma once

class TStringGrid;

// Assistive tools (screen readers) see a TStringGrid as a table of its data
// cells: the header row gives the column headers and is no row of the table,
// and the fixed column, which holds no data, is no column of it. A cell's
// name is what it holds (the grid's spoken text: its text, or words for what
// its drawing shows), after the first data column led by its column's
// header, so that a row read out says what each value is. The current row is
// the selected row and its first data cell the current (focus) cell.
// Selecting a row through the table selects it as a press of the left button
// on that row would.

// Makes every TStringGrid answer to Qt's accessibility with the table above.
// The grid only sends QAccessible events; the program (and each test main)
// installs this once, as Qt installs the interfaces of its own views. Safe to
// call more than once.
void InstallStringGridAccessibility();
