// Picking from the screen: how many nearest-constant look-ups a second, each
// beside a plain RGB-distance scan of the same table; and what one pointer
// move costs the frozen desktop's overlay on a 1280 x 1024 capture (the
// magnifier's old and new places repainted) beside repainting all of it.
#include "RatioReporter.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/NumberText.h"
#include "colour/legacy/TStringList.h"
#include "colour/legacy/uDelpiColor.h"
#include "colour/maths/NearestColour.h"
#include "colour/table/ColourTable.h"
#include "pick/CaptureOverlay.h"
#include "pick/CapturePick.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QWindow>

#include <cstdint>
#include <vector>

namespace {

// Parsed once on first call and shared by every benchmark here, so no timed loop pays for reading
// the table; a function-local static is initialised only once even with concurrent callers.
const TStringList& TableEntries()
{
    static const TStringList entries = [] {
        TStringList list;
        AppendColorTableEntries(ColorTableJson, list);
        return list;
    }();
    return entries;
}

// Colours spread over the whole cube, the same on every run.
std::vector<TColor> SampleColours()
{
    // A fixed seed gives the same 4096 colours on each run; bounded(0x1000000) yields 0 to
    // 0xFFFFFF, so every sample is a 24-bit colour.
    std::vector<TColor> colours(4096);
    QRandomGenerator random(2005);
    for (TColor& c : colours)
        c = static_cast<TColor>(random.bounded(0x1000000));
    return colours;
}

void NearestLookup(benchmark::State& state)
{
    // Built before the loop, so the look-up structure's setup stays out of the timing.
    const TNearestColours nearest(TableEntries());
    const std::vector<TColor> colours = SampleColours();
    // Cycles through the samples: after index 4095 the modulo brings it back to 0.
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nearest.Nearest(colours[i]));
        i = (i + 1) % colours.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// The cheapest sensible answer: the smallest squared distance in RGB.
void NearestLookupRGBDistanceBaseline(benchmark::State& state)
{
    // Each entry's code text is decoded to a colour once, outside the timed loop, so only the scan
    // itself is measured.
    std::vector<TColor> table;
    for (int e = 0; e < TableEntries().Count(); ++e)
        table.push_back(TextToInt(EntryCode(TableEntries()[e])));
    const std::vector<TColor> colours = SampleColours();
    std::size_t i = 0;
    for (auto _ : state) {
        const TColor c = colours[i];
        int best = 0;
        // The largest real distance is 3 * 255 * 255 = 195075, well below 2^30, so the first entry
        // always replaces this; the strict < keeps the earliest entry on ties.
        int bestDistance = 1 << 30;
        for (std::size_t e = 0; e < table.size(); ++e) {
            const int dr = RedOf(c) - RedOf(table[e]);
            const int dg = GreenOf(c) - GreenOf(table[e]);
            const int db = BlueOf(c) - BlueOf(table[e]);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(e);
            }
        }
        benchmark::DoNotOptimize(best);
        i = (i + 1) % colours.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// Counts Paint events only; handing every event on to the base filter leaves delivery unchanged.
class PaintCounter : public QObject {
public:
    std::int64_t paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Every pixel is opaque (alpha forced to 0xFF) and the seed is fixed, so each run captures the
// same desktop.
QImage NoisyDesktop(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(1280);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = 0xFF000000u | random.bounded(0x1000000u);
    }
    return image;
}

// Polls for up to 5 seconds in 10 ms event slices, then flushes whatever the exposure queued.
bool WaitForExposure(QWidget& widget)
{
    QElapsedTimer waited;
    waited.start();
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed())) {
        if (waited.elapsed() > 5000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QApplication::processEvents();
    return true;
}

// One pointer move as the overlay receives it, then the repaint it asks for.
void MoveAndRepaint(QWidget& overlay, QPoint local, bool wholeOverlay)
{
    // No buttons held, so the overlay sees a plain hover move, with the global position taken from
    // the local one.
    QMouseEvent move(QEvent::MouseMove, QPointF(local), overlay.mapToGlobal(QPointF(local)), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&overlay, &move);
    // Marks the whole overlay dirty on top of whatever the move handler invalidated; pending
    // update requests are merged, so one paint still follows.
    if (wholeOverlay)
        overlay.update();
    // Delivers the pending paint inside the timed iteration, so its cost is counted.
    QApplication::processEvents();
}

void RepaintOverlay(benchmark::State& state, bool wholeOverlay)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // The timings are only comparable on the configured 1280 x 1024 screen.
    if (screen->size() != QSize(1280, 1024)) {
        state.SkipWithError("the offscreen screen is not 1280 x 1024");
        return;
    }
    const TNearestColours nearest(TableEntries());
    TCapturePick pick(nearest);
    QCursor::setPos(640, 512);
    pick.StartWith(NoisyDesktop(screen->size()));
    // One screen means exactly one overlay; any other count or no exposure skips the run.
    if (pick.Overlays().size() != 1 || !WaitForExposure(*pick.Overlays().front())) {
        state.SkipWithError("the overlay was never exposed");
        return;
    }
    QWidget& overlay = *pick.Overlays().front();
    PaintCounter counter;
    overlay.installEventFilter(&counter);
    // A pointer sweeping diagonally across the middle of the screen.
    int step = 0;
    for (auto _ : state) {
        MoveAndRepaint(overlay, QPoint(200 + step * 3, 150 + step * 2), wholeOverlay);
        // step runs 0 to 199, moving the pointer from (200, 150) to (797, 548), always inside the
        // screen.
        step = (step + 1) % 200;
    }
    overlay.removeEventFilter(&counter);
    // A merged or dropped paint makes the count differ from the iteration count, marking the run
    // as failed.
    if (counter.paints != static_cast<std::int64_t>(state.iterations()))
        state.SkipWithError("a pointer move did not repaint exactly once");
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    // One 1280 x 1024 screen, the same pixels on every machine.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TINCTAVO_BENCH_SCREEN);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));

    benchmark::RegisterBenchmark("BM_NearestLookup", NearestLookup);
    benchmark::RegisterBenchmark("BM_NearestLookup_RGBDistanceBaseline", NearestLookupRGBDistanceBaseline);
    benchmark::RegisterBenchmark("BM_OverlayRepaint_PerPointerMove", RepaintOverlay, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_OverlayRepaint_WholeOverlay", RepaintOverlay, true)
        ->Unit(benchmark::kMicrosecond);

    // Each pair prints the first benchmark's CPU time as a multiple of the second's.
    return RunWithRatios(argc, argv,
        { { "BM_NearestLookup", "BM_NearestLookup_RGBDistanceBaseline" },
            { "BM_OverlayRepaint_PerPointerMove", "BM_OverlayRepaint_WholeOverlay" } });
}
