/*
 * Keeps the preview memo's tooltip and accessible description in step with its two colours, and
 * gives the memo a menu for copying them. The constructor makes the object a child of the memo and
 * connects the memo's colour-change and custom-menu signals. ColorsChanged builds one contrast
 * readout and uses it for both the tooltip and the description. ContextPopup extends the memo's
 * standard menu.
 */
#include "PreviewBox.h"

#include "ColourWords.h"
#include "ContrastReadout.h"
#include "CopyMenus.h"

#include "colour/maths/SystemColours.h"
#include "platform/HandlerGuard.h"
#include "platform/Memo.h"

#include <QMenu>

#include <memory>
#include <string>

TPreviewBox::TPreviewBox(TMemo& preview, TAnnouncer& announcer)
    : QObject(&preview)
    , preview_(preview)
    , announcer_(announcer)
{
    preview.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&preview, &QWidget::customContextMenuRequested, this,
        Guarded([this](const QPoint& pos) { ContextPopup(pos); }));
    connect(&preview, &TMemo::ColorsChanged, this, Guarded([this] { ColorsChanged(); }));
}

void TPreviewBox::ColorsChanged()
{
    // Both colours go through ResolveColor before the contrast is measured. The one readout string
    // then feeds both the tooltip and the description, so the two can never disagree.
    const std::string readout
        = ContrastReadout(ResolveColor(preview_.FontColor()), ResolveColor(preview_.Color()));
    preview_.setToolTip(ToQString(readout));
    // A screen reader hears both colours and the contrast the tooltip shows.
    preview_.setAccessibleDescription(
        QStringLiteral("背景颜色：%1；字体颜色：%2\n%3")
            .arg(SpokenColour(preview_.Color()), SpokenColour(preview_.FontColor()), ToQString(readout)));
}

void TPreviewBox::ContextPopup(const QPoint& pos)
{
    // The box's own text menu, then its two colours.
    const std::unique_ptr<QMenu> menu(preview_.createStandardContextMenu(pos));
    menu->setObjectName(QStringLiteral("Memo2Menu"));
    menu->addSeparator();
    AddCopyAsMenu(*menu, QStringLiteral("复制为"), ResolveColor(preview_.Color()));
    AddCopyAsMenu(*menu, QStringLiteral("复制字体颜色为"), ResolveColor(preview_.FontColor()));
    // For a scroll area, Qt gives the menu position in viewport coordinates, so it is mapped
    // through the viewport to place the menu.
    ExecCopyMenu(*menu, preview_.viewport()->mapToGlobal(pos), announcer_);
}
