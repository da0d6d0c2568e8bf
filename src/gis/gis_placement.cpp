/*
 * Lays plats on one of three surfaces: local feet, a projected grid or the earth. gridSystem turns
 * an EPSG code into the metres per unit that preparePlatPlacement needs for its scale, and
 * gridPointOf turns a latitude and longitude into coordinates of that grid. preparePlatPlacement
 * works out scale, sine and cosine once per plat, and placed applies them to each point; earth
 * placements go through preparePlacement and placeOnMap instead.
 */
#include "gis/gis_placement.h"

#include <ogr_spatialref.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "core/units.h"
#include "gis/gdal_call.h"

namespace veldorin {

namespace {

// The international foot is 0.3048 metre exactly, the US survey foot 1200/3937 metre.
constexpr double kInternationalFoot = 0.3048;
constexpr double kUsSurveyFoot = 1200.0 / 3937;

double metresPerFoot(SurveyFoot foot) {
    return foot == SurveyFoot::UsSurvey ? kUsSurveyFoot : kInternationalFoot;
}

std::string codeOf(int epsg) {
    return "EPSG:" + std::to_string(epsg);
}

OGRSpatialReference systemOf(int epsg) {
    OGRSpatialReference srs;
    bool known = false;
    {
        GdalCall call;
        known = srs.importFromEPSG(epsg) == OGRERR_NONE;
    }
    if (!known) throw std::runtime_error(codeOf(epsg) + " is not a coordinate system PROJ knows");
    // Keeps x as easting or longitude and y as northing or latitude, whatever order the register
    // gives the axes in.
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return srs;
}

}  // namespace

GridSystem gridSystem(int epsg) {
    const OGRSpatialReference srs = systemOf(epsg);
    GridSystem grid;
    grid.epsg = epsg;
    grid.name = srs.GetName() ? srs.GetName() : codeOf(epsg);
    if (!srs.IsProjected())
        throw std::runtime_error(codeOf(epsg) + " (" + grid.name +
                                 ") is not a projected system of eastings and northings");
    // Plats are laid east and north: a system reckoned west or south would mirror them.
    OGRAxisOrientation first = OAO_Other, second = OAO_Other;
    srs.GetAxis("PROJCS", 0, &first);
    srs.GetAxis("PROJCS", 1, &second);
    // North before east is accepted too, since systemOf has already fixed the order in which
    // coordinates are handed over.
    const bool northFirst = first == OAO_North && second == OAO_East;
    if (!(first == OAO_East && second == OAO_North) && !northFirst)
        throw std::runtime_error(codeOf(epsg) + " (" + grid.name +
                                 ") is not reckoned east and north");
    grid.metresPerUnit = srs.GetLinearUnits();
    // The two feet differ by about 6e-7 metre, so 1e-12 absorbs rounding without confusing them; a
    // unit of 1 metre matches neither and leaves foot empty.
    if (std::fabs(grid.metresPerUnit - kInternationalFoot) < 1e-12)
        grid.foot = SurveyFoot::International;
    if (std::fabs(grid.metresPerUnit - kUsSurveyFoot) < 1e-12) grid.foot = SurveyFoot::UsSurvey;
    return grid;
}

GridPoint gridPointOf(const GridSystem& grid, double latitude, double longitude) {
    OGRSpatialReference wgs84;
    wgs84.SetWellKnownGeogCS("WGS84");
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const OGRSpatialReference target = systemOf(grid.epsg);
    double x = longitude, y = latitude;
    bool done = false;
    {
        GdalCall call;
        const std::unique_ptr<OGRCoordinateTransformation> transform(
            OGRCreateCoordinateTransformation(&wgs84, &target));
        done = transform && transform->Transform(1, &x, &y);
    }
    // Transform overwrites x and y in place, and a point it cannot project may come back infinite.
    if (!done || !std::isfinite(x) || !std::isfinite(y))
        throw std::runtime_error("latitude " + std::to_string(latitude) + ", longitude " +
                                 std::to_string(longitude) + " lies outside " + codeOf(grid.epsg));
    return {x, y};
}

// Only a Grid placement changes unitsPerFoot: an international foot on a grid in metres gives
// 0.3048 / 1 = 0.3048, while Local keeps 1.
PreparedPlatPlacement preparePlatPlacement(const PlatPlacement& p, const GridSystem* grid) {
    PreparedPlatPlacement out;
    out.surface = p.surface;
    out.easting = p.easting;
    out.northing = p.northing;
    if (p.surface == MapSurface::Earth) {
        out.earth = preparePlacement(p.map);
        return out;
    }
    // The plat's feet laid on the grid as they are: no scale factor of the projection.
    if (p.surface == MapSurface::Grid && grid)
        out.unitsPerFoot = metresPerFoot(p.map.foot) / grid->metresPerUnit;
    const double turn = p.map.rotateDegrees * kPi / 180;
    out.turnCos = std::cos(turn);
    out.turnSin = std::sin(turn);
    return out;
}

MapPoint placed(const PreparedPlatPlacement& p, FigurePoint point) {
    if (p.surface == MapSurface::Earth) {
        const LonLat at = placeOnMap(p.earth, point);
        return {at.lon, at.lat};
    }
    // The plat's north turned clockwise onto the surface's, as on the earth.
    const double east = point.east * p.turnCos + point.north * p.turnSin;
    // With a turn of 90 degrees the point east 0, north 1 becomes east 1, north 0.
    const double north = -point.east * p.turnSin + point.north * p.turnCos;
    return {p.easting + east * p.unitsPerFoot, p.northing + north * p.unitsPerFoot};
}

}  // namespace veldorin
