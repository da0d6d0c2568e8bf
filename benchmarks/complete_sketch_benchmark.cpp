// The complete printer sketch of the tallest figure the sketch accepts: every dot plotted, put in
// order and sent as bands, which the user waits for after typing the scale. Beside it, the same
// plot kept the way the first design kept it: one node a dot in a search tree, inserted in
// plotting order and never rebalanced, so that a long straight course grows it into a chain.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/closure.h"
#include "core/line_to_close.h"
#include "core/plot_points.h"
#include "core/printer_bands.h"
#include "core/sketch_extents.h"
#include "core/walk.h"
#include "generated_plats.h"
#include "heap_use.h"

namespace veldorin::bench {

namespace {

// A lot 800 feet wide and 17,000 feet long: at the smallest scale its width allows, the sketch
// runs down all but a few of the 10,000 dot rows.
struct TallFigure {
    std::vector<PlotCourse> courses;
    long scale = 0;
    long startColumn = 0;
};

TallFigure tallFigure() {
    Plat plat;
    fillPlat(plat, {"N0000E17000", "N9000E800", "S0000E17000", "N9000W800"});
    PlatMeasures m;
    hangClosingCourse(plat, lineToClose(m, plat));
    measureExtents(m, plat, true);
    const SketchExtents extents =
        computeSketchExtents(plat, m.extents, m.parts, m.geometry, m.traverse);
    TallFigure f;
    resetPosition(m.traverse);
    walkCourses(plat, WalkOf::TracedFigure, recordsOf(m), [&](const WalkedCourse& c) {
        f.courses.push_back({c.geometry.bearing, c.geometry.distance, c.fields.northSouth == "S",
                             c.fields.eastWest != "E"});
    });
    f.scale = completeHeightMinimumScale(f.courses, extents.northSouthDistance,
                                         completeMinimumScale(extents));
    f.startColumn = completePlacement(extents, f.scale).startColumn;
    restoreEnteredOrder(plat.list);
    return f;
}

const TallFigure& figure() {
    static const TallFigure f = tallFigure();
    return f;
}

// --- The first design's dot set: an unbalanced binary search tree. ---

struct TreeNode {
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    TreeNode* left = nullptr;
    TreeNode* right = nullptr;
};

struct DotTree {
    TreeNode* root = nullptr;
    Dot lastPoint;
    std::size_t size = 0;
};

bool before(std::uint16_t row, std::uint16_t column, const TreeNode& n) {
    return row != n.row ? row < n.row : column < n.column;
}

void insertIntoTree(DotTree& tree, std::uint16_t row, std::uint16_t column) {
    TreeNode** link = &tree.root;
    while (*link) {
        TreeNode& n = **link;
        if (n.row == row && n.column == column) return;
        link = before(row, column, n) ? &n.left : &n.right;
    }
    *link = new TreeNode{row, column, nullptr, nullptr};
    ++tree.size;
    const Dot dot{row, column};
    if (tree.lastPoint < dot) tree.lastPoint = dot;
}

// In order without recursion: the tree can be as deep as it has dots.
std::vector<Dot> inOrder(const DotTree& tree) {
    std::vector<Dot> dots;
    dots.reserve(tree.size);
    std::vector<const TreeNode*> path;
    const TreeNode* n = tree.root;
    while (n || !path.empty()) {
        for (; n; n = n->left)
            path.push_back(n);
        n = path.back();
        path.pop_back();
        dots.push_back({n->row, n->column});
        n = n->right;
    }
    return dots;
}

void freeTree(DotTree& tree) {
    std::vector<TreeNode*> pending;
    if (tree.root) pending.push_back(tree.root);
    while (!pending.empty()) {
        TreeNode* n = pending.back();
        pending.pop_back();
        if (n->left) pending.push_back(n->left);
        if (n->right) pending.push_back(n->right);
        delete n;
    }
    tree = DotTree{};
}

// The stepping as the first design wrote it, each dot straight into the tree.
void plotIntoTree(DotTree& tree, const TallFigure& f) {
    double x = 0, y = 0;
    const double scale = static_cast<double>(f.scale);
    for (const PlotCourse& c : f.courses) {
        const double sinB = std::sin(c.bearing);
        const double cosB = std::cos(c.bearing);
        const double tanB = cosB != 0 ? sinB / cosB : 0;
        const double cotB = sinB != 0 ? cosB / sinB : 0;
        for (double t = 0; t <= c.distance;) {
            if (cosB == 0 || (sinB != 0 && tanB >= 1.2)) {
                x += c.west ? -1 : 1;
                y += c.south ? 1.2 * cotB : -1.2 * cotB;
                t += (scale / 60) / sinB;
            } else {
                y += c.south ? 1 : -1;
                x += c.west ? -(60.0 / 72) * tanB : (60.0 / 72) * tanB;
                t += (scale / 72) / cosB;
            }
            const double row = std::round(y);
            const double column = static_cast<double>(f.startColumn) + std::round(x);
            if (row >= 0 && row < kDotRows && column >= 0 && column < kDotColumns)
                insertIntoTree(tree, static_cast<std::uint16_t>(row),
                               static_cast<std::uint16_t>(column));
        }
    }
}

// --- The two, measured alike: from the first step to the last byte of the last band. ---

void reportDots(benchmark::State& state, std::size_t dots, std::size_t peakBytes) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dots));
    state.counters["dots"] = static_cast<double>(dots);
    state.counters["bytes_per_dot"] = static_cast<double>(peakBytes) / static_cast<double>(dots);
    state.counters["scale"] = static_cast<double>(figure().scale);
}

void completeSketch(benchmark::State& state) {
    const TallFigure& f = figure();
    std::size_t dots = 0, peak = 0;
    for (auto _ : state) {
        const std::size_t held = heapInUse();
        resetHeapPeak();
        DotPlotter plotter;
        plotter.scale = f.scale;
        plotter.startColumn = f.startColumn;
        for (const PlotCourse& course : f.courses)
            plotCourse(plotter, course, {});
        const std::vector<Dot>& ordered = orderedDots(plotter.points);
        // The set of dots at its largest, before the bands are made from it.
        peak = heapPeakSinceReset() - held;
        dots = ordered.size();
        std::string bytes = completeSketchBytes(ordered, plotter.points.lastPoint);
        benchmark::DoNotOptimize(bytes.data());
    }
    reportDots(state, dots, peak);
}
BENCHMARK(completeSketch)->Unit(benchmark::kMillisecond);

void completeSketchUnbalancedTree(benchmark::State& state) {
    const TallFigure& f = figure();
    std::size_t dots = 0, peak = 0;
    for (auto _ : state) {
        const std::size_t held = heapInUse();
        resetHeapPeak();
        DotTree tree;
        plotIntoTree(tree, f);
        // The tree alone: its visit below could hand each dot straight to the bands.
        peak = heapPeakSinceReset() - held;
        const std::vector<Dot> ordered = inOrder(tree);
        dots = ordered.size();
        std::string bytes = completeSketchBytes(ordered, tree.lastPoint);
        benchmark::DoNotOptimize(bytes.data());
        freeTree(tree);
    }
    reportDots(state, dots, peak);
}
BENCHMARK(completeSketchUnbalancedTree)->Unit(benchmark::kMillisecond);

// The two must draw the same sketch for their figures to be compared.
void sameSketchBothWays(benchmark::State& state) {
    const TallFigure& f = figure();
    DotPlotter plotter;
    plotter.scale = f.scale;
    plotter.startColumn = f.startColumn;
    for (const PlotCourse& course : f.courses)
        plotCourse(plotter, course, {});
    DotTree tree;
    plotIntoTree(tree, f);
    const bool same =
        orderedDots(plotter.points) == inOrder(tree) && plotter.points.lastPoint == tree.lastPoint;
    freeTree(tree);
    for (auto _ : state) {
    }
    if (!same) state.SkipWithError("the unbalanced tree drew another sketch");
    state.counters["same"] = same ? 1 : 0;
}
BENCHMARK(sameSketchBothWays)->Iterations(1);

}  // namespace

}  // namespace veldorin::bench
