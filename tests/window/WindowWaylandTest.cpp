// The window on a Wayland compositor: tests/wayland/run-wayland.sh starts a
// headless weston and runs this with QT_QPA_PLATFORM=wayland. On any other
// platform it is skipped.
#include "WindowFixture.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

class WindowOnWayland : public WindowTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("wayland"))
            GTEST_SKIP() << "needs a Wayland compositor and QT_QPA_PLATFORM=wayland; "
                            "tests/wayland/run-wayland.sh provides both";
        WindowTest::SetUp();
    }
};

TEST_F(WindowOnWayland, MapsAWindowTitledTinctavoAndClosesCleanly)
{
    // Exposed on Wayland means the compositor configured the surface and the
    // window drew into it: it is mapped.
    ASSERT_NE(form.windowHandle(), nullptr);
    EXPECT_TRUE(form.windowHandle()->isExposed());
    EXPECT_EQ(form.windowHandle()->title(), QStringLiteral("Tinctavo"));

    // A close request arrives from the compositor as a close event on the
    // window; the program then leaves its event loop with status 0.
    QTimer::singleShot(0, &form, [this] {
        QCloseEvent close;
        QCoreApplication::sendEvent(form.windowHandle(), &close);
    });
    // Only a bound for a close that never comes, so the run fails, not hangs.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    stuck.start(60000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
