// The floor for Tinctavo's start-up: the least a Qt Widgets program with a
// window of the same size and an empty table of the same shape costs to start.
// Nothing else: no icon, no colour table, no form, no handlers.
#include <QApplication>
#include <QTableWidget>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tinctavo start-up floor"));
    window.setFixedSize(717, 733);
    // A header row and 162 entries, five columns, where Tinctavo has its grid.
    QTableWidget table(163, 5, &window);
    table.setGeometry(0, 0, 537, 714);
    window.show();
    return application.exec();
}
