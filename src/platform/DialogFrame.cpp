#include "DialogFrame.h"

#include <QEvent>
#include <QWidget>

#ifdef Q_OS_WIN
#include <QMetaObject>
#include <QPointer>

#include <windows.h>
#endif

Qt::WindowFlags DialogFrameFlags()
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
#ifdef Q_OS_WIN
    // A thin dialog border in place of the sizing one (WS_DLGFRAME, no
    // WS_THICKFRAME); Qt keeps it whenever it recomputes the window's style.
    flags |= Qt::MSWindowsFixedSizeDialogHint;
#endif
    return flags;
}

#ifdef Q_OS_WIN
namespace {

class DialogFrameKeeper : public QObject {
public:
    explicit DialogFrameKeeper(QWidget& window)
        : QObject(&window)
        , window_(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_)
            return false;
        if (event->type() == QEvent::Show)
            TrimSystemMenu();
        else if (event->type() == QEvent::Resize)
            RestoreFixedSize();
        return false;
    }

private:
    // The native window exists by the time the widget is shown; a window
    // created anew (new flags) is shown anew.
    void TrimSystemMenu()
    {
        const auto handle = reinterpret_cast<HWND>(window_.winId());
        HMENU menu = GetSystemMenu(handle, FALSE);
        if (menu == nullptr)
            return;
        // Absent commands are not found; that is all.
        for (UINT command : { SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE })
            DeleteMenu(menu, command, MF_BYCOMMAND);
    }

    // Windows itself never sizes a window without a sizing border, but other
    // programs can; the layout covers the fixed size only.
    void RestoreFixedSize()
    {
        const QSize fixed = window_.minimumSize();
        if (fixed != window_.maximumSize() || window_.size() == fixed || pending_)
            return;
        // Not from within the resize the system is making.
        pending_ = true;
        QPointer<QWidget> window(&window_);
        QMetaObject::invokeMethod(
            this,
            [this, window, fixed] {
                pending_ = false;
                if (window != nullptr && window->size() != fixed)
                    window->resize(fixed);
            },
            Qt::QueuedConnection);
    }

    QWidget& window_;
    bool pending_ = false;
};

} // namespace
#endif

void KeepDialogFrame([[maybe_unused]] QWidget& window)
{
#ifdef Q_OS_WIN
    new DialogFrameKeeper(window);
#endif
}
