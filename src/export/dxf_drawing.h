// A plat's figure as an AutoCAD Release 12 ASCII drawing (AC1009) in feet (east x, north y, the
// point of beginning at 0,0): the boundary as one closed POLYLINE whose arcs are bulges, the gap
// as a LINE, and TEXT entities, on named layers.
#pragma once

#include <string>

#include "export/plat_figure.h"

namespace veldorin {

// The layers, each drawn in its own colour; the gap in a dashed line type.
inline constexpr const char* kDxfBoundaryLayer = "BOUNDARY";
inline constexpr const char* kDxfGapLayer = "CLOSING_GAP";
inline constexpr const char* kDxfLabelLayer = "LABELS";
inline constexpr const char* kDxfNorthLayer = "NORTH_ARROW";
inline constexpr const char* kDxfScaleLayer = "SCALE_BAR";

std::string dxfOf(const PlatFigure& figure);

}  // namespace veldorin
