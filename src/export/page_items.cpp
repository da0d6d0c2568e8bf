#include "export/page_items.h"

#include <cmath>

namespace veldorin {

void moveTo(PagePath& path, double x, double y) {
    path.pieces.push_back({PathPiece::Kind::Move, x, y});
}

void lineTo(PagePath& path, double x, double y) {
    path.pieces.push_back({PathPiece::Kind::Line, x, y});
}

void arcTo(PagePath& path, double centreX, double centreY, double radius, double startAngle,
           double sweep) {
    const double end = startAngle + sweep;
    path.pieces.push_back({PathPiece::Kind::Arc, centreX + radius * std::cos(end),
                           centreY + radius * std::sin(end), centreX, centreY, radius, startAngle,
                           sweep});
}

}  // namespace veldorin
