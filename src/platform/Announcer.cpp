/*
 * Gives each TAnnouncer an accessible interface in the Notification role whose name is its last
 * announced text, through a factory installed on first construction. Announce stores the text
 * before hiding and showing the widget, so the name read as it appears is already the new one.
 */
#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(TAnnouncer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<TAnnouncer*>(widget())->Text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TAnnouncer")) {
        if (auto* announcer = qobject_cast<TAnnouncer*>(object))
            return new AnnouncerAccessible(announcer);
    }
    return nullptr;
}

} // namespace

TAnnouncer::TAnnouncer(QWidget* parent)
    : QWidget(parent)
{
    // A function-local static installs the factory once per process, however many announcers are
    // made.
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncerFactory);
        return true;
    }();
    (void)installed;
    // Nothing to see or click: it only carries the text.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
}

void TAnnouncer::Announce(const QString& text)
{
    text_ = text;
    // Showing is what a screen reader hears; hidden first, it shows anew.
    setVisible(false);
    setVisible(true);
}
