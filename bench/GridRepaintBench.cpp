// Repainting the visible part of the filled colour grid, once as the window
// paints it and once with the swatch callback switched off, so the pair shows
// what painting the swatches adds to a repaint.
#include "RatioReporter.h"

#include "Unit1.h"
#include "platform/StringGrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QWindow>

#include <cstdint>

namespace {

// Counts the paint events a widget receives, to prove each repaint() in the
// timed loop really painted.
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

bool ShowAndWaitForExposure(QWidget& window)
{
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
        if (waited.elapsed() > 5000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QApplication::processEvents();
    return true;
}

// The colour a data cell's swatch column shows mid-cell.
QColor SwatchPixel(TStringGrid& grid, int row)
{
    const QRect cell = grid.CellRect(4, row);
    return grid.viewport()->grab().toImage().pixelColor(cell.center());
}

void RepaintGrid(benchmark::State& state, bool swatches)
{
    TForm1 form;
    auto* grid = form.findChild<TStringGrid*>(QStringLiteral("StringGrid1"));
    if (grid == nullptr) {
        state.SkipWithError("the form has no StringGrid1");
        return;
    }
    if (!swatches)
        grid->SetOnDrawCell(nullptr);
    if (!ShowAndWaitForExposure(form)) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    form.Button1Click();
    QApplication::processEvents();

    // Row 2 is clMaroon, $000080, and not the selected row: its swatch cell
    // is maroon exactly when swatches are painted. The grab also pays for the
    // table parse the first swatch paint does, outside the timed loop.
    const bool maroon = SwatchPixel(*grid, 2) == QColor(0x80, 0x00, 0x00);
    if (maroon != swatches) {
        state.SkipWithError(swatches ? "no swatch was painted" : "a swatch was painted though switched off");
        return;
    }

    QWidget* viewport = grid->viewport();
    PaintCounter counter;
    viewport->installEventFilter(&counter);
    for (auto _ : state)
        viewport->repaint(); // synchronous: paints into the backing store before returning
    viewport->removeEventFilter(&counter);

    if (counter.paints != static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("repaint() did not paint once per iteration");
        return;
    }
    // Cells each repaint draws: the header and every row at least partly in view.
    int cells = 0;
    for (int row = 0; row < grid->RowCount(); ++row) {
        for (int col = 0; col < grid->ColCount(); ++col)
            cells += grid->CellRect(col, row).isEmpty() ? 0 : 1;
    }
    state.counters["cells"] = cells;
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    // The same pixels on every machine, with or without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));

    benchmark::RegisterBenchmark("BM_GridRepaint_WithSwatches", RepaintGrid, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_GridRepaint_SwatchPaintingOff", RepaintGrid, false)
        ->Unit(benchmark::kMicrosecond);

    return RunWithRatios(
        argc, argv, { { "BM_GridRepaint_WithSwatches", "BM_GridRepaint_SwatchPaintingOff" } });
}
