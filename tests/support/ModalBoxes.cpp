/*
 * Each helper runs a test action while a zero-interval timer polls for the message box, modal
 * widget or popup menu that the action opens, and answers it from the timer. The timer keeps
 * firing inside the nested event loop that the modal or menu runs, and stops once the action
 * returns.
 */
#include "ModalBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include <memory>

std::vector<SeenBox> AnswerBoxes(const std::function<void()>& action, int dismissKey, bool copyText)
{
    std::vector<SeenBox> seen;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box can be the active modal widget before it is shown; the next tick tries again.
        if (box == nullptr || !box->isVisible())
            return;
        SeenBox record { box->windowTitle(), box->text(), box->icon(), {} };
        if (copyText) {
            // Clearing first leaves copied empty when Ctrl+C copies nothing.
            QApplication::clipboard()->clear();
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            record.copied = QApplication::clipboard()->text();
        }
        seen.push_back(record);
        QTest::keyClick(box, dismissKey != 0 ? static_cast<Qt::Key>(dismissKey) : Qt::Key_Return);
    });
    timer.start();
    action();
    timer.stop();
    return seen;
}

void AnswerModal(const std::function<void()>& action, const std::function<void(QWidget*)>& answer)
{
    QTimer timer;
    timer.setInterval(0);
    bool answered = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The flag limits answering to the first modal widget, even while it stays visible over
        // later ticks.
        if (answered || modal == nullptr || !modal->isVisible())
            return;
        answered = true;
        answer(modal);
    });
    timer.start();
    action();
    timer.stop();
}

int AnswerMenus(const std::function<void()>& action, const std::function<void(QMenu*)>& answer)
{
    QTimer timer;
    timer.setInterval(0);
    QMenu* last = nullptr;
    int answered = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Comparing with the last menu keeps a menu that stays active from being answered on every
        // tick.
        if (menu == nullptr || menu == last)
            return;
        last = menu;
        ++answered;
        answer(menu);
    });
    timer.start();
    action();
    timer.stop();
    return answered;
}
