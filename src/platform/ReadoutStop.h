#pragma once

class QLabel;
class QWidget;

// Makes a read-only readout a stop of the Tab key, right after `after`, for
// users of the keyboard alone: the Tab order among the other controls stays
// as it was. On it a screen reader reads its tooltip: the first line (the
// readout's text on one line) as its name, the rest as its description; the Menu key and Shift+F10 open
// its context menu; a frame shows where the focus is. A click does not
// focus it.
void MakeReadoutStop(QLabel& readout, QWidget& after);
