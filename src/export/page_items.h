// What a page of a drawing holds, in points from its top-left corner with y downward: the paths
// and texts that cairo draws into a PDF or PNG and that are written out as SVG, so that every
// format shows the same page.
#pragma once

#include <string>
#include <vector>

namespace veldorin {

enum class Ink { Black, Red };

// A step of a path: a move or a line to (x, y), or an arc round (centreX, centreY) that starts at
// `startAngle` and turns through `sweep` (radians; positive turns clockwise on the page, the way
// the angle grows with y downward), ending at (x, y).
struct PathPiece {
    enum class Kind { Move, Line, Arc };
    Kind kind = Kind::Line;
    double x = 0, y = 0;
    double centreX = 0, centreY = 0, radius = 0, startAngle = 0, sweep = 0;
};

struct PagePath {
    std::vector<PathPiece> pieces;  // the first a move
    double width = 1;
    Ink ink = Ink::Black;
    bool dashed = false;
    bool closed = false;
    bool filled = false;  // filled, not stroked
    bool round = false;   // round caps and joins
};

enum class Align { Left, Centre, Right };

// One line of text: (x, y) is the point of its baseline it is aligned on; the text turns round it
// by `angle` (radians, clockwise on the page).
struct PageText {
    std::string text;  // UTF-8
    double x = 0, y = 0;
    double angle = 0;
    double size = 8;
    bool bold = false;
    Ink ink = Ink::Black;
    Align align = Align::Left;
};

struct Page {
    std::vector<PagePath> paths;  // drawn first, in order
    std::vector<PageText> texts;  // then these
};

// The pages of a drawing; a single-page format takes only the first.
struct PageSet {
    std::string title;
    std::vector<Page> pages;
    // Calls numbered on the first page that its table has no room for; the pages after it list
    // them when there are such pages.
    std::size_t unlistedCalls = 0;
};

// Builders of the paths the pages are made of.
void moveTo(PagePath& path, double x, double y);
void lineTo(PagePath& path, double x, double y);
void arcTo(PagePath& path, double centreX, double centreY, double radius, double startAngle,
           double sweep);

}  // namespace veldorin
