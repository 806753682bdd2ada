// The floor for Tinctavo's start-up: the least a Qt Widgets program with a
// window of the same size, an empty table of the same shape and the window's
// Chinese captions costs to start. The captions are what makes the floor fair:
// no Latin font has their glyphs, so any window showing them must find and
// open a CJK font through fontconfig, and that font is most of the memory and
// much of the time a first paint of such a window takes. A label and two
// buttons hold the captions, in the form's font, so that the same glyphs are
// looked up and drawn, and an editable box shows the lookup kind the window
// starts with: a text field lays its text out when it is given it, before the
// window maps, where labels and buttons wait for the first paint, so without
// it the floor would meet the CJK font only after the point measured. Nothing
// else: no icon, no colour table, no form, no handlers.
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tinctavo start-up floor"));
    window.setFixedSize(717, 733);
    window.setFont(QFont(QStringLiteral("Tahoma"), 8));
    // A header row and 162 entries, five columns, where Tinctavo has its grid.
    QTableWidget table(163, 5, &window);
    table.setGeometry(0, 0, 537, 714);
    // The captions of the window's labels, combo box, preview box and radio
    // buttons, and of its buttons.
    QLabel label(QStringLiteral("颜色查询类型：Delphi颜色\n色标：色标最接近：\n颜色代码：\nRGB值\n"
                                "16进制颜色代码：\n颜色 背景颜色 字体颜色"),
        &window);
    label.setGeometry(552, 40, 145, 120);
    // The lookup kind's box: an editable field, which lays out its Chinese
    // text when it is given it, before the window maps, as the window's does.
    QComboBox kind(&window);
    kind.setEditable(true);
    kind.addItems({ QStringLiteral("Delphi颜色"), QStringLiteral("颜色编码") });
    kind.setGeometry(552, 113, 145, 21);
    QPushButton showTable(QStringLiteral("显示颜色表"), &window);
    showTable.setGeometry(552, 8, 145, 25);
    QPushButton pick(QStringLiteral("查询 显示颜色 屏幕取色"), &window);
    pick.setGeometry(552, 608, 145, 25);
    window.show();
    return application.exec();
}
