// A string grid of 10,000 rows and 10 columns, every cell filled: loading it from its component
// text form, beside building the same Qt table directly from the texts; and scrolling it a page
// at a time with each page painted, beside the same Qt table with Qt's own cell painting.
#include "controls/ControlsClasses.h"
#include "controls/StrGrid.h"
#include "kernel/RTTIPrcssrStreaming.h"
#include "BenchMain.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Each cell's text is unique to its row and column, e.g. column 9, row 9999 gives "item 9999 of
// column 9, ok"; the load benchmark compares its last cell with this text.
constexpr int kRows = 10000;
constexpr int kCols = 10;

QString CellText(int col, int row) { return QStringLiteral("item %1 of column %2, ok").arg(row).arg(col); }

// The grid's text form and the cell texts it holds, made once.
struct TBenchData {
    TBenchData() {
        RegisterControlsClasses();
        TkvXStrGrid grid;
        grid.SetName(QStringLiteral("StrGrd"));
        grid.SetColCount(kCols);
        grid.SetRowCount(kRows);
        // Texts are stored column by column, so the text of (col, row) sits at index col * kRows +
        // row; BuildTable walks the same nested order with i++ to fetch each one.
        texts.reserve(static_cast<size_t>(kRows) * kCols);
        for (int col = 0; col < kCols; ++col)
            for (int row = 0; row < kRows; ++row) {
                texts.push_back(CellText(col, row));
                grid.SetCell(col, row, texts.back());
            }
        // The text form is made once, after every cell is set, and each load benchmark iteration
        // parses this same text.
        text = ComponentToText(&grid);
    }
    std::vector<QString> texts;
    QString text;
};

// A function-local static is built on the first call only, so each benchmark calls Data() before
// its timed loop to keep that construction out of the measured time.
TBenchData& Data() {
    static TBenchData data;
    return data;
}

std::unique_ptr<QTableWidget> BuildTable() {
    const TBenchData& d = Data();
    auto table = std::make_unique<QTableWidget>();
    table->setColumnCount(kCols);
    table->setRowCount(kRows);
    size_t i = 0;
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row < kRows; ++row) table->setItem(row, col, new QTableWidgetItem(d.texts[i++]));
    return table;
}

std::unique_ptr<TkvXStrGrid> LoadGrid() {
    auto grid = std::make_unique<TkvXStrGrid>();
    ComponentFromText(Data().text, grid.get());
    return grid;
}

void BM_GridLoadFromText(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        auto grid = LoadGrid();
        // If the last cell's text does not survive the round trip through the text form, the run
        // reports an error instead of a time.
        if (grid->Cell(kCols - 1, kRows - 1) != CellText(kCols - 1, kRows - 1)) state.SkipWithError("cells lost");
    }
}

void BM_QTableBuild(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        auto table = BuildTable();
        // DoNotOptimize on the last item keeps the compiler from discarding the table build.
        benchmark::DoNotOptimize(table->item(kRows - 1, kCols - 1));
    }
}

// Pages down through the whole table, painting every page.
void ScrollThrough(QAbstractItemView& view, benchmark::State& state) {
    // Both views get the same 800 by 600 size, so they are compared over the same pages; the image
    // matches the viewport and is reused for every page.
    view.resize(800, 600);
    QImage page(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        // The loop steps by pageStep up to maximum, so each page is rendered once; resetting to 0
        // afterwards makes every iteration scroll the whole table again from the top.
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
            bar->setValue(value);
            view.viewport()->render(&page);
        }
        bar->setValue(0);
    }
}

void BM_GridScroll(benchmark::State& state) {
    auto grid = LoadGrid();
    ScrollThrough(*grid, state);
}

void BM_QTableScroll(benchmark::State& state) {
    auto table = BuildTable();
    // With the headers hidden, only cells are painted; the fixed 24-pixel row height sets how many
    // pages the scroll takes.
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(24);
    ScrollThrough(*table, state);
}

BENCHMARK(BM_GridLoadFromText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableScroll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // There is no extra setup; after the runs, each pair of times is printed side by side against
    // the stated target ratio.
    return RunBenchmarks<QApplication>(argc, argv, [] {}, [](const TRatioReporter& reporter) {
        std::printf("A string grid of %d rows and %d columns (target: at most 2.0x):\n", kRows, kCols);
        reporter.PrintRatio("BM_GridLoadFromText", "BM_QTableBuild", "loading from the text form",
                            "building the same QTableWidget directly");
        reporter.PrintRatio("BM_GridScroll", "BM_QTableScroll", "scrolling through it page by page",
                            "the same QTableWidget painting its own cells");
    });
}
