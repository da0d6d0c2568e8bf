// Where the plats of a map lie: in local feet from a point of their own, on the earth (WGS 84
// longitude and latitude from a point of beginning's latitude and longitude), or on the grid of a
// projected coordinate system (state plane, UTM) from a point of beginning's grid coordinates.
#pragma once

#include <optional>
#include <string>

#include "export/plat_figure.h"
#include "gis/map_placement.h"

namespace veldorin {

enum class MapSurface { Local, Earth, Grid };

// A projected coordinate system of the EPSG register.
struct GridSystem {
    int epsg = 0;
    std::string name;          // "NAD83 / New York Long Island (ftUS)"
    double metresPerUnit = 1;  // of its eastings and northings
    // The foot its eastings and northings are in; none for a system in metres.
    std::optional<SurveyFoot> foot;
};

// EPSG:epsg from PROJ's database. Throws std::runtime_error, saying why, for a code that is not
// there or names no projected system.
GridSystem gridSystem(int epsg);

// The grid coordinates of a WGS 84 latitude and longitude. Throws std::runtime_error for a point
// the system cannot place.
struct GridPoint {
    double easting = 0;
    double northing = 0;
};
GridPoint gridPointOf(const GridSystem& grid, double latitude, double longitude);

// Where one plat's point of beginning lies, and how its feet are laid from there.
struct PlatPlacement {
    MapSurface surface = MapSurface::Local;
    // Local: feet; Grid: the grid's units. Unused on the earth.
    double easting = 0;
    double northing = 0;
    // The latitude and longitude on the earth; on every surface the rotation (the plat's north
    // this many degrees clockwise of the surface's north) and the foot of the plat.
    MapPlacement map;
};

// A placement made ready for the points of one plat.
struct PreparedPlatPlacement {
    MapSurface surface = MapSurface::Local;
    double easting = 0;
    double northing = 0;
    double unitsPerFoot = 1;  // of the surface's coordinates, per foot of the plat
    double turnCos = 1;
    double turnSin = 0;
    PreparedPlacement earth;
};

// grid is the system of a Grid placement, and unused otherwise.
PreparedPlatPlacement preparePlatPlacement(const PlatPlacement& placement, const GridSystem* grid);

// A point of the surface: easting and northing, or longitude and latitude in degrees.
struct MapPoint {
    double x = 0;
    double y = 0;
};

// Throws std::runtime_error for a point off the map (see placeOnMap).
MapPoint placed(const PreparedPlatPlacement& placement, FigurePoint point);

}  // namespace veldorin
