#include "gis/map_placement.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/units.h"

namespace veldorin {

namespace {

// The map takes the exact ratio, as every geodesic reckoning does; the course geometry keeps its
// own rounded one.
constexpr double kMapDegreesPerRadian = 180 / kPi;
// WGS 84: the semi-major axis in metres and the inverse flattening.
constexpr double kEquatorialRadius = 6378137;
constexpr double kInverseFlattening = 298.257223563;
// The international foot is 0.3048 metre exactly, the US survey foot 1200/3937 metre.
constexpr double kInternationalFoot = 0.3048;
constexpr double kUsSurveyFoot = 1200.0 / 3937;

}  // namespace

PreparedPlacement preparePlacement(const MapPlacement& m) {
    PreparedPlacement p;
    p.placement = m;
    geod_init(&p.earth, kEquatorialRadius, 1 / kInverseFlattening);
    p.metresPerFoot = m.foot == SurveyFoot::UsSurvey ? kUsSurveyFoot : kInternationalFoot;
    const double turn = m.rotateDegrees / kMapDegreesPerRadian;
    p.turnCos = std::cos(turn);
    p.turnSin = std::sin(turn);
    double s12 = 0;
    geod_inverse(&p.earth, 90, 0, -90, 0, &s12, nullptr, nullptr);
    p.farthestMetres = s12;
    return p;
}

LonLat placeOnMap(const PreparedPlacement& p, FigurePoint point) {
    const MapPlacement& m = p.placement;
    // The plat's north turned clockwise onto true north.
    const double east = point.east * p.turnCos + point.north * p.turnSin;
    const double north = -point.east * p.turnSin + point.north * p.turnCos;
    if (east == 0 && north == 0) return LonLat{m.longitude, m.latitude};
    const double metres = std::hypot(east, north) * p.metresPerFoot;
    if (!(metres <= p.farthestMetres))
        throw std::runtime_error(
            "a corner lies off the map: farther from the point of beginning "
            "than the poles are from each other");
    LonLat out;
    geod_direct(&p.earth, m.latitude, m.longitude, std::atan2(east, north) * kMapDegreesPerRadian,
                metres, &out.lat, &out.lon, nullptr);
    return out;
}

}  // namespace veldorin
