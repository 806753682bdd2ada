#pragma once

#include <QApplication>

class QIcon;

// The application object: one per process, created first. Run shows the
// main window and processes events until the last window closes.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    void SetIcon(const QIcon& icon);
    int Run(QWidget& mainForm);
};
