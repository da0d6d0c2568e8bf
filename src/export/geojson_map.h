// A plat's figure on the map, as RFC 7946 GeoJSON: the feet from the point of beginning turned
// into longitude and latitude (WGS 84) as the placement puts them.
#pragma once

#include <string>

#include "export/map_placement.h"
#include "export/plat_figure.h"

namespace veldorin {

// The features: the parcel as a Polygon (when it has an area), every side as a LineString (its
// line number, course text, kind, bearing and length in feet), and the point of beginning as a
// Point. Throws std::runtime_error when a corner lies off the map.
std::string geojsonOf(const PlatFigure& figure, const MapPlacement& placement);

}  // namespace veldorin
