#include "PickedNotice.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {

// How long the notice stays once the text is copied: long enough to read.
constexpr int ShownAfterCopyMs = 1500;

} // namespace

TPickedNotice::TPickedNotice(TColor colour, const QString& text)
    : QWidget(nullptr, Qt::Window)
    , label_(new QLabel(QStringLiteral("单击此处复制：%1").arg(text), this))
    , text_(text)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("屏幕取色"));
    auto* swatch = new QLabel(this);
    swatch->setFixedSize(32, 32);
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    swatch->setPalette(palette);
    label_->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(swatch);
    layout->addWidget(label_);
    setFocusPolicy(Qt::StrongFocus);
}

bool TPickedNotice::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Copy();
    return QWidget::event(event);
}

void TPickedNotice::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void TPickedNotice::closeEvent(QCloseEvent* event)
{
    if (!copied_)
        emit Dismissed();
    event->accept();
}

void TPickedNotice::Copy()
{
    if (copied_)
        return;
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText(text_, QClipboard::Clipboard);
    if (!clipboard.ownsClipboard())
        return;
    copied_ = true;
    label_->setText(QStringLiteral("已复制到剪贴板：%1").arg(text_));
    emit Copied();
    QTimer::singleShot(ShownAfterCopyMs, this, &QWidget::close);
}
