#pragma once

#include <QObject>

class QPoint;
class TAnnouncer;
class TMemo;

// The preview box: a text in one colour on another. Its tooltip and what a
// screen reader hears follow both colours with their contrast; its menu
// copies either colour in every notation.
class TPreviewBox : public QObject {
public:
    // Wires the box's colours and menu; a child of the box.
    TPreviewBox(TMemo& preview, TAnnouncer& announcer);

    void ColorsChanged();
    // The box's own text menu, then "复制为" its background and
    // "复制字体颜色为" its text colour.
    void ContextPopup(const QPoint& pos);

private:
    TMemo& preview_;
    TAnnouncer& announcer_;
};
