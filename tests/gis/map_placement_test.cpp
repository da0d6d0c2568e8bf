#include "gis/map_placement.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace veldorin {
namespace {

// The placement as PROJ's azimuthal equidistant projection makes it, its pipeline built from the
// same origin and foot (this one looks its ellipsoid and units up in PROJ's own tables).
LonLat placedByProj(const MapPlacement& m, FigurePoint p) {
    char definition[512];
    std::snprintf(definition, sizeof definition,
                  "+proj=pipeline +step +inv +proj=aeqd +lat_0=%.17g +lon_0=%.17g +x_0=0 +y_0=0 "
                  "+ellps=WGS84 +units=%s +step +proj=unitconvert +xy_in=rad +xy_out=deg",
                  m.latitude, m.longitude, m.foot == SurveyFoot::UsSurvey ? "us-ft" : "ft");
    PJ_CONTEXT* ctx = proj_context_create();
    PJ* pj = proj_create(ctx, definition);
    EXPECT_NE(pj, nullptr) << definition;
    const double turn = m.rotateDegrees * M_PI / 180;
    const double east = p.east * std::cos(turn) + p.north * std::sin(turn);
    const double north = -p.east * std::sin(turn) + p.north * std::cos(turn);
    const PJ_COORD out = proj_trans(pj, PJ_FWD, proj_coord(east, north, 0, 0));
    proj_destroy(pj);
    proj_context_destroy(ctx);
    return LonLat{out.lp.lam, out.lp.phi};
}

TEST(MapPlacement, PlacesPointsWherePROJsProjectionDoes) {
    const MapPlacement origins[] = {
        {40.7128, -74.0060, 0, SurveyFoot::International},
        {40.7128, -74.0060, 1.5, SurveyFoot::UsSurvey},
        {-33.8688, 151.2093, -30, SurveyFoot::International},
        {64.8, -179.999, 12.25, SurveyFoot::UsSurvey},  // across the antimeridian
        {0, 0, 90, SurveyFoot::International},
        {0, 180, 0, SurveyFoot::International},
        {89.999, 10, 0, SurveyFoot::International},
        {90, 0, 45, SurveyFoot::UsSurvey},  // PROJ's polar form of the projection
        {-90, -45, 0, SurveyFoot::International},
    };
    // Feet east and north: a lot's corners, a county's and a continent's width, and a hundredth
    // of a foot.
    const FigurePoint points[] = {{0, 0},          {0, 100},      {100, 0},   {1234.5, -876.25},
                                  {-52800, 21120}, {-0.01, 0.01}, {3e6, 4e6}, {-2.5e7, -1.5e7}};
    for (const MapPlacement& m : origins) {
        const PreparedPlacement prepared = preparePlacement(m);
        for (const FigurePoint p : points) {
            const LonLat ours = placeOnMap(prepared, p);
            const LonLat proj = placedByProj(m, p);
            const double lon = std::remainder(ours.lon - proj.lon, 360.0);
            EXPECT_LT(std::fabs(ours.lat - proj.lat), 1e-9)
                << m.latitude << "," << m.longitude << " " << p.east << "," << p.north;
            EXPECT_LT(std::fabs(lon), 1e-9)
                << m.latitude << "," << m.longitude << " " << p.east << "," << p.north;
            EXPECT_LE(std::fabs(ours.lat), 90);
            EXPECT_LE(std::fabs(ours.lon), 180);
        }
    }
}

TEST(MapPlacement, APointPastTheFarSideOfTheEarthIsOffTheMap) {
    const PreparedPlacement prepared = preparePlacement({90, 0, 0, SurveyFoot::International});
    // 19,812 km due south of the north pole: near the south pole, still on the map.
    const LonLat near = placeOnMap(prepared, {0, 6.5e7});
    EXPECT_LT(near.lat, -88);
    EXPECT_GE(near.lat, -90);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const FigurePoint far : {FigurePoint{0, 7e7}, FigurePoint{1e300, 1e300},
                                  FigurePoint{inf, 0}, FigurePoint{0, nan}}) {
        try {
            placeOnMap(prepared, far);
            ADD_FAILURE() << far.east << "," << far.north << " was placed";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(),
                         "a corner lies off the map: farther from the point of beginning than the "
                         "poles are from each other");
        }
    }
}

}  // namespace
}  // namespace veldorin
