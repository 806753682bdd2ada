#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <vector>

// What a message box showed before the test dismissed it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString copied; // what Ctrl+C put on the clipboard, when asked for
};

// Runs `action`, answering every modal message box it opens: the box is
// recorded, then dismissed with `dismissKey` (Enter by default). Boxes that
// appear one after another are all answered.
std::vector<SeenBox> AnswerBoxes(
    const std::function<void()>& action, int dismissKey = 0, bool copyText = false);

// Runs `action` and hands the first modal widget it opens to `answer`,
// which must close it.
void AnswerModal(const std::function<void()>& action, const std::function<void(QWidget*)>& answer);
