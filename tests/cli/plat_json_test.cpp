/*
 * Writes a table of plats as JSON reports, parses each report back and compares it with the
 * closure, shape and extents worked out separately from the same plat. The separate side has a
 * fixed order: figureAsClosed fills the chord corners and gives the closing text, and figureShape
 * takes both and fills the extents. Doubles are compared with no tolerance, so a change in the
 * order of additions on either side can fail here.
 */
#include "cli/plat_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_plats.h"
#include "core/figure_shape.h"
#include "core/line_to_close.h"

namespace veldorin {
namespace {

// The result's courses, closure, shape and extents come from one walk of the courses; they must
// be what the closure's, the shape's and the extents' own walks give, to the bit, whatever the
// arcs, the unit and the angle mode.
TEST(PlatJson, OneWalkGivesWhatTheClosureAndTheShapeGiveOnTheirOwn) {
    const test::PlatCase cases[] = {
        test::kSquare,
        test::kOpenSquare,
        test::kArcTriangle,
        test::kSecondsChains,
        {"CHORD FIRST",
         {"N4500E100.000C", "N2230E26.105A", "N3730E26.105A", "N5230E26.105A", "N6730E26.105A",
          "S4500E100", "N9000W141.421"},
         AngleMode::Minutes,
         DistanceUnit::Feet,
         905.86},
        {"BOW", {"N0000E100", "S4500E141.421", "N0000E100", "S4500W141.421"}},
        // The line to close reaches further south than any corner.
        {"OPEN SOUTH",
         {"N9000E100", "N4500E10", "S0000E5"},
         AngleMode::Minutes,
         DistanceUnit::Chains},
        {"ONLY ARCS", {"N1000E10A", "N2000E10A"}, AngleMode::Minutes, DistanceUnit::Feet, 3},
        {"ONLY A CHORD", {"N1000E10C"}},
        {"NO LENGTH", {"N0000E0", "S0000E0"}},
        {"EMPTY", {}},
    };
    for (const test::PlatCase& c : cases) {
        Plat plat;
        test::fillPlat(plat, c);
        std::string written = "{";
        JsonOutput out(written);
        // The opening brace was put into the text by hand, so the level it opens is entered in
        // holding by hand too. writePlatJson then adds the members, and the closing brace follows
        // after it.
        out.holding.push_back(0);
        writePlatJson(out, plat);
        written += '}';
        // The parsed report is const, and the library's const operator[] needs the key to exist:
        // the report must hold each key read below, even for the plat without courses.
        const Json result = Json::parse(written);

        ChordCorners corners;
        const ClosedFigure closed = figureAsClosed(plat, corners);
        PlatExtents extents;
        const FigureShape shape = figureShape(plat, corners, closed.closingText, extents);
        EXPECT_EQ(result["closure"], closureJson(closed.closure)) << c.name;
        EXPECT_EQ(result["area"], areaJson(closed.closure)) << c.name;
        EXPECT_EQ(result["line_to_close"]["text"], closed.closingText) << c.name;
        EXPECT_EQ(result["area_closed"]["square_feet"].get<double>(), shape.areaClosedSquareFeet)
            << c.name;
        EXPECT_EQ(result["orientation"], figureTurnName(shape.turn)) << c.name;
        const Json& e = result["extents"];
        EXPECT_EQ(e["max_northing"].get<double>(), extents.maxNorthing) << c.name;
        EXPECT_EQ(e["max_northing_line"].get<int>(), extents.maxNorthingLine) << c.name;
        EXPECT_EQ(e["min_northing"].get<double>(), extents.minNorthing) << c.name;
        EXPECT_EQ(e["min_northing_line"].get<int>(), extents.minNorthingLine) << c.name;
        EXPECT_EQ(e["max_easting"].get<double>(), extents.maxEasting) << c.name;
        EXPECT_EQ(e["max_easting_line"].get<int>(), extents.maxEastingLine) << c.name;
        EXPECT_EQ(e["min_easting"].get<double>(), extents.minEasting) << c.name;
        EXPECT_EQ(e["min_easting_line"].get<int>(), extents.minEastingLine) << c.name;
        // Lines are compared for a self-crossing figure alone. In BOW, course 2 runs from 100
        // north down to 100 east and course 4 from the far corner back to the start, so they cross
        // at 50, 50.
        if (shape.turn == FigureTurn::SelfCrossing) {
            EXPECT_EQ(result["crossing_lines"],
                      Json::array({shape.crossingLine, shape.crossedLine}))
                << c.name;
        }
    }
}

}  // namespace
}  // namespace veldorin
