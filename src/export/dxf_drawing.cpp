#include "export/dxf_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/number_text.h"
#include "core/units.h"

namespace veldorin {

namespace {

struct Dxf {
    std::string out;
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
    }
    void layer(const char* name, int colour, const char* lineType) {
        code(0, "LAYER");
        code(2, name);
        code(70, 0);
        code(62, colour);
        code(6, lineType);
    }
};

// The text as an R12 drawing writes it: the degree sign as %%d, other non-ASCII dropped.
std::string dxfText(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xB0) {
            out += "%%d";
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        }
    }
    return out;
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
    d.code(70, 6);
    d.layer(kDxfBoundaryLayer, 7, "CONTINUOUS");
    d.layer(kDxfArcLayer, 5, "CONTINUOUS");
    d.layer(kDxfGapLayer, 1, "DASHED");
    d.layer(kDxfLabelLayer, 7, "CONTINUOUS");
    d.layer(kDxfNorthLayer, 7, "CONTINUOUS");
    d.layer(kDxfScaleLayer, 7, "CONTINUOUS");
    d.code(0, "ENDTAB");
    d.code(0, "ENDSEC");

    d.code(0, "SECTION");
    d.code(2, "ENTITIES");
    for (const FigureSide& s : f.sides) {
        const char* layer = s.kind == SideKind::ClosingGap   ? kDxfGapLayer
                            : s.kind == SideKind::ArcTracing ? kDxfArcLayer
                                                             : kDxfBoundaryLayer;
        d.line(layer, s.from.east, s.from.north, s.to.east, s.to.north);
    }
    for (const FigureLabel& l : f.labels) {
        const double dx = l.to.east - l.from.east;
        const double dy = l.to.north - l.from.north;
        const double length = std::hypot(dx, dy);
        if (length == 0) continue;
        double degrees = std::atan2(dy, dx) * 180 / kPi;
        if (degrees > 90) degrees -= 180;
        if (degrees <= -90) degrees += 180;
        // The left of from-to is (-dy, dx).
        const double off = 0.9 * height;
        const double x = l.at.east - dy / length * l.outside * off;
        const double y = l.at.north + dx / length * l.outside * off;
        d.text(kDxfLabelLayer, x, y, height, dxfText(l.text), degrees);
    }

    // North arrow beyond the north-east corner: a shaft, two barbs and the letter.
    const double ax = f.maxEast + 6 * height;
    const double top = f.maxNorth;
    d.line(kDxfNorthLayer, ax, top - 6 * height, ax, top);
    d.line(kDxfNorthLayer, ax, top, ax - height, top - 1.5 * height);
    d.line(kDxfNorthLayer, ax, top, ax + height, top - 1.5 * height);
    d.text(kDxfNorthLayer, ax, top + 1.2 * height, 1.5 * height, "N");

    // Scale bar below the south-east corner, a round number of feet long.
    const double bar = roundLength(span / 4);
    const double bx = f.maxEast - bar;
    const double by = f.minNorth - 4 * height;
    d.line(kDxfScaleLayer, bx, by, bx + bar, by);
    d.line(kDxfScaleLayer, bx, by - height / 2, bx, by + height / 2);
    d.line(kDxfScaleLayer, bx + bar, by - height / 2, bx + bar, by + height / 2);
    d.text(kDxfScaleLayer, bx, by - 1.5 * height, height, "0");
    d.text(kDxfScaleLayer, bx + bar, by - 1.5 * height, height,
           withThousandsSeparators(formatFixed(bar, 1, bar < 1 ? 2 : 0)) + " ft");
    d.code(0, "ENDSEC");
    d.code(0, "EOF");
    return d.out;
}

}  // namespace veldorin
