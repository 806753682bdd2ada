#include "ReadoutStop.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QWidget>

namespace {

// A dotted frame over the readout while it has the focus: a label draws
// none of its own. Drawn over the text, it takes no room from it (the window
// fits the text to the label's width).
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget& readout)
        : QWidget(&readout)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(readout.rect());
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The readout's tooltip, which the window rewrites with it, read out: its
// first line (the readout's text on one line, its name unshortened) as the
// readout's name, the lines after it as its description. A text of several
// lines would be spoken in pieces.
void TellTooltip(QWidget& readout)
{
    const QStringList lines = readout.toolTip().split(QLatin1Char('\n'));
    readout.setAccessibleName(lines.value(0));
    readout.setAccessibleDescription(lines.mid(1).join(QLatin1Char('\n')));
}

// Follows the readout: its tooltip read out, and the frame over it while it
// has the focus.
class ReadoutWatcher : public QObject {
public:
    ReadoutWatcher(QWidget& readout, FocusFrame& frame)
        : QObject(&readout)
        , frame_(frame)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* readout = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::ToolTipChange:
            TellTooltip(*readout);
            break;
        case QEvent::FocusIn:
            frame_.setGeometry(readout->rect());
            frame_.show();
            break;
        case QEvent::FocusOut:
            frame_.hide();
            break;
        case QEvent::Resize:
            frame_.setGeometry(readout->rect());
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    FocusFrame& frame_;
};

} // namespace

void MakeReadoutStop(QLabel& readout, QWidget& after)
{
    readout.setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(&after, &readout);
    if (!readout.toolTip().isEmpty())
        TellTooltip(readout);
    auto* frame = new FocusFrame(readout);
    readout.installEventFilter(new ReadoutWatcher(readout, *frame));
}
