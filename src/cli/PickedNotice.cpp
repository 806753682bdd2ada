/*
 * Builds a small top-level window holding a swatch of the picked colour and a label, sized once
 * and then fixed. A left click, Return, Enter or Space calls Copy, which sets the clipboard and,
 * only when the program then owns it, swaps the label to the copied text, emits Copied and closes
 * the window 1.5 s later. Escape, or any other close before a successful copy, emits Dismissed
 * instead.
 */
#include "PickedNotice.h"

#include "platform/QtSystemColors.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace {

// How long the notice stays once the text is copied: long enough to read.
constexpr int ShownAfterCopyMs = 1500;

// The label's text before the copy; the constructor also measures it to size the label.
QString AskingText(const QString& text)
{
    return QStringLiteral("单击或按 Enter 复制：%1").arg(text);
}

QString CopiedText(const QString& text)
{
    return QStringLiteral("已复制到剪贴板：%1").arg(text);
}

} // namespace

TPickedNotice::TPickedNotice(TColor colour, const QString& text)
    : QWidget(nullptr, Qt::Window)
    , label_(new QLabel(AskingText(text), this))
    , text_(text)
{
    // The window frees itself once closed, both on Escape and after the timed close, so a caller
    // must not use the pointer after Copied or Dismissed has been handled.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("屏幕取色"));
    auto* swatch = new QLabel(this);
    swatch->setFixedSize(32, 32);
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    swatch->setPalette(palette);
    label_->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(swatch);
    layout->addWidget(label_);
    // Keyboard focus is needed for keyPressEvent to see Return, Enter, Space and Escape.
    setFocusPolicy(Qt::StrongFocus);
    // A notice, not a work window: tiling desktops float a window of fixed
    // size. Room for the longer of its two texts.
    const QFontMetrics metrics = label_->fontMetrics();
    // The wider of the two texts sets the width, so swapping in the copied text later never needs
    // room that the fixed size below would refuse.
    label_->setMinimumWidth(
        std::max(metrics.horizontalAdvance(AskingText(text)), metrics.horizontalAdvance(CopiedText(text))));
    setFixedSize(sizeHint());
}

void TPickedNotice::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Copy();
    QWidget::mousePressEvent(event);
}

void TPickedNotice::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Copy();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TPickedNotice::closeEvent(QCloseEvent* event)
{
    // The timed close after a copy also comes through here, and copied_ keeps it from being
    // reported as a dismissal.
    if (!copied_)
        emit Dismissed();
    event->accept();
}

void TPickedNotice::Copy()
{
    // A second click or key during the 1.5 s wait does nothing, so Copied is emitted once and only
    // one close timer is started.
    if (copied_)
        return;
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText(text_, QClipboard::Clipboard);
    // When the program does not own the clipboard after setText, the notice keeps its asking text
    // and stays open, so the user can click or press a key again.
    if (!clipboard.ownsClipboard())
        return;
    copied_ = true;
    label_->setText(CopiedText(text_));
    emit Copied();
    QTimer::singleShot(ShownAfterCopyMs, this, &QWidget::close);
}
