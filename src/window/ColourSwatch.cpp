#include "ColourSwatch.h"

#include "ColourWords.h"
#include "CopyMenus.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/maths/Conversions.h"
#include "colour/maths/SystemColours.h"
#include "colour/notations/Notations.h"
#include "colour/table/ColourTable.h"
#include "platform/Announcer.h"
#include "platform/HandlerGuard.h"
#include "platform/Memo.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>

#include <optional>
#include <string>

TColourSwatch::TColourSwatch(const TSwatchControls& controls, TAnnouncer& announcer, QWidget& window)
    : QObject(&window)
    , controls_(controls)
    , announcer_(announcer)
    , window_(window)
{
    // The swatch's code from anywhere in the window.
    auto* copyCode = new QShortcut(
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &window, nullptr, nullptr, Qt::WindowShortcut);
    connect(copyCode, &QShortcut::activated, this, Guarded([this] { CopyCode(); }));
    controls_.readout.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&controls_.readout, &QWidget::customContextMenuRequested, this,
        Guarded([this](const QPoint& pos) { ReadoutContextPopup(pos); }));
    connect(&controls_.box, &TMemo::ColorsChanged, this, Guarded([this] { ColorsChanged(); }));
}

void TColourSwatch::Show(TColor colour, const QString& how)
{
    emit Showing();
    TSwatchControls& c = controls_;
    c.box.SetColor(colour);
    c.status.clear();
    c.code.setText(ToQString(ColorToCodeText(colour)));
    c.rgb.setText(ToQString(RGBTextOf(colour)));
    c.web.setText(ToQString(ColorToWebText(colour)));
    announcer_.Announce(how + SpokenColourForms(colour, ToText(c.code.text())));
}

void TColourSwatch::SetStatus(const QString& text)
{
    controls_.status.setText(text);
}

void TColourSwatch::ColorsChanged()
{
    QLabel& label = controls_.readout;
    const TColor colour = ResolveColor(controls_.box.Color());
    const NearestEntry found = NearestConstant(colour);
    const QString name = ToQString(found.name);
    const QString delta = ToQString(DeltaEText(found.deltaE));
    // The readout describes the swatch box, not the preview box it sits
    // under; the name has a line of its own and the text shrinks before the
    // name is cut.
    QFont font = label.parentWidget()->font();
    const int room = label.contentsRect().width();
    while (QFontMetrics(font).horizontalAdvance(name) > room && font.pointSizeF() > 6.0)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label.setFont(font);
    const QString shown = QFontMetrics(font).elidedText(name, Qt::ElideRight, room);
    label.setText(QStringLiteral("色标最接近：\n") + shown + QLatin1Char('\n') + delta);
    QStringList tip { QStringLiteral("色标最接近：%1  %2").arg(name, delta) };
    QStringList same;
    for (const std::string& each : BuiltInColourTable().NamesWithColour(colour))
        same << ToQString(each);
    if (!same.isEmpty())
        tip << QStringLiteral("同色常量：") + same.join(QStringLiteral("、"));
    label.setToolTip(tip.join(QLatin1Char('\n')));
    controls_.box.setAccessibleDescription(SpokenColour(controls_.box.Color()));
    // The colour box and its readout take no focus; the buttons that change
    // them carry them, where Orca's where-am-I on the button reads them.
    const QString swatch = controls_.caption.text() + controls_.box.accessibleDescription();
    for (QWidget* button : controls_.carriers)
        button->setAccessibleDescription(swatch);
}

void TColourSwatch::CopyCode()
{
    const std::optional<std::string> code
        = WriteNotation(Notation::CodeText, ResolveColor(controls_.box.Color()));
    CopyText(announcer_, ToQString(*code));
}

void TColourSwatch::ReadoutContextPopup(const QPoint& pos)
{
    // The readout shows the nearest constant: its colour is what is copied.
    const NearestEntry found = NearestConstant(ResolveColor(controls_.box.Color()));
    QMenu menu(&window_);
    menu.setObjectName(QStringLiteral("Label6Menu"));
    AddCopyAsMenu(menu, QStringLiteral("复制为"), BuiltInColourTable().Colour(found.index));
    ExecCopyMenu(menu, controls_.readout.mapToGlobal(pos), announcer_);
}
