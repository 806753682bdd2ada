#pragma once

#include <QMenu>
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

// Runs `action`, handing each popup menu it opens to `answer` once, when the
// menu becomes the active popup; `answer` must close it or open a submenu,
// which comes next. Returns how many menus were answered.
int AnswerMenus(const std::function<void()>& action, const std::function<void(QMenu*)>& answer);
