// A plat's figure on the map, as RFC 7946 GeoJSON: the feet from the point of beginning turned
// into longitude and latitude (WGS 84) through an azimuthal equidistant projection centred on
// that point.
#pragma once

#include <string>

#include "export/plat_figure.h"

namespace veldorin {

enum class SurveyFoot { International, UsSurvey };

struct MapPlacement {
    double latitude = 0;   // of the point of beginning, degrees
    double longitude = 0;  // degrees
    // The basis of bearings: the plat's north lies this many degrees clockwise of true north.
    double rotateDegrees = 0;
    SurveyFoot foot = SurveyFoot::International;
};

// One point of the figure (feet east and north of the point of beginning) as longitude and
// latitude in degrees.
struct LonLat {
    double lon = 0;
    double lat = 0;
};

// The features: the parcel as a Polygon (when it has an area), every side as a LineString (its
// line number, course text, kind, bearing and length in feet), and the point of beginning as a
// Point. Throws std::runtime_error when the projection cannot be set up.
std::string geojsonOf(const PlatFigure& figure, const MapPlacement& placement);

}  // namespace veldorin
