#include "core/course_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/plats.h"

namespace veldorin {
namespace {

struct Step {
    CourseParts parts;
    CourseGeometry geometry;
    TraverseState traverse;

    void run(std::string_view text, AngleMode mode = AngleMode::Minutes,
             DistanceUnit unit = DistanceUnit::Feet, bool withArea = false) {
        splitCourse(parts, text, mode);
        computeCourse(parts, mode, unit, withArea, geometry, traverse);
    }
};

constexpr double kDegree = 3.14159265358979 / 180;

TEST(CourseGeometry, MinutesCourse) {
    Step s;
    s.run("N1000E100");
    EXPECT_NEAR(s.geometry.bearing, 10 * kDegree, 1e-10);
    EXPECT_NEAR(s.geometry.distance, 100, 0);
    EXPECT_NEAR(s.geometry.latitude, 98.4808, 5e-5);
    EXPECT_NEAR(s.geometry.departure, 17.3648, 5e-5);
    EXPECT_NEAR(s.traverse.northing, 98.4808, 5e-5);
    EXPECT_NEAR(s.traverse.easting, 17.3648, 5e-5);
    EXPECT_EQ(s.parts.quadrant, "NE");
}

TEST(CourseGeometry, SecondsCourseInChains) {
    Step s;
    s.run("S453015W2.5", AngleMode::Seconds, DistanceUnit::Chains);
    EXPECT_EQ(s.parts.seconds, "15");
    EXPECT_NEAR(s.geometry.bearing / kDegree, 45.5041667, 1e-6);
    EXPECT_DOUBLE_EQ(s.geometry.distance, 165);
    EXPECT_NEAR(s.geometry.latitude, 115.6415, 5e-5);
    EXPECT_NEAR(s.geometry.departure, 117.6947, 5e-5);
    EXPECT_NEAR(s.traverse.northing, -115.6415, 5e-5);
    EXPECT_NEAR(s.traverse.easting, -117.6947, 5e-5);
}

TEST(CourseGeometry, DueNorthAndDueEast) {
    Step north;
    north.run("N0000E100");
    EXPECT_EQ(north.traverse.northing, 100);
    EXPECT_EQ(north.traverse.easting, 0);

    // 90 degrees over the program's rounded degrees-per-radian is not quite a right angle.
    Step east;
    east.run("N9000E100");
    EXPECT_NEAR(east.traverse.easting, 100, 1e-9);
    EXPECT_NE(east.traverse.northing, 0);
    EXPECT_LT(std::fabs(east.traverse.northing), 1e-8);
}

TEST(CourseGeometry, DistanceTexts) {
    struct Case {
        const char* text;
        double distance;
    };
    for (auto [text, distance] :
         {Case{"N0000E123.45C", 123.45}, Case{"N0000EA123.45", 123.45}, Case{"N0000E12AC", 12},
          Case{"N0000E.5", 0.5}, Case{"N0000E5.", 5}, Case{"N0000E12 3", 0}, Case{"N0000E123 ", 0},
          Case{"N0000E 12", 12}, Case{"N0000E", 0}, Case{"N0000E1.2.3", 0},
          Case{"N0000E1E2", 100}}) {
        Step s;
        s.run(text);
        EXPECT_DOUBLE_EQ(s.geometry.distance, distance) << text;
        EXPECT_DOUBLE_EQ(s.traverse.northing, distance) << text;
    }
}

TEST(CourseGeometry, SplitTakesColumnsByAngleMode) {
    CourseParts parts;
    parts.seconds = "kept";
    splitCourse(parts, "S0530W66.5A", AngleMode::Minutes);
    EXPECT_EQ(parts.northSouth, "S");
    EXPECT_EQ(parts.degrees, "05");
    EXPECT_EQ(parts.minutes, "30");
    EXPECT_EQ(parts.seconds, "kept");
    EXPECT_EQ(parts.eastWest, "W");
    EXPECT_EQ(parts.distanceText, "66.5");

    splitCourse(parts, "S053015W66.5A", AngleMode::Seconds);
    EXPECT_EQ(parts.seconds, "15");
    EXPECT_EQ(parts.eastWest, "W");
    EXPECT_EQ(parts.distanceText, "66.5");

    // Fields past the end are empty, one cut by it shorter; the distance stops at column 16.
    splitCourse(parts, "N4", AngleMode::Minutes);
    EXPECT_EQ(parts.degrees, "4");
    EXPECT_EQ(parts.minutes, "");
    EXPECT_EQ(parts.eastWest, "");
    splitCourse(parts, "N0000E12345678901234", AngleMode::Minutes);
    EXPECT_EQ(parts.distanceText, "1234567890");
}

TEST(CourseGeometry, UnknownQuadrantLeavesThePosition) {
    for (const char* text : {"n1000e100", "N1000e100", "X1000E100", ""}) {
        Step s;
        s.traverse = {5, 6, 7};
        s.run(text, AngleMode::Minutes, DistanceUnit::Feet, true);
        EXPECT_EQ(s.traverse.northing, 5) << text;
        EXPECT_EQ(s.traverse.easting, 6) << text;
        EXPECT_EQ(s.traverse.areaSum, 7) << text;
    }
    Step s;
    s.run("n1000e100");
    EXPECT_NEAR(s.geometry.latitude, 98.4808, 5e-5);  // computed all the same
}

TEST(CourseGeometry, SquaresGiveSignedArea) {
    for (auto [courses, area] : {std::pair{test::kClockwiseSquare, 10000.0},
                                 std::pair{test::kCounterClockwiseSquare, -10000.0}}) {
        Step s;
        for (std::string_view c : courses)
            s.run(c, AngleMode::Minutes, DistanceUnit::Feet, true);
        EXPECT_NEAR(s.traverse.northing, 0, 1e-9);
        EXPECT_NEAR(s.traverse.easting, 0, 1e-9);
        EXPECT_NEAR(s.traverse.areaSum, area, 1e-6);
    }
}

TEST(CourseGeometry, AreaUsesTheMidpointNorthingInEveryQuadrant) {
    // 45 degree courses from northing 100 with latitude and departure 100: departure times the
    // northing of the course's midpoint (150 going north, 50 going south), added going east and
    // subtracted going west.
    struct Case {
        const char* text;
        double area;
    };
    for (auto [text, area] :
         {Case{"N4500E141.42135623731", 15000}, Case{"N4500W141.42135623731", -15000},
          Case{"S4500E141.42135623731", 5000}, Case{"S4500W141.42135623731", -5000}}) {
        Step s;
        s.traverse.northing = 100;
        s.run(text, AngleMode::Minutes, DistanceUnit::Feet, true);
        // The rounded degrees per radian leaves 45 degrees a hair off.
        EXPECT_NEAR(s.traverse.areaSum, area, 1e-3) << text;
    }
}

TEST(CourseGeometry, ResetPositionKeepsTheAreaSum) {
    Step s;
    for (std::string_view c : test::kClockwiseSquare)
        s.run(c, AngleMode::Minutes, DistanceUnit::Feet, true);
    s.run("N0000E50");
    resetPosition(s.traverse);
    EXPECT_EQ(s.traverse.northing, 0);
    EXPECT_EQ(s.traverse.easting, 0);
    EXPECT_NEAR(s.traverse.areaSum, 10000, 1e-6);
}

}  // namespace
}  // namespace veldorin
