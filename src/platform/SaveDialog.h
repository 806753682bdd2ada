#pragma once

#include <QString>

class QWidget;

// A modal "save as" dialog with one file type. It adds DefaultExt to a name
// typed without an extension and never asks before replacing a file.
class TSaveDialog {
public:
    QString DefaultExt;
    QString FilterName; // e.g. "文本文件"
    QString FilterPattern; // e.g. "*.txt"
    QString FileName; // in: the name offered; out: the full path chosen

    // True when the user chose a file, false on cancel.
    bool Execute(QWidget* owner);
};
