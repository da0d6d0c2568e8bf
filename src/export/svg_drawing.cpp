// The first page of a drawing written out as SVG: the paths as <path> elements and every text as
// a <text> element in the drawings' font, so that the file stays small however many labels it
// holds, and its words can be found, copied and edited.
#include <charconv>
#include <cmath>

#include "core/units.h"
#include "export/page_drawing.h"
#include "export/text_metrics.h"

namespace veldorin {

namespace {

// A number with at most three decimals, trailing zeros dropped: a thousandth of a point is finer
// than any printer or screen.
void number(std::string& out, double value) {
    if (!std::isfinite(value)) value = 0;
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    if (error != std::errc()) {
        out += '0';
        return;
    }
    char* last = end;
    while (last > text && last[-1] == '0')
        --last;
    if (last > text && last[-1] == '.') --last;
    if (last - text == 2 && text[0] == '-' && text[1] == '0') {
        out += '0';
        return;
    }
    out.append(text, last);
}

void escaped(std::string& out, const std::string& text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

const char* colourOf(Ink ink) {
    return ink == Ink::Red ? "#bf0000" : "#000";
}

void point(std::string& out, char command, double x, double y) {
    out += command;
    number(out, x);
    out += ' ';
    number(out, y);
}

// An SVG arc takes its end point and draws the shorter or the longer way round: each piece here
// turns through half a circle at the most, so that a whole circle can be drawn too.
void arc(std::string& out, const PathPiece& p) {
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(p.sweep) / kPi - 1e-9)));
    for (int k = 1; k <= pieces; ++k) {
        const double end = p.startAngle + p.sweep * k / pieces;
        out += 'A';
        number(out, p.radius);
        out += ' ';
        number(out, p.radius);
        out += p.sweep >= 0 ? " 0 0 1 " : " 0 0 0 ";
        const bool last = k == pieces;
        number(out, last ? p.x : p.centreX + p.radius * std::cos(end));
        out += ' ';
        number(out, last ? p.y : p.centreY + p.radius * std::sin(end));
    }
}

void path(std::string& out, const PagePath& path) {
    out += "<path d=\"";
    for (const PathPiece& p : path.pieces) {
        switch (p.kind) {
            case PathPiece::Kind::Move:
                point(out, 'M', p.x, p.y);
                break;
            case PathPiece::Kind::Line:
                point(out, 'L', p.x, p.y);
                break;
            case PathPiece::Kind::Arc:
                arc(out, p);
                break;
        }
    }
    if (path.closed) out += 'Z';
    out += '"';
    if (path.filled) {
        out += " fill=\"";
        out += colourOf(path.ink);
        out += "\"/>\n";
        return;
    }
    out += " fill=\"none\" stroke=\"";
    out += colourOf(path.ink);
    out += "\" stroke-width=\"";
    number(out, path.width);
    out += '"';
    if (path.round) out += " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    if (path.dashed) out += " stroke-dasharray=\"5 3\"";
    out += "/>\n";
}

void text(std::string& out, const PageText& t) {
    out += "<text x=\"";
    number(out, t.x);
    out += "\" y=\"";
    number(out, t.y);
    out += "\" font-size=\"";
    number(out, t.size);
    out += '"';
    if (t.bold) out += " font-weight=\"bold\"";
    if (t.align == Align::Centre) out += " text-anchor=\"middle\"";
    if (t.align == Align::Right) out += " text-anchor=\"end\"";
    if (t.ink != Ink::Black) {
        out += " fill=\"";
        out += colourOf(t.ink);
        out += '"';
    }
    if (t.angle != 0) {
        out += " transform=\"rotate(";
        number(out, t.angle * 180 / kPi);
        out += ' ';
        number(out, t.x);
        out += ' ';
        number(out, t.y);
        out += ")\"";
    }
    out += '>';
    escaped(out, t.text);
    out += "</text>\n";
}

}  // namespace

Drawing svgOf(const PlatFigure& f) {
    const PageSet set = layOutPages(f, false);
    Drawing d;
    d.unlistedCalls = set.unlistedCalls;
    std::string& out = d.bytes;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    number(out, kPageWidth);
    out += "pt\" height=\"";
    number(out, kPageHeight);
    out += "pt\" viewBox=\"0 0 ";
    number(out, kPageWidth);
    out += ' ';
    number(out, kPageHeight);
    out += "\">\n<title>";
    escaped(out, set.title);
    out += "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    const Page& page = set.pages.front();
    for (const PagePath& p : page.paths)
        path(out, p);
    // xml:space keeps the blanks inside a text, which SVG would otherwise run together.
    out += "<g font-family=\"";
    out += kDrawingFont;
    out += ", sans-serif\" xml:space=\"preserve\">\n";
    for (const PageText& t : page.texts)
        text(out, t);
    out += "</g>\n</svg>\n";
    return d;
}

}  // namespace veldorin
