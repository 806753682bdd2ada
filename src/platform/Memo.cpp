#include "Memo.h"

#include "QtSystemColors.h"

#include <QEvent>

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
    ApplyColors();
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
    // System colours follow the desktop's palette when it changes.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        ApplyColors();
        emit ColorsChanged();
    }
}

void TMemo::ApplyColors()
{
    QPalette pal = palette();
    const QColor background = ToQColor(color_);
    const QColor text = ToQColor(fontColor_);
    for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        pal.setColor(group, QPalette::Base, background);
        pal.setColor(group, QPalette::Text, text);
    }
    setPalette(pal);
}
