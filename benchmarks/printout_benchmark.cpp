// The printer-stream renderer on a long corners-only sketch: the stream read into pages and
// written as the PDF a user opens, page after page of one long zigzag lot.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/closure.h"
#include "core/corner_list.h"
#include "core/line_to_close.h"
#include "core/number_text.h"
#include "core/printer_file.h"
#include "core/sketch_extents.h"
#include "core/units.h"
#include "core/walk.h"
#include "generated_plats.h"
#include "heap_use.h"
#include "printout/page_drawing.h"
#include "printout/printer_stream.h"

namespace veldorin::bench {

namespace {

// A strip 200 feet wide running about 14 miles south in 1,000 courses, then straight back
// north: at 100 feet to the inch its corners fill some seventy pages.
constexpr int kTeeth = 500;
constexpr long kScale = 100;

std::string longCornersSketch() {
    std::vector<std::string> texts;
    for (int i = 0; i < kTeeth; ++i) {
        texts.push_back("S4500E100");
        texts.push_back("S4500W100");
    }
    texts.push_back("N0000E" + std::to_string(kTeeth * 2 * 100 * std::cos(kPi / 4)));
    Plat plat;
    fillPlat(plat, texts);
    PlatMeasures m;
    hangClosingCourse(plat, lineToClose(m, plat));
    measureExtents(m, plat, true);
    const SketchExtents extents =
        computeSketchExtents(plat, m.extents, m.parts, m.geometry, m.traverse);

    PrinterSettings settings;
    std::string monitorType;
    applyPrinterFile(settings, monitorType, defaultPrinterFileLines());
    double cpi = readReal(settings.compressedCharsPerInch);
    if (!(cpi > 0)) cpi = 17.1;
    const int columns = cornersColumns(settings.carriage);

    CornerSketch sketch;
    sketch.scale = kScale;
    sketch.heading = "LONG LOT, 1,001 COURSES";
    resetPosition(m.traverse);
    walkCourses(plat, WalkOf::TracedFigure, recordsOf(m), [&](const WalkedCourse&) {
        sketch.corners.push_back({cornersLine(m.traverse.northing, sketch.scale),
                                  cornersColumn(m.traverse.easting, cpi, sketch.scale)});
    });
    sortCorners(sketch.corners);
    sketch.margin = cornersLeftMargin(extents, cpi, sketch.scale, columns);
    sketch.cornerCharacter =
        static_cast<unsigned char>(readWholeNumber(settings.cornerCharacter) & 0xFF);
    const auto command = [&](PrinterCommand c) { return printerCommandBytes(settings, c); };
    const CornerCommands commands{
        command(PrinterCommand::compressedPrint),   command(PrinterCommand::normalPrintSize),
        command(PrinterCommand::lineSpacing72),     command(PrinterCommand::activateLineSpacing),
        command(PrinterCommand::lineSpacingSixth),  command(PrinterCommand::doubleStrike),
        command(PrinterCommand::cancelDoubleStrike)};
    restoreEnteredOrder(plat.list);
    return cornerSketchBytes(sketch, commands);
}

void printoutPages(benchmark::State& state) {
    const std::string stream = longCornersSketch();
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() /
                                      ("veldorin-bench-" + std::to_string(getpid()) + ".pdf");
    std::size_t pages = 0;
    for (auto _ : state) {
        pages = writePdfFile(stream, {}, pdf).pages;
    }
    std::filesystem::remove(pdf);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pages));
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["stream_bytes"] = static_cast<double>(stream.size());
}
BENCHMARK(printoutPages)->Unit(benchmark::kMillisecond);

// Pages of bit images as dense as the printer prints them, band under band: the marks held while
// they are drawn into a PDF page by page, beside the marks of every page held at once.
constexpr int kDensePages = 8;

std::string denseBitImages() {
    const std::string band = std::string(
                                 "\x1b"
                                 "K\xe0\x01",
                                 4) +
                             std::string(480, '\xff') + "\r\n";
    std::string stream =
        "\x1b"
        "3\x18";  // 1/9 inch: eight pins, the bands touching
    for (int i = 0; i < kDensePages * 99; ++i)
        stream += band;
    return stream;
}

void denseBitImagePages(benchmark::State& state) {
    const std::string stream = denseBitImages();
    std::size_t pages = 0, peak = 0, allPages = 0;
    for (auto _ : state) {
        const std::size_t held = heapInUse();
        resetHeapPeak();
        std::size_t bytes = 0;
        pages = writePdf(stream, {}, [&](std::string_view pdf) -> std::optional<std::string> {
                    bytes += pdf.size();
                    return std::nullopt;
                }).pages;
        peak = heapPeakSinceReset() - held;
        benchmark::DoNotOptimize(bytes);
    }
    {
        const std::size_t held = heapInUse();
        resetHeapPeak();
        const Printout everyPage = printStream(stream);
        allPages = heapPeakSinceReset() - held;
        benchmark::DoNotOptimize(everyPage.pages.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pages));
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["stream_bytes"] = static_cast<double>(stream.size());
    state.counters["peak_bytes"] = static_cast<double>(peak);
    state.counters["all_pages_bytes"] = static_cast<double>(allPages);
}
BENCHMARK(denseBitImagePages)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

}  // namespace veldorin::bench
