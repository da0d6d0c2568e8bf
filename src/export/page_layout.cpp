#include "export/page_layout.h"

#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/number_text.h"
#include "core/units.h"
#include "export/call_table.h"
#include "export/label_placement.h"
#include "export/page_space.h"
#include "export/text_metrics.h"

namespace veldorin {

namespace {

constexpr double kMargin = 36;
// Room kept round the figure for the labels of its sides.
constexpr double kLabelRoom = 40;
// Above the figure: the title and the north arrow; below it: the notes and the scale bar.
constexpr double kHeadRoom = 56;
constexpr double kFootRoom = 56;
constexpr double kLabelSize = 8;
constexpr double kLabelLinePitch = 1.3 * kLabelSize;
constexpr double kNumberSize = 7;
constexpr double kNoteSize = 9;
constexpr double kNotePitch = 12;
constexpr double kTitleSize = 14;
// The tables of numbered calls stand at the right of the first page, between the north arrow and
// the scale bar, as wide as they need up to half the page.
constexpr double kPanelTop = kMargin + kHeadRoom + 4;
constexpr double kPanelBottom = kPageHeight - kMargin - kFootRoom;
constexpr double kPanelMaxWidth = (kPageWidth - 2 * kMargin) / 2;
constexpr double kPanelGap = 16;
// The pages that carry the tables on: under a heading, the whole page.
constexpr double kMoreTop = kMargin + 24;
// Labels and numbers keep this far off the paper's edges.
constexpr double kPaperEdge = kMargin / 2;
// Lines drawn, and the room a label keeps from them.
constexpr double kSideWidth = 1.2;
constexpr double kLineRoom = kSideWidth / 2;

double drawingHeight() {
    return kPageHeight - 2 * kMargin - kHeadRoom - kFootRoom - 2 * kLabelRoom;
}

// Feet per inch at which a figure of these spans just fits a drawing area of these points.
double scaleFor(double eastWest, double northSouth, double width, double height) {
    const double least =
        std::max(eastWest / (width / kPointsPerInch), northSouth / (height / kPointsPerInch));
    if (!(least > 0) || !std::isfinite(least)) return 1;
    double power = std::pow(10.0, std::floor(std::log10(least)));
    for (;;) {
        for (double step : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0}) {
            // A little slack, so that a figure exactly at a round scale is drawn at it.
            if (step * power >= least * (1 - 1e-12)) return step * power;
        }
        power *= 10;
    }
}

struct Frame {
    double feetPerInch = 1;
    double pointsPerFoot = 1;
    double centreEast = 0, centreNorth = 0;  // feet, drawn at the middle of the drawing area
    double centreX = 0, centreY = 0;         // points
    double x(double east) const { return centreX + (east - centreEast) * pointsPerFoot; }
    double y(double north) const { return centreY - (north - centreNorth) * pointsPerFoot; }
    double x(FigurePoint p) const { return x(p.east); }
    double y(FigurePoint p) const { return y(p.north); }
};

// The figure in the drawing area left of a table panel `panel` points wide (none when 0).
Frame frameFor(const PlatFigure& f, double panel) {
    const double left = kMargin + kLabelRoom;
    const double right = kPageWidth - kMargin - kLabelRoom - (panel > 0 ? panel + kPanelGap : 0);
    const double top = kMargin + kHeadRoom + kLabelRoom;
    Frame fr;
    fr.feetPerInch =
        scaleFor(f.maxEast - f.minEast, f.maxNorth - f.minNorth, right - left, drawingHeight());
    fr.pointsPerFoot = kPointsPerInch / fr.feetPerInch;
    fr.centreEast = (f.minEast + f.maxEast) / 2;
    fr.centreNorth = (f.minNorth + f.maxNorth) / 2;
    fr.centreX = (left + right) / 2;
    fr.centreY = top + drawingHeight() / 2;
    return fr;
}

// A text that every format can carry: valid UTF-8, and no control character (which XML refuses
// and cairo draws as nothing) but as U+FFFD.
std::string drawable(const std::string& text) {
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    std::string out;
    out.reserve(valid.size());
    for (auto it = valid.begin(); it != valid.end();) {
        const auto start = it;
        const char32_t c = utf8::unchecked::next(it);
        if (c < 0x20 || c == 0x7F)
            out += "\xEF\xBF\xBD";
        else
            out.append(start, it);
    }
    return out;
}

// Where the first page's title ends: short of the north arrow.
constexpr double kTitleRight = kPageWidth - kMargin - 32 - 12;

// The title as wide as `room` at most: a longer one keeps its start and its end (the file's
// ending) with an ellipsis between them.
std::string fittedTitle(const std::string& title, double size, double room, TextMeasure& measure) {
    if (measure.width(title, size, true) <= room) return title;
    std::vector<std::string> characters;
    for (auto it = title.begin(); it != title.end();) {
        const auto start = it;
        utf8::unchecked::next(it);
        characters.emplace_back(start, it);
    }
    const double ellipsis = measure.width("\u2026", size, true);
    std::size_t head = 0, tail = 0;
    double used = ellipsis;
    // Characters from each end in turn, two from the start for one from the end.
    for (bool more = true; more && head + tail < characters.size();) {
        more = false;
        for (const bool fromStart : {true, false, true}) {
            if (head + tail >= characters.size()) break;
            const std::string& c =
                fromStart ? characters[head] : characters[characters.size() - 1 - tail];
            const double w = measure.width(c, size, true);
            if (used + w > room) continue;
            used += w;
            (fromStart ? head : tail) += 1;
            more = true;
        }
    }
    std::string out;
    for (std::size_t i = 0; i < head; ++i)
        out += characters[i];
    out += "\u2026";
    for (std::size_t i = characters.size() - tail; i < characters.size(); ++i)
        out += characters[i];
    return out;
}

std::string withSeparators(std::size_t n) {
    return withThousandsSeparators(std::to_string(n));
}

PageText textAt(std::string text, double x, double y, double size, Align align = Align::Left,
                bool bold = false) {
    PageText t;
    t.text = std::move(text);
    t.x = x;
    t.y = y;
    t.size = size;
    t.align = align;
    t.bold = bold;
    return t;
}

// A text centred on a point both ways (on the middle of its capitals), turned by angle.
PageText centredText(std::string text, double x, double y, double size, double angle = 0) {
    // The baseline lies this far below the middle, in the text's own down direction.
    const double down = 0.3 * size;
    PageText t = textAt(std::move(text), x - std::sin(angle) * down, y + std::cos(angle) * down,
                        size, Align::Centre);
    t.angle = angle;
    return t;
}

// The label of one side, as the page needs it.
struct LabelTexts {
    std::vector<std::string> lines;
    double length = 0;   // the longest line
    std::string number;  // the course's number
    double numberLength = 0;
};

// Everything one try at the first page decided.
struct FirstPage {
    Frame frame;
    double panel = 0;
    std::vector<LabelSpot> spots;
    std::vector<std::size_t> spotLabel;  // the label each spot is of
    std::vector<LabelPlacement> placed;
    std::vector<PageText> fixedLabels;  // the point of beginning and the gap
    std::vector<CallTable> tables;
    std::size_t leftOff = 0;
};

std::string leftOffNote(std::size_t count) {
    return "The numbers of " + withSeparators(count) + (count == 1 ? " call" : " calls") +
           " are left off the figure: their sides lie too close together at this scale.";
}

// The paths of the figure: its sides, each traced arc as one arc, the dashed gap and the ring at
// the point of beginning.
std::vector<PagePath> figurePaths(const PlatFigure& f, const Frame& fr) {
    std::vector<int> arcAt(f.sides.size(), -1);
    for (std::size_t a = 0; a < f.arcs.size(); ++a)
        if (f.arcs[a].shape.traced && f.arcs[a].firstSide < f.sides.size())
            arcAt[f.arcs[a].firstSide] = static_cast<int>(a);
    PagePath sides;
    sides.width = kSideWidth;
    sides.round = true;
    double lastX = NAN, lastY = NAN;
    auto startAt = [&](double x, double y) {
        if (!(x == lastX && y == lastY)) moveTo(sides, x, y);
    };
    for (std::size_t i = 0; i < f.sides.size(); ++i) {
        const FigureSide& s = f.sides[i];
        if (s.kind == SideKind::ClosingGap) continue;
        if (arcAt[i] >= 0) {
            const FigureArc& arc = f.arcs[static_cast<std::size_t>(arcAt[i])];
            const ArcShape& shape = arc.shape;
            const double cx = fr.x(shape.centre), cy = fr.y(shape.centre);
            const double x0 = fr.x(shape.from), y0 = fr.y(shape.from);
            startAt(x0, y0);
            // On the page y runs down: a turn to the right is a growing angle.
            arcTo(sides, cx, cy, shape.drawnRadius * fr.pointsPerFoot, std::atan2(y0 - cy, x0 - cx),
                  shape.clockwise ? shape.centralAngle : -shape.centralAngle);
            i += arc.sideCount - 1;
            // The circle runs through the traced end, where the next side starts.
            lastX = fr.x(shape.to);
            lastY = fr.y(shape.to);
            continue;
        }
        startAt(fr.x(s.from), fr.y(s.from));
        lastX = fr.x(s.to);
        lastY = fr.y(s.to);
        lineTo(sides, lastX, lastY);
    }
    std::vector<PagePath> paths;
    if (!sides.pieces.empty()) paths.push_back(std::move(sides));
    for (const FigureSide& s : f.sides) {
        if (s.kind != SideKind::ClosingGap) continue;
        PagePath gap;
        gap.ink = Ink::Red;
        gap.dashed = true;
        gap.round = true;
        moveTo(gap, fr.x(s.from), fr.y(s.from));
        lineTo(gap, fr.x(s.to), fr.y(s.to));
        paths.push_back(std::move(gap));
    }
    PagePath ring;
    ring.closed = true;
    moveTo(ring, fr.x(0.0) + 2.5, fr.y(0.0));
    arcTo(ring, fr.x(0.0), fr.y(0.0), 2.5, 0, 2 * kPi);
    paths.push_back(std::move(ring));
    return paths;
}

// Marks what the figure's lines take of the page.
void takeFigure(PageSpace& space, const PlatFigure& f, const Frame& fr) {
    std::vector<bool> onArc(f.sides.size(), false);
    for (const FigureArc& arc : f.arcs) {
        if (!arc.shape.traced) continue;
        for (std::size_t i = arc.firstSide; i < arc.firstSide + arc.sideCount && i < onArc.size();
             ++i)
            onArc[i] = true;
        // A quarter of a point off the arc at the most.
        const auto points = pointsAlongArc(arc.shape, 0.25 / fr.pointsPerFoot);
        for (std::size_t k = 1; k < points.size(); ++k)
            takeSegment(space, fr.x(points[k - 1]), fr.y(points[k - 1]), fr.x(points[k]),
                        fr.y(points[k]), kLineRoom);
    }
    for (std::size_t i = 0; i < f.sides.size(); ++i)
        if (!onArc[i])
            takeSegment(space, fr.x(f.sides[i].from), fr.y(f.sides[i].from), fr.x(f.sides[i].to),
                        fr.y(f.sides[i].to), kLineRoom);
    takeRectangle(space, fr.x(0.0) - 3.5, fr.y(0.0) - 3.5, fr.x(0.0) + 3.5, fr.y(0.0) + 3.5);
}

// The first box of `boxes` that is free, taken; the first of all when none is.
std::size_t takeFirstFree(PageSpace& space, const std::vector<TextBox>& boxes) {
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (isFree(space, boxes[i])) {
            chosen = i;
            break;
        }
    takeBox(space, boxes[chosen]);
    return chosen;
}

// "POB" beside the point of beginning, and the gap's length along the gap or, where it is too
// short to carry it or its place is taken, under "POB": where nothing else is if there is room.
void placeFixedLabels(FirstPage& page, const PlatFigure& f, TextMeasure& measure,
                      PageSpace& space) {
    const Frame& fr = page.frame;
    const double x0 = fr.x(0.0), y0 = fr.y(0.0);
    const double pobHalf = measure.width("POB", kLabelSize) / 2 + 1;
    std::vector<TextBox> pob;
    for (const double dy : {10.0, -10.0})
        for (const double dx : {12.0, -12.0})
            pob.push_back({x0 + dx, y0 + dy, pobHalf, kLabelSize / 2, 0});
    const TextBox at = pob[takeFirstFree(space, pob)];
    page.fixedLabels.push_back(centredText("POB", at.centreX, at.centreY, kLabelSize));
    // Under it, or over it when it stands above the point.
    const double below = at.centreY + (at.centreY > y0 ? 11 : -11);
    for (const FigureLabel& l : f.labels) {
        if (!l.gap) continue;
        const std::string text = drawable(l.text);
        const double half = measure.width(text, kLabelSize) / 2 + 1;
        const double dx = fr.x(l.to) - fr.x(l.from), dy = fr.y(l.to) - fr.y(l.from);
        const double length = std::hypot(dx, dy);
        std::vector<TextBox> boxes;
        if (length >= 2 * half + 8) {
            double angle = std::atan2(dy, dx);
            if (angle > kPi / 2) angle -= kPi;
            if (angle <= -kPi / 2) angle += kPi;
            for (const double side : {1.0, -1.0}) {
                const double off = side * l.outside * (kLabelClearance + kLabelSize / 2);
                boxes.push_back({fr.x(l.at) + dy / length * off, fr.y(l.at) - dx / length * off,
                                 half, kLabelSize / 2, angle});
            }
        }
        boxes.push_back({at.centreX, below, half, kLabelSize / 2, 0});
        const TextBox& box = boxes[takeFirstFree(space, boxes)];
        PageText t = centredText(text, box.centreX, box.centreY, kLabelSize, box.angle);
        t.ink = Ink::Red;
        page.fixedLabels.push_back(std::move(t));
    }
}

// The room the labels may not take: the title, the north arrow, the scale bar, the notes (one
// more line kept for the note of numbers left off) and the tables' panel.
void takeFixedRoom(PageSpace& space, const PlatFigure& f, TextMeasure& measure, double panel) {
    const std::string title =
        fittedTitle(drawable(f.title), kTitleSize, kTitleRight - kMargin, measure);
    takeRectangle(space, kMargin, kMargin, kMargin + measure.width(title, kTitleSize, true),
                  kMargin + kTitleSize + 6);
    takeRectangle(space, kPageWidth - kMargin - 32, kMargin, kPageWidth - kMargin,
                  kMargin + kHeadRoom);
    takeRectangle(space, kPageWidth - kMargin - 2 * kPointsPerInch - 12,
                  kPageHeight - kMargin - 14 - 22, kPageWidth - kMargin + 12,
                  kPageHeight - kMargin);
    double notes = measure.width(leftOffNote(32767), kNoteSize);
    for (const std::string& note : f.notes)
        notes = std::max(notes, measure.width(note, kNoteSize));
    takeRectangle(space, kMargin,
                  kPageHeight - kMargin - kNotePitch * static_cast<double>(f.notes.size() + 1) - 4,
                  kMargin + notes, kPageHeight - kMargin);
    if (panel > 0)
        takeRectangle(space, kPageWidth - kMargin - panel - kPanelGap / 2, kPanelTop,
                      kPageWidth - kMargin, kPanelBottom);
}

std::vector<LabelTexts> labelTexts(const PlatFigure& f, TextMeasure& measure) {
    std::vector<LabelTexts> out(f.labels.size());
    for (std::size_t i = 0; i < f.labels.size(); ++i) {
        const FigureLabel& l = f.labels[i];
        LabelTexts& t = out[i];
        t.lines.push_back(drawable(l.text));
        if (!l.secondLine.empty()) t.lines.push_back(drawable(l.secondLine));
        for (const std::string& line : t.lines)
            t.length = std::max(t.length, measure.width(line, kLabelSize));
        t.number = std::to_string(l.line);
        t.numberLength = measure.width(t.number, kNumberSize);
    }
    return out;
}

// The spot of a label on the page: its side's middle and quarters, its outside and its angle.
LabelSpot spotOf(const PlatFigure& f, const FigureLabel& l, const LabelTexts& t, const Frame& fr) {
    LabelSpot spot;
    const double fx = fr.x(l.from), fy = fr.y(l.from), tx = fr.x(l.to), ty = fr.y(l.to);
    const double dx = tx - fx, dy = ty - fy;
    spot.length = std::hypot(dx, dy);
    const ArcShape* arc = l.arcIndex >= 0 && static_cast<std::size_t>(l.arcIndex) < f.arcs.size()
                              ? &f.arcs[static_cast<std::size_t>(l.arcIndex)].shape
                              : nullptr;
    const double fractions[] = {0.5, 0.25, 0.75};
    for (std::size_t k = 0; k < 3; ++k) {
        if (k == 0) {
            spot.atX[k] = fr.x(l.at);
            spot.atY[k] = fr.y(l.at);
        } else if (arc && arc->traced) {
            const FigurePoint p = pointOnArc(*arc, fractions[k]);
            spot.atX[k] = fr.x(p);
            spot.atY[k] = fr.y(p);
        } else {
            spot.atX[k] = fx + dx * fractions[k];
            spot.atY[k] = fy + dy * fractions[k];
        }
    }
    if (spot.length > 0) {
        // The left of from-to on the page is (dy, -dx), y running down.
        spot.normalX = dy / spot.length * l.outside;
        spot.normalY = -dx / spot.length * l.outside;
        double angle = std::atan2(dy, dx);
        if (angle > kPi / 2) angle -= kPi;
        if (angle <= -kPi / 2) angle += kPi;
        spot.angle = angle;
    }
    const auto lines = static_cast<double>(t.lines.size());
    // A little room round the text, so that no two labels touch.
    spot.textLength = t.length + 2;
    spot.textHeight = kLabelSize + (lines - 1) * kLabelLinePitch + 1;
    spot.numberLength = t.numberLength + 7;
    spot.numberHeight = kNumberSize + 4;
    return spot;
}

// The calls of the labels shown by number; only of those whose number is drawn when
// `drawnOnly`.
std::vector<CallTable> callTables(const PlatFigure& f, const FirstPage& page, TextMeasure& measure,
                                  bool drawnOnly = false) {
    CallTable lines{
        "Lines", {"No.", "Bearing", "Distance"}, {Align::Right, Align::Left, Align::Right}, {}, {},
        0};
    CallTable arcs{
        "Arcs",
        {"No.", "Radius", "Angle", "Length", "Chord bearing", "Chord"},
        {Align::Right, Align::Right, Align::Right, Align::Right, Align::Left, Align::Right},
        {},
        {},
        0};
    for (std::size_t s = 0; s < page.spots.size(); ++s) {
        const LabelShown shown = page.placed[s].shown;
        if (shown == LabelShown::Full || (drawnOnly && shown != LabelShown::Number)) continue;
        const FigureLabel& l = f.labels[page.spotLabel[s]];
        if (l.arcIndex >= 0 && static_cast<std::size_t>(l.arcIndex) < f.arcs.size()) {
            const FigureArc& arc = f.arcs[static_cast<std::size_t>(l.arcIndex)];
            const bool traced = arc.shape.traced;
            arcs.rows.push_back({std::to_string(l.line), traced ? arc.radius : "–",
                                 traced ? arc.centralAngle : "–", traced ? arc.length : "–",
                                 drawable(arc.chordBearing), drawable(arc.chordDistance)});
        } else {
            lines.rows.push_back(
                {std::to_string(l.line), drawable(l.bearing), drawable(l.distance)});
        }
    }
    std::vector<CallTable> tables;
    for (CallTable* t : {&lines, &arcs}) {
        if (t->rows.empty()) continue;
        measureTable(*t, measure);
        tables.push_back(std::move(*t));
    }
    return tables;
}

FirstPage tryFirstPage(const PlatFigure& f, const std::vector<LabelTexts>& texts, double panel,
                       TextMeasure& measure) {
    FirstPage page;
    page.panel = panel;
    page.frame = frameFor(f, panel);
    PageSpace space = emptySpace(kPageWidth, kPageHeight, kPaperEdge);
    takeFixedRoom(space, f, measure, panel);
    takeFigure(space, f, page.frame);
    placeFixedLabels(page, f, measure, space);
    for (std::size_t i = 0; i < f.labels.size(); ++i) {
        if (f.labels[i].gap) continue;
        page.spots.push_back(spotOf(f, f.labels[i], texts[i], page.frame));
        page.spotLabel.push_back(i);
    }
    page.placed = placeLabels(page.spots, space);
    for (const LabelPlacement& p : page.placed)
        if (p.shown == LabelShown::NumberLeftOff) ++page.leftOff;
    page.tables = callTables(f, page, measure);
    return page;
}

// The tables' share of the first page: all of them, or as many columns as `maxWidth` holds with
// the last row kept for a line that says the rest are elsewhere.
TableFlow firstPageFlow(const std::vector<CallTable>& tables, double maxWidth, bool& runsOn,
                        bool keepLastRow = false) {
    const double height = kPanelBottom - kPanelTop;
    TableFlow flow = flowTables(tables, {}, 0, kPanelTop, maxWidth, height);
    runsOn = !flowDone(tables, flow.end);
    if (runsOn || keepLastRow)
        flow = flowTables(tables, {}, 0, kPanelTop, maxWidth, height - kTableRowPitch);
    return flow;
}

void addLabels(Page& page, const FirstPage& first, const std::vector<LabelTexts>& texts) {
    for (std::size_t s = 0; s < first.spots.size(); ++s) {
        const LabelPlacement& p = first.placed[s];
        const LabelTexts& t = texts[first.spotLabel[s]];
        if (p.shown == LabelShown::Full) {
            const double lines = static_cast<double>(t.lines.size());
            for (std::size_t k = 0; k < t.lines.size(); ++k) {
                // Line k of the label, from the top, in the label's own down direction.
                const double down = (static_cast<double>(k) - (lines - 1) / 2) * kLabelLinePitch;
                page.texts.push_back(centredText(
                    t.lines[k], p.box.centreX - std::sin(p.box.angle) * down,
                    p.box.centreY + std::cos(p.box.angle) * down, kLabelSize, p.box.angle));
            }
        } else if (p.shown == LabelShown::Number) {
            page.texts.push_back(centredText(t.number, p.box.centreX, p.box.centreY, kNumberSize));
            // The number stands in a rounded frame, so that it is not read as a distance.
            const double r = p.box.halfHeight - 1;
            const double left = p.box.centreX - p.box.halfLength + 1 + r;
            const double right = p.box.centreX + p.box.halfLength - 1 - r;
            PagePath frame;
            frame.width = 0.6;
            frame.closed = true;
            moveTo(frame, left, p.box.centreY - r);
            lineTo(frame, right, p.box.centreY - r);
            arcTo(frame, right, p.box.centreY, r, -kPi / 2, kPi);
            lineTo(frame, left, p.box.centreY + r);
            arcTo(frame, left, p.box.centreY, r, kPi / 2, kPi);
            page.paths.push_back(std::move(frame));
        }
    }
}

void addNorthArrow(Page& page) {
    const double x = kPageWidth - kMargin - 16;
    const double top = kMargin + 12;
    PagePath shaft;
    shaft.width = 1.2;
    moveTo(shaft, x, top + 44);
    lineTo(shaft, x, top + 10);
    page.paths.push_back(std::move(shaft));
    PagePath head;
    head.filled = true;
    head.closed = true;
    moveTo(head, x, top);
    lineTo(head, x - 6, top + 16);
    lineTo(head, x + 6, top + 16);
    page.paths.push_back(std::move(head));
    page.texts.push_back(centredText("N", x, top - 6, 11));
    page.texts.back().bold = true;
}

void addScaleBar(Page& page, double feetPerInch) {
    const double right = kPageWidth - kMargin;
    const double left = right - 2 * kPointsPerInch;
    const double y = kPageHeight - kMargin - 14;
    PagePath half;
    half.filled = true;
    half.closed = true;
    moveTo(half, left, y - 3);
    lineTo(half, left + kPointsPerInch, y - 3);
    lineTo(half, left + kPointsPerInch, y);
    lineTo(half, left, y);
    page.paths.push_back(std::move(half));
    PagePath whole;
    whole.closed = true;
    moveTo(whole, left, y - 3);
    lineTo(whole, right, y - 3);
    lineTo(whole, right, y);
    lineTo(whole, left, y);
    page.paths.push_back(std::move(whole));
    // A round scale has one significant figure; below a foot to the inch, as many decimals as
    // reach it.
    const int decimals =
        feetPerInch < 1 ? static_cast<int>(std::ceil(-std::log10(feetPerInch) - 1e-9)) : 0;
    const std::string unit = withThousandsSeparators(formatFixed(feetPerInch, 1, decimals));
    const std::string twice = withThousandsSeparators(formatFixed(2 * feetPerInch, 1, decimals));
    page.texts.push_back(centredText("0", left, y + 8, kLabelSize));
    page.texts.push_back(centredText(unit, left + kPointsPerInch, y + 8, kLabelSize));
    page.texts.push_back(centredText(twice + " ft", right - 8, y + 8, kLabelSize));
    page.texts.push_back(
        centredText("1 inch = " + unit + " feet", left + kPointsPerInch, y - 11, kLabelSize));
}

void addFlow(Page& page, TableFlow& flow, double dx) {
    shiftFlow(flow, dx);
    page.texts.insert(page.texts.end(), flow.texts.begin(), flow.texts.end());
    page.paths.insert(page.paths.end(), flow.rules.begin(), flow.rules.end());
}

}  // namespace

double pageScale(const PlatFigure& f) {
    return frameFor(f, 0).feetPerInch;
}

PageSet layOutPages(const PlatFigure& f, bool morePages) {
    TextMeasure measure;
    PageSet set;
    set.title = drawable(f.title);
    const std::vector<LabelTexts> texts = labelTexts(f, measure);

    // A panel for the tables takes room from the figure, which may then be drawn at a smaller
    // scale with more of its labels turned into numbers: the panel grows until it holds what
    // the figure at its scale needs. It only grows, and never past half the page.
    double panel = 0;
    FirstPage first = tryFirstPage(f, texts, panel, measure);
    for (int round = 0; round < 8 && !first.tables.empty(); ++round) {
        bool runsOn = false;
        const double needed = firstPageFlow(first.tables, kPanelMaxWidth, runsOn).width;
        if (needed <= panel) break;
        panel = needed;
        first = tryFirstPage(f, texts, panel, measure);
    }

    Page page;
    page.paths = figurePaths(f, first.frame);
    addLabels(page, first, texts);
    page.texts.insert(page.texts.end(), first.fixedLabels.begin(), first.fixedLabels.end());
    addNorthArrow(page);
    addScaleBar(page, first.frame.feetPerInch);
    page.texts.push_back(textAt(fittedTitle(set.title, kTitleSize, kTitleRight - kMargin, measure),
                                kMargin, kMargin + 14, kTitleSize, Align::Left, true));
    std::vector<std::string> notes;
    for (const std::string& note : f.notes)
        notes.push_back(drawable(note));
    if (first.leftOff > 0) notes.push_back(leftOffNote(first.leftOff));
    double y = kPageHeight - kMargin - kNotePitch * static_cast<double>(notes.size()) + 9;
    for (const std::string& note : notes) {
        page.texts.push_back(textAt(note, kMargin, y, kNoteSize));
        y += kNotePitch;
    }

    std::vector<TableFlow> more;
    if (!first.tables.empty()) {
        bool runsOn = false;
        const double width = std::max(panel, 1.0);
        TableFlow flow = firstPageFlow(first.tables, width, runsOn);
        const std::size_t numbered = rowsLeft(first.tables, {});
        if (runsOn && !morePages) {
            // One page cannot list them all: it lists those whose number it shows.
            first.tables = callTables(f, first, measure, true);
            flow = firstPageFlow(first.tables, width, runsOn, true);
            runsOn = true;
        }
        const double panelLeft = kPageWidth - kMargin - flow.width;
        const double lastRow =
            kPanelTop + std::floor((kPanelBottom - kPanelTop) / kTableRowPitch) * kTableRowPitch -
            2;
        if (runsOn && morePages) {
            TableCursor at = flow.end;
            while (!flowDone(first.tables, at)) {
                TableFlow next =
                    flowTables(first.tables, at, kMargin, kMoreTop, kPageWidth - 2 * kMargin,
                               kPageHeight - kMargin - kMoreTop);
                if (next.end == at) break;  // no column fits a page: not with these sizes
                at = next.end;
                more.push_back(std::move(next));
            }
            set.unlistedCalls = rowsLeft(first.tables, at);
            if (!more.empty())
                page.texts.push_back(textAt("Continued on page 2", kPageWidth - kMargin, lastRow,
                                            kTableTextSize, Align::Right));
        }
        if (runsOn && !morePages)
            set.unlistedCalls =
                numbered - (rowsLeft(first.tables, {}) - rowsLeft(first.tables, flow.end));
        if (set.unlistedCalls > 0 && more.empty())
            page.texts.push_back(textAt(
                withSeparators(set.unlistedCalls) + (set.unlistedCalls == 1 ? " call" : " calls") +
                    " not listed here: a PDF lists every call",
                kPageWidth - kMargin, lastRow, kTableTextSize, Align::Right));
        addFlow(page, flow, panelLeft);
    }
    set.pages.push_back(std::move(page));

    for (std::size_t p = 0; p < more.size(); ++p) {
        Page next;
        const std::string pageOf =
            "Calls, page " + std::to_string(p + 2) + " of " + std::to_string(more.size() + 1);
        const double room = kPageWidth - 2 * kMargin - measure.width(pageOf, 9) - 12;
        next.texts.push_back(textAt(fittedTitle(set.title, 11, room, measure), kMargin,
                                    kMargin + 12, 11, Align::Left, true));
        next.texts.push_back(textAt(pageOf, kPageWidth - kMargin, kMargin + 12, 9, Align::Right));
        addFlow(next, more[p], 0);
        set.pages.push_back(std::move(next));
    }
    return set;
}

}  // namespace veldorin
