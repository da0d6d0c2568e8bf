// Where a plat lies on the earth: its point of beginning at a latitude and longitude (WGS 84),
// and every point of the figure carried from there along the ellipsoid's geodesic in its
// direction and for its length, as an azimuthal equidistant projection centred on the point of
// beginning places it. Everything the placement needs is spelt out here (the ellipsoid and the
// foot), so no coordinate reference system has to be looked up for it.
#pragma once

#include <geodesic.h>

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

// A point of the figure on the map, in degrees.
struct LonLat {
    double lon = 0;
    double lat = 0;
};

// A placement made ready for the points of one figure.
struct PreparedPlacement {
    MapPlacement placement;
    geod_geodesic earth{};
    double metresPerFoot = 0;
    double turnCos = 1;  // the plat's north turned onto true north
    double turnSin = 0;
    double farthestMetres = 0;  // past this the point wraps round the earth
};

PreparedPlacement preparePlacement(const MapPlacement& placement);

// Throws std::runtime_error for a point farther from the point of beginning than the poles are
// from each other: past the far side of the earth the map no longer tells points apart.
LonLat placeOnMap(const PreparedPlacement& prepared, FigurePoint point);

}  // namespace veldorin
