#include "export/dxf_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/number_text.h"
#include "core/units.h"

namespace veldorin {

namespace {

// The room a text may take, upright: a character of the Release 12 fonts is at most about as
// wide as it is tall.
struct Reach {
    double minX, minY, maxX, maxY;
};

Reach reachOf(double x, double y, double height, const std::string& value, double degrees) {
    const double halfLength = static_cast<double>(value.size()) * height / 2;
    const double radians = degrees * kPi / 180;
    const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    const double rx = c * halfLength + s * height / 2, ry = s * halfLength + c * height / 2;
    return {x - rx, y - ry, x + rx, y + ry};
}

bool overlaps(double lowA, double highA, double lowB, double highB) {
    return lowA <= highB && lowB <= highA;
}

struct Dxf {
    std::string out;
    std::vector<Reach> labels;  // the room the labels take, to keep the arrow and the bar off it
    void code(int group, const std::string& value) {
        char head[8];
        std::snprintf(head, sizeof head, "%3d", group);
        out += head;
        out += "\r\n";
        out += value;
        out += "\r\n";
    }
    void code(int group, double value) {
        char text[40];
        std::snprintf(text, sizeof text, "%.6f", value);
        code(group, std::string(text));
    }
    void code(int group, int value) { code(group, std::to_string(value)); }

    void line(const char* layer, double x1, double y1, double x2, double y2) {
        code(0, "LINE");
        code(8, layer);
        code(10, x1);
        code(20, y1);
        code(30, 0.0);
        code(11, x2);
        code(21, y2);
        code(31, 0.0);
    }
    // Centred on x, y both ways, turned by degrees counter-clockwise.
    void text(const char* layer, double x, double y, double height, const std::string& value,
              double degrees = 0) {
        code(0, "TEXT");
        code(8, layer);
        code(10, x);
        code(20, y);
        code(30, 0.0);
        code(40, height);
        code(1, value);
        code(50, degrees);
        code(72, 1);
        code(11, x);
        code(21, y);
        code(31, 0.0);
        code(73, 2);
        if (std::string_view(layer) == kDxfLabelLayer)
            labels.push_back(reachOf(x, y, height, value, degrees));
    }
    void vertex(const char* layer, double x, double y, double bulge) {
        code(0, "VERTEX");
        code(8, layer);
        code(10, x);
        code(20, y);
        code(30, 0.0);
        if (bulge != 0) code(42, bulge);
    }
    void layer(const char* name, int colour, const char* lineType) {
        code(0, "LAYER");
        code(2, name);
        code(70, 0);
        code(62, colour);
        code(6, lineType);
    }
};

// The text as an R12 drawing writes it: the degree sign as %%d, the central angle's delta as a
// word (the R12 fonts have no Greek), other non-ASCII dropped.
std::string dxfText(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const unsigned char next =
            i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        if (c == 0xC2 && next == 0xB0) {
            out += "%%d";
            ++i;
        } else if (c == 0xCE && next == 0x94) {
            out += "Delta";
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The boundary as one closed polyline on its layer: a vertex at the start of every side, a
// traced arc one vertex whose bulge (the tangent of a quarter of its central angle, negative
// for a turn to the right) makes the segment from it to the next vertex that arc. When the
// figure does not close, the end of its last side is a vertex too, and the polyline's closing
// segment is the gap; when it closes, that segment is the last side.
void boundary(Dxf& d, const PlatFigure& f) {
    std::vector<int> arcAt(f.sides.size(), -1);
    for (std::size_t a = 0; a < f.arcs.size(); ++a)
        if (f.arcs[a].shape.traced && f.arcs[a].firstSide < f.sides.size())
            arcAt[f.arcs[a].firstSide] = static_cast<int>(a);
    struct Vertex {
        FigurePoint at;
        double bulge = 0;
    };
    std::vector<Vertex> vertices;
    bool gap = false;
    FigurePoint end;
    for (std::size_t i = 0; i < f.sides.size(); ++i) {
        const FigureSide& s = f.sides[i];
        if (s.kind == SideKind::ClosingGap) {
            gap = true;
            continue;
        }
        if (arcAt[i] >= 0) {
            const FigureArc& arc = f.arcs[static_cast<std::size_t>(arcAt[i])];
            const double bulge = std::tan(arc.shape.centralAngle / 4);
            vertices.push_back({arc.shape.from, arc.shape.clockwise ? -bulge : bulge});
            end = arc.shape.to;
            i += arc.sideCount - 1;
            continue;
        }
        vertices.push_back({s.from, 0});
        end = s.to;
    }
    if (vertices.empty()) return;
    if (gap) vertices.push_back({end, 0});
    d.code(0, "POLYLINE");
    d.code(8, kDxfBoundaryLayer);
    d.code(66, 1);
    d.code(10, 0.0);
    d.code(20, 0.0);
    d.code(30, 0.0);
    d.code(70, 1);  // closed
    for (const Vertex& v : vertices)
        d.vertex(kDxfBoundaryLayer, v.at.east, v.at.north, v.bulge);
    d.code(0, "SEQEND");
    d.code(8, kDxfBoundaryLayer);
}

// A round length near the wanted one: 1, 2 or 5 times a power of ten.
double roundLength(double wanted) {
    if (!(wanted > 0)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (double step : {1.0, 2.0, 5.0})
        if (step * power >= wanted) return step * power;
    return 10 * power;
}

}  // namespace

std::string dxfOf(const PlatFigure& f) {
    const double span = std::max({f.maxEast - f.minEast, f.maxNorth - f.minNorth, 1.0});
    const double height = span / 70;  // of the labels

    Dxf d;
    d.code(0, "SECTION");
    d.code(2, "HEADER");
    d.code(9, "$ACADVER");
    d.code(1, "AC1009");
    d.code(9, "$EXTMIN");
    d.code(10, f.minEast);
    d.code(20, f.minNorth);
    d.code(9, "$EXTMAX");
    d.code(10, f.maxEast);
    d.code(20, f.maxNorth);
    d.code(0, "ENDSEC");

    d.code(0, "SECTION");
    d.code(2, "TABLES");
    d.code(0, "TABLE");
    d.code(2, "LTYPE");
    d.code(70, 2);
    d.code(0, "LTYPE");
    d.code(2, "CONTINUOUS");
    d.code(70, 0);
    d.code(3, "Solid line");
    d.code(72, 65);
    d.code(73, 0);
    d.code(40, 0.0);
    d.code(0, "LTYPE");
    d.code(2, "DASHED");
    d.code(70, 0);
    d.code(3, "__ __ __ __");
    d.code(72, 65);
    d.code(73, 2);
    d.code(40, 0.75 * height * 4);
    d.code(49, 0.5 * height * 4);
    d.code(49, -0.25 * height * 4);
    d.code(0, "ENDTAB");
    d.code(0, "TABLE");
    d.code(2, "LAYER");
    d.code(70, 5);
    d.layer(kDxfBoundaryLayer, 7, "CONTINUOUS");
    d.layer(kDxfGapLayer, 1, "DASHED");
    d.layer(kDxfLabelLayer, 7, "CONTINUOUS");
    d.layer(kDxfNorthLayer, 7, "CONTINUOUS");
    d.layer(kDxfScaleLayer, 7, "CONTINUOUS");
    d.code(0, "ENDTAB");
    d.code(0, "ENDSEC");

    d.code(0, "SECTION");
    d.code(2, "ENTITIES");
    boundary(d, f);
    for (const FigureSide& s : f.sides)
        if (s.kind == SideKind::ClosingGap)
            d.line(kDxfGapLayer, s.from.east, s.from.north, s.to.east, s.to.north);
    for (const FigureLabel& l : f.labels) {
        const double dx = l.to.east - l.from.east;
        const double dy = l.to.north - l.from.north;
        const double length = std::hypot(dx, dy);
        if (length == 0) continue;
        const double radians = std::atan2(dy, dx);
        double degrees = radians * 180 / kPi;
        if (degrees > 90) degrees -= 180;
        if (degrees <= -90) degrees += 180;
        // The left of from-to is (-dy, dx); the outside is there when l.outside is +1.
        const double leftX = -dy / length * l.outside, leftY = dx / length * l.outside;
        const double off = 0.9 * height;
        if (l.secondLine.empty()) {
            d.text(kDxfLabelLayer, l.at.east + leftX * off, l.at.north + leftY * off, height,
                   dxfText(l.text), degrees);
            continue;
        }
        // Two lines, the first above the second as the text reads: "above" is the text's up,
        // which is the outside or the inside of the figure depending on the side's direction.
        const double up = degrees * kPi / 180 + kPi / 2;
        const double upX = std::cos(up), upY = std::sin(up);
        const double pitch = 1.4 * height;
        const double middle = off + pitch / 2;
        const double cx = l.at.east + leftX * middle, cy = l.at.north + leftY * middle;
        d.text(kDxfLabelLayer, cx + upX * pitch / 2, cy + upY * pitch / 2, height, dxfText(l.text),
               degrees);
        d.text(kDxfLabelLayer, cx - upX * pitch / 2, cy - upY * pitch / 2, height,
               dxfText(l.secondLine), degrees);
    }

    // North arrow beyond the north-east corner: a shaft, two barbs and the letter, east of any
    // label beside it.
    const double top = f.maxNorth;
    double ax = f.maxEast + 6 * height;
    for (const Reach& r : d.labels)
        if (overlaps(r.minY, r.maxY, top - 7 * height, top + 2 * height))
            ax = std::max(ax, r.maxX + 2 * height);
    d.line(kDxfNorthLayer, ax, top - 6 * height, ax, top);
    d.line(kDxfNorthLayer, ax, top, ax - height, top - 1.5 * height);
    d.line(kDxfNorthLayer, ax, top, ax + height, top - 1.5 * height);
    d.text(kDxfNorthLayer, ax, top + 1.2 * height, 1.5 * height, "N");

    // Scale bar below the south-east corner, a round number of feet long.
    const double bar = roundLength(span / 4);
    const double bx = f.maxEast - bar;
    double by = f.minNorth - 4 * height;
    for (const Reach& r : d.labels)
        if (overlaps(r.minX, r.maxX, bx - height, bx + bar + 3 * height))
            by = std::min(by, r.minY - 2 * height);
    d.line(kDxfScaleLayer, bx, by, bx + bar, by);
    d.line(kDxfScaleLayer, bx, by - height / 2, bx, by + height / 2);
    d.line(kDxfScaleLayer, bx + bar, by - height / 2, bx + bar, by + height / 2);
    d.text(kDxfScaleLayer, bx, by - 1.5 * height, height, "0");
    d.text(kDxfScaleLayer, bx + bar, by - 1.5 * height, height,
           withThousandsSeparators(formatFixed(
               bar, 1, bar < 1 ? static_cast<int>(std::ceil(-std::log10(bar) - 1e-9)) : 0)) +
               " ft");
    d.code(0, "ENDSEC");
    d.code(0, "EOF");
    return d.out;
}

}  // namespace veldorin
