#include "core/arc_courses.h"

#include <algorithm>
#include <cmath>

#include "core/arc_solutions.h"
#include "core/course_text.h"
#include "core/number_text.h"

namespace veldorin {

namespace {

constexpr int kDefaultArcPoints = 8;

}  // namespace

Bearing bearingFromAzimuth(double azimuth) {
    const double turn = 2 * kArcPi;
    // One turn off is all an arc below 360 degrees can give; an arc of more than a whole turn
    // (arc and radius known put no limit on it) can lie further off either way.
    // For azimuths below two turns the remainder is exactly the single subtraction.
    azimuth = std::fmod(azimuth, turn);
    if (azimuth < 0) azimuth += turn;
    if (azimuth < kArcPi / 2) return {'N', 'E', azimuth};
    if (azimuth < kArcPi) return {'S', 'E', kArcPi - azimuth};
    if (azimuth < 3 * kArcPi / 2) return {'S', 'W', azimuth - kArcPi};
    return {'N', 'W', turn - azimuth};
}

int arcPointsInUse(int arcPointCount) {
    return arcPointCount < 1 ? kDefaultArcPoints : arcPointCount;
}

double subChordLength(double centralAngle, double radius, int pointCount) {
    return std::sin(centralAngle / (2 * pointCount)) * (2 * radius);
}

std::string lengthText(double length) {
    return trimLeadingBlanks(formatFixed(length, 6, 3));
}

double chordAzimuth(const ChordCourse& chord, AngleMode mode) {
    double degrees = readReal(chord.degrees) + readReal(chord.minutes) / 60;
    if (mode == AngleMode::Seconds) degrees += readReal(chord.seconds) / 3600;
    const double beta = degrees * kArcDegreesToRadians;
    const bool north = chord.northSouth == 'N';
    const bool east = chord.eastWest == 'E';
    if (north) return east ? beta : 2 * kArcPi - beta;
    return east ? kArcPi - beta : kArcPi + beta;
}

// The tracing chords are laid end to end from the chord's start: the first leaves the chord's
// direction by the offset toward the bulge, each next one turns back by the turn, and the last
// meets the chord's end as far off on the other side.
std::vector<std::string> arcCourseTexts(const ChordCourse& chord, const ArcSolution& arc,
                                        int pointCount, AngleMode mode) {
    const double turn = 2 * kArcPi;
    const double n = pointCount;
    const double theta = arc.centralAngle;
    const double offset = (n - 1) * theta / (2 * n);
    const double step = theta / n;
    const std::string tracingLength = lengthText(subChordLength(theta, arc.radius, pointCount));
    const bool right = chord.deflection == 'R';

    const double azimuth = chordAzimuth(chord, mode);
    double az = right ? azimuth + offset : azimuth - offset;
    if (az < 0) az += turn;

    std::vector<std::string> texts;
    for (int j = 1; j <= pointCount; ++j) {
        const double d = az;
        const Bearing bearing = bearingFromAzimuth(az);
        const BearingTexts angle = bearingToTexts(bearing.angle, mode);
        texts.push_back(courseText(
            {std::string(1, bearing.northSouth), angle.degrees, angle.minutes, angle.seconds,
             std::string(1, bearing.eastWest), tracingLength, kArcTracingMark},
            mode));
        if (right) {
            az = d - step;
            if (az < 0) az += turn;
        } else {
            az = d + step;
        }
    }
    texts.push_back(
        courseText({std::string(1, chord.northSouth), chord.degrees, chord.minutes, chord.seconds,
                    std::string(1, chord.eastWest), lengthText(arc.chord), kChordMark},
                   mode));
    return texts;
}

// Only the lengths can make a course too long: every other field has a fixed width.
bool arcCoursesFit(const ArcSolution& arc, int pointCount, AngleMode mode) {
    const std::size_t bearingWidth = courseColumns(mode).distance.first - 1;
    const std::size_t longest =
        std::max(lengthText(arc.chord).size(),
                 lengthText(subChordLength(arc.centralAngle, arc.radius, pointCount)).size());
    return bearingWidth + longest + 1 <= kCourseTextLength;
}

void appendArcCourses(Plat& plat, const ChordCourse& chord, const ArcSolution& arc,
                      int pointCount) {
    for (const std::string& text : arcCourseTexts(chord, arc, pointCount, plat.angleMode))
        appendCourse(plat, text);
    plat.list.lastCourse = plat.list.tail;
    plat.list.current = plat.list.tail;
}

}  // namespace veldorin
