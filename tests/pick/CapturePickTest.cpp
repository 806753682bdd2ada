/*
 * Checks the screen colour picker end to end against a fake desktop image in which each device
 * pixel has its own colour, so a picked colour names the pixel that was read. Each test puts the
 * cursor on a screen, starts the pick with that image and waits for every overlay to be exposed.
 * It then drives the pick with mouse clicks, moves and keys sent to the focused widget. Signal
 * spies count Picked and Cancelled emissions, and Scene() exposes the device pixel and readout
 * texts under the pointer.
 */
#include "pick/CapturePick.h"
#include "colour/legacy/TStringList.h"
#include "colour/maths/NearestColour.h"
#include "pick/CaptureOverlay.h"
#include "pick/CaptureScene.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A desktop whose every device pixel has a colour of its own, so a picked
// colour tells which pixel was read.
TColor ColourOfDevicePixel(QPoint p)
{
    // The low bytes of x and y go to red and green, and the next four bits of each share blue, so
    // colours stay distinct while both coordinates are below 4096. For (300, 513): red 44, green
    // 1, blue 1 | 2<<4 = 33.
    const int blue = ((p.x() >> 8) & 0x0F) | ((p.y() >> 8) << 4);
    return static_cast<TColor>((p.x() & 0xFF) | ((p.y() & 0xFF) << 8) | (blue << 16));
}

QImage DesktopOfDistinctPixels()
{
    QRect desktop;
    // Each screen adds its device-sized area anchored at its logical top-left corner, the same
    // layout DeviceUnder assumes.
    for (const QScreen* screen : QGuiApplication::screens())
        desktop
            |= QRect(screen->geometry().topLeft(), screen->geometry().size() * screen->devicePixelRatio());
    QImage image(desktop.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const TColor c = ColourOfDevicePixel({ x, y });
            // TColor keeps red in its low byte and blue in its high byte, so the channels are
            // unpacked in that order for qRgb.
            image.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        }
    return image;
}

TStringList SmallTable()
{
    TStringList list;
    // Three constants give the nearest-colour readout something to name; codes are written blue,
    // green, red, as clRed=$0000FF shows.
    for (const char* entry : { "clBlack=$000000", "clRed=$0000FF", "clWhite=$FFFFFF" })
        list.Add(entry);
    return list;
}

// The device pixel under a point of a screen, worked out from how Qt lays
// screens out: the logical area starts at the device top-left corner.
QPoint DeviceUnder(const QScreen* screen, QPoint local)
{
    // For a screen at (1280, 0) with ratio 2, local point (60, 40) gives device pixel (1400, 80).
    return screen->geometry().topLeft() + local * screen->devicePixelRatio();
}

class CapturePickTest : public testing::Test {
protected:
    // The cursor is placed before StartWith so the pick begins under that point; waiting for
    // exposure lets later clicks, keys and grabs reach shown windows.
    void StartOn(const QScreen* screen, QPoint local)
    {
        QCursor::setPos(screen->geometry().topLeft() + local);
        pick.StartWith(desktop);
        ASSERT_TRUE(pick.Running());
        for (const auto& overlay : pick.Overlays())
            ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay.get()));
    }

    TCaptureOverlay* OverlayOn(const QScreen* screen)
    {
        for (const auto& overlay : pick.Overlays())
            if (overlay->screen() == screen)
                return overlay.get();
        return nullptr;
    }

    void Key(Qt::Key key)
    {
        // Keys go to whichever widget holds focus, so the test fails if the running pick left no
        // widget focused.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }

    // Members are initialised in declaration order, so nearest and desktop exist before pick is
    // built from nearest, and pick exists before the spies attach to its signals.
    const TNearestColours nearest { SmallTable() };
    const QImage desktop = DesktopOfDistinctPixels();
    TCapturePick pick { nearest };
    QSignalSpy picked { &pick, &TCapturePick::Picked };
    QSignalSpy cancelled { &pick, &TCapturePick::Cancelled };
};

TEST_F(CapturePickTest, CoversEveryScreenWithItsPartOfTheDesktop)
{
    StartOn(QGuiApplication::primaryScreen(), { 20, 20 });
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(pick.Overlays().size(), static_cast<std::size_t>(screens.size()));
    for (QScreen* screen : screens) {
        TCaptureOverlay* overlay = OverlayOn(screen);
        ASSERT_NE(overlay, nullptr) << screen->name().toStdString();
        EXPECT_EQ(overlay->geometry(), screen->geometry());
        // Painted device pixel for device pixel: away from the magnifier the
        // overlay shows exactly what was captured.
        const QImage shown = overlay->grab().toImage();
        // A point near the bottom-right corner, well away from the pointer at (20, 20), so the
        // sample stays clear of the magnifier.
        const QPoint local(screen->geometry().width() - 3, screen->geometry().height() - 5);
        const QPoint devicePoint = local * screen->devicePixelRatio();
        const TColor expected = ColourOfDevicePixel(DeviceUnder(screen, local));
        const QRgb pixel = shown.pixel(devicePoint);
        // The grabbed pixel is packed back into TColor order, red lowest, to compare with the
        // generated colour.
        EXPECT_EQ(qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16), expected)
            << screen->name().toStdString();
    }
}

TEST_F(CapturePickTest, ALeftClickPicksTheDevicePixelUnderThePointerOnEveryScreen)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        // The click point is in the overlay's logical coordinates; the expected colour comes from
        // the device pixel it maps to.
        const QPoint local(101, 37);
        StartOn(screen, { 5, 5 });
        QTest::mouseClick(OverlayOn(screen), Qt::LeftButton, {}, local);
        // takeFirst removes the signal it reads, so on the next screen the count must again rise
        // from zero to exactly one.
        ASSERT_EQ(picked.count(), 1) << screen->name().toStdString();
        EXPECT_EQ(picked.takeFirst().at(0).toInt(), ColourOfDevicePixel(DeviceUnder(screen, local)))
            << screen->name().toStdString();
        EXPECT_FALSE(pick.Running());
    }
    EXPECT_EQ(cancelled.count(), 0);
}

TEST_F(CapturePickTest, TheMagnifierFollowsThePointerWithCodeAndNearestConstant)
{
    QScreen* screen = QGuiApplication::screens().back();
    StartOn(screen, { 5, 5 });
    TCaptureOverlay* overlay = OverlayOn(screen);
    QTest::mouseMove(overlay, { 60, 40 });
    const QPoint device = DeviceUnder(screen, { 60, 40 });
    EXPECT_EQ(pick.Scene()->Device(), device);
    const TColor colour = ColourOfDevicePixel(device);
    // The code is a dollar sign and six zero-padded upper-case hex digits: colour 0xA6 reads
    // $0000A6.
    EXPECT_EQ(pick.Scene()->CodeText(), QStringLiteral("$%1").arg(colour, 6, 16, QLatin1Char('0')).toUpper());
    const QString name = QString::fromStdString(nearest.Nearest(colour).name);
    // Only the prefix is checked, the name followed by two spaces and ΔE, leaving the number's
    // formatting free.
    EXPECT_TRUE(pick.Scene()->NearestText().startsWith(name + QStringLiteral("  ΔE ")))
        << pick.Scene()->NearestText().toStdString();
    // Beside the pointer, and turned to stay on the screen near its far corner.
    const QRect near = overlay->CurrentMagnifier();
    // With the pointer at (60, 40), the magnifier lies below and to the right of it.
    EXPECT_GT(near.left(), 60);
    EXPECT_GT(near.top(), 40);
    const QRect whole(QPoint(0, 0), screen->geometry().size());
    // Four pixels from the far corner, the whole magnifier rectangle must still lie within the
    // screen's logical area.
    QTest::mouseMove(overlay, { whole.width() - 4, whole.height() - 4 });
    EXPECT_TRUE(whole.contains(overlay->CurrentMagnifier())) << overlay->CurrentMagnifier().x();
    Key(Qt::Key_Escape);
}

TEST_F(CapturePickTest, ArrowKeysMoveOneDevicePixelAndReturnPicks)
{
    QScreen* screen = QGuiApplication::screens().back();
    StartOn(screen, { 50, 30 });
    const QPoint start = pick.Scene()->Device();
    EXPECT_EQ(start, DeviceUnder(screen, { 50, 30 }));
    // Three rights, two downs and one left give a net move of (2, 2), one device pixel per key
    // whatever the ratio.
    for (Qt::Key key :
        { Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left })
        Key(key);
    EXPECT_EQ(pick.Scene()->Device(), start + QPoint(2, 2));
    Key(Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), ColourOfDevicePixel(start + QPoint(2, 2)));
    EXPECT_FALSE(pick.Running());
}

TEST_F(CapturePickTest, EscapeAndARightClickCancel)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    StartOn(screen, { 50, 30 });
    Key(Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(pick.Running());
    // The pick can start again after a cancel; the spy counts carry on, so the second cancel makes
    // two.
    StartOn(screen, { 50, 30 });
    QTest::mouseClick(OverlayOn(screen), Qt::RightButton, {}, { 10, 10 });
    EXPECT_EQ(cancelled.count(), 2);
    EXPECT_EQ(picked.count(), 0);
    EXPECT_FALSE(pick.Running());
}

} // namespace
