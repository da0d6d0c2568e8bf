// The one-course step of every walk over the plat: a course text split into its fields, its
// bearing and distance turned into latitude and departure, the running position moved and, when
// asked, the course's share of the enclosed area added.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/course_list.h"
#include "core/course_text.h"
#include "core/units.h"

namespace veldorin {

// The text fields of one course as split from its text.
struct CourseParts {
    std::string northSouth;
    std::string degrees;
    std::string minutes;
    std::string seconds;  // set only in seconds mode; kept otherwise
    std::string eastWest;
    std::string distanceText;  // the first "A", then the first "C", removed
    std::string quadrant;      // northSouth + eastWest, formed by computeCourse
};

// The numbers of the course computed last; lengths in feet, the bearing in radians (0-90 deg).
struct CourseGeometry {
    double bearing = 0;
    double distance = 0;
    double latitude = 0;
    double departure = 0;
};

// The running position of a walk, from its start (north and east positive), and the signed area
// sum in square feet.
struct TraverseState {
    double northing = 0;
    double easting = 0;
    double areaSum = 0;
};

void splitCourse(CourseParts& parts, std::string_view courseText, AngleMode mode);
// A bearing in radians, and its cosine and sine.
struct BearingTurn {
    double bearing = 0;
    double cosine = 0;
    double sine = 0;
};
// Degrees and minutes of two digits each name one of 10,000 angles, and nearly every course's
// do: their bearings, cosines and sines, computed once exactly as for a course alone (so the bits
// are the same), by degrees * 100 + minutes. They spare the walks the two calls a course that
// took most of a walk's time.
const BearingTurn* twoDigitBearingTurns();
// The numbers of a course of whole degrees, minutes and seconds as its two-digit fields read;
// the distance is in the geometry already.
void courseNumbersOfAngle(int degrees, int minutes, int seconds, CourseGeometry& geometry);
// The numbers of a course of any other angle fields; the distance is in the geometry already.
void courseNumbersOfAnyAngle(std::string_view degrees, std::string_view minutes,
                             std::string_view seconds, AngleMode mode, CourseGeometry& geometry);

// The numbers of a course from its angle fields and its distance, read in the plat's unit.
inline void courseNumbers(std::string_view degrees, std::string_view minutes,
                          std::string_view seconds, double distance, AngleMode mode,
                          DistanceUnit unit, CourseGeometry& g) {
    g.distance = distance;
    if (unit == DistanceUnit::Chains) g.distance *= kFeetPerChain;
    // Seconds of 00 add nothing: the angle plus 0 is the angle.
    if (isTwoDigitField(degrees) && isTwoDigitField(minutes) &&
        (mode != AngleMode::Seconds || seconds == "00")) {
        static const BearingTurn* const turns = twoDigitBearingTurns();
        const BearingTurn& turn = turns[twoDigitValue(degrees) * 100 + twoDigitValue(minutes)];
        g.bearing = turn.bearing;
        g.latitude = turn.cosine * g.distance;
        g.departure = turn.sine * g.distance;
        return;
    }
    courseNumbersOfAnyAngle(degrees, minutes, seconds, mode, g);
}

// x, or -x: the sign bit turned without a branch, which a walk could not foresee from one course
// to the next. The same bits as the negation.
inline double negatedIf(bool negate, double x) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) ^
                                 (static_cast<std::uint64_t>(negate) << 63));
}

// Moves the position along a course running south or north and west or east, adding its share of
// the area when asked.
[[gnu::always_inline]] inline void moveAlongWay(bool south, bool west, const CourseGeometry& g,
                                                bool withArea, TraverseState& t) {
    // A southerly or westerly move adds the negated latitude or departure, which is the
    // subtraction to the bit.
    const double before = t.northing;
    const double after = before + negatedIf(south, g.latitude);
    if (withArea) {
        // Departure times the northing of the course's midpoint: the northing before the move
        // on a northerly course and after it on a southerly one. Over a closed figure the sum
        // is the trapezoid rule, positive clockwise. The departure and latitude are the sine
        // and cosine of the bearing times the distance, as this term always took them.
        const double ends[2] = {before, after};
        const double term = g.departure * (g.latitude / 2 + ends[south]);
        t.areaSum += negatedIf(west, term);
    }
    t.northing = after;
    t.easting += negatedIf(west, g.departure);
}

// The same along a course of the quadrant (of none: not at all).
inline void moveAlong(Quadrant quadrant, const CourseGeometry& g, bool withArea, TraverseState& t) {
    if (quadrant == Quadrant::None) return;
    const bool south = quadrant == Quadrant::SouthEast || quadrant == Quadrant::SouthWest;
    const bool west = quadrant == Quadrant::NorthWest || quadrant == Quadrant::SouthWest;
    moveAlongWay(south, west, g, withArea, t);
}

// The numbers of the parts as split, then the move; parts.quadrant (the two letters together)
// names the quadrant.
void computeCourse(CourseParts& parts, AngleMode mode, DistanceUnit unit, bool withArea,
                   CourseGeometry& geometry, TraverseState& traverse);
// Moves the position back to the origin; the area sum is left alone.
void resetPosition(TraverseState& traverse);

}  // namespace veldorin
