#include "Memo.h"

#include "QtSystemColors.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Windows' own "window background" display element.
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);

} // namespace

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , color_(clWindow)
    , fontColor_(clWindowText)
{
    // A box without scroll bars, like a plain memo: the text is a sample.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->installEventFilter(this);
    for (QScrollBar* bar : { verticalScrollBar(), horizontalScrollBar() })
        connect(bar, &QScrollBar::valueChanged, this, [this] { KeepTextInView(); });
    ApplyColors();
}

void TMemo::KeepTextInView()
{
    if (!isReadOnly())
        return;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void TMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    viewport()->update();
}

void TMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}

void TMemo::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    if (!hasFocus())
        return;
    // Two pixels wide, in whichever of black and white stands out more
    // from the background the box shows.
    const QColor background = ToQColor(color_);
    const bool light = qGray(background.rgb()) >= 128;
    QPainter painter(viewport());
    painter.setPen(QPen(light ? Qt::black : Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
}

void TMemo::SetColor(TColor value)
{
    color_ = value;
    ApplyColors();
    emit ColorsChanged();
}

void TMemo::SetFontColor(TColor value)
{
    fontColor_ = value;
    ApplyColors();
    emit ColorsChanged();
}

void TMemo::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    switch (event->type()) {
    case QEvent::ApplicationPaletteChange:
        // System colours follow the desktop's palette when it changes.
        ApplyColors();
        emit ColorsChanged();
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ThemeChange:
        // A style or a desktop theme may hand every widget a palette of its
        // own; the colours set here still hold.
        if (!ShowsItsColors())
            ApplyColors();
        break;
    default:
        break;
    }
}

void TMemo::mouseMoveEvent(QMouseEvent* event)
{
    const bool leftHeld = event->buttons().testFlag(Qt::LeftButton);
    QPlainTextEdit::mouseMoveEvent(event);
    if (!leftHeld || QGuiApplication::mouseButtons().testFlag(Qt::LeftButton))
        return;
    // The button came up inside the call: a drag of the selected text ran
    // and took the release with it. The text area still counts its press as
    // the start of a drag, and the next move it sees with the button down
    // (Qt makes one up when the release lands away from the last pointer
    // position) would start a drag with no button held, which then never
    // ends. Hand it the release, keeping the selection the drag carried.
    const QTextCursor selection = textCursor();
    QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->globalPosition(),
        Qt::LeftButton, Qt::NoButton, event->modifiers());
    QPlainTextEdit::mouseReleaseEvent(&release);
    setTextCursor(selection);
}

bool TMemo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && event->type() == QEvent::PaletteChange && !ShowsItsColors())
        ApplyColors();
    return QPlainTextEdit::eventFilter(watched, event);
}

bool TMemo::ShowsItsColors() const
{
    const QColor background = ToQColor(color_);
    const QColor text = ToQColor(fontColor_);
    for (const QWidget* widget :
        { static_cast<const QWidget*>(this), static_cast<const QWidget*>(viewport()) }) {
        const QPalette& pal = widget->palette();
        for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
            if (pal.color(group, QPalette::Base) != background || pal.color(group, QPalette::Text) != text)
                return false;
        }
    }
    return true;
}

void TMemo::ApplyColors()
{
    const QColor background = ToQColor(color_);
    const QColor text = ToQColor(fontColor_);
    // The text area paints with its own palette once anything has set one.
    for (QWidget* widget : { static_cast<QWidget*>(this), viewport() }) {
        QPalette pal = widget->palette();
        for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
            pal.setColor(group, QPalette::Base, background);
            pal.setColor(group, QPalette::Text, text);
        }
        widget->setPalette(pal);
    }
}
