// The walk over the plat: its courses in list order from the head, each visited once with the
// numbers the one-course step computed for it, the running position carried from course to
// course. Nothing numeric is kept per course, so every walk reads every text again; the walk is
// the one place that does, and the one place to make faster.
#pragma once

#include <limits>
#include <string_view>
#include <type_traits>

#include "core/course_geometry.h"
#include "core/course_list.h"
#include "core/course_text.h"
#include "core/plain_course.h"
#include "core/units.h"

namespace veldorin {

// Which of an arc's courses a walk passes over.
enum class WalkOf {
    // The chord polygon, the courses tracing an arc passed over: closure, traverse length, area,
    // the line to close, the adjustments.
    Chords,
    // The figure as drawn, the arcs' chord courses passed over: extents and every sketch and
    // drawing.
    TracedFigure,
    EveryCourse,
};

// One course as the walk computed it.
struct WalkedCourse {
    int line = 0;  // counted from the head over every course, those passed over included
    std::string_view text;
    CourseFields fields;  // where they stand in the text
    Quadrant quadrant = Quadrant::None;
    CourseGeometry geometry;  // bearing in radians (0-90 degrees), lengths in feet
    // The course's move, north and east positive, as the step alone moves from the origin (so a
    // zero is never negative); none when the letters name no quadrant.
    double north = 0;
    double east = 0;
};

// What a walk leaves behind for whoever looks afterwards: the fields and the numbers of the last
// course it computed (as of the walk's end; a visitor reads the course it is given instead) and
// the position where it ended.
struct WalkRecords {
    CourseParts& parts;
    CourseGeometry& geometry;
    TraverseState& traverse;
};

struct WalkOptions {
    // Each course's share of the enclosed area added to the position's area sum.
    bool withArea = false;
    // At most this many lines of the list, counted from the head.
    int lines = std::numeric_limits<int>::max();
    // A course walked after the list's last line, as line count + 1, as if hung behind it: the
    // figure as closed without touching the list. Not walked on an empty list.
    std::string_view closingText;

    static WalkOptions withAreaSum() {
        WalkOptions o;
        o.withArea = true;
        return o;
    }
    static WalkOptions firstLines(int lines) {
        WalkOptions o;
        o.lines = lines;
        return o;
    }
    static WalkOptions closedBy(std::string_view closingText) {
        WalkOptions o;
        o.closingText = closingText;
        return o;
    }
};

// The numbers of a course and its quadrant, read by the rule from its fields wherever they
// stand, whatever the text.
[[gnu::always_inline]] inline void courseInFull(WalkedCourse& c, AngleMode mode,
                                                DistanceUnit unit) {
    const CourseFields& f = c.fields = courseFields(c.text, mode);
    courseNumbers(f.degrees, f.minutes, f.seconds, readDistance(f.distance), mode, unit,
                  c.geometry);
    c.quadrant = quadrantOf(f.northSouth, f.eastWest);
}

// The numbers of a plain course as readPlainCourse read it.
[[gnu::always_inline]] inline void plainGeometry(const PlainCourse& plain, DistanceUnit unit,
                                                 const BearingTurn* turns, CourseGeometry& g) {
    g.distance = plain.distance;
    if (unit == DistanceUnit::Chains) g.distance *= kFeetPerChain;
    if (plain.seconds == 0) {
        // Seconds of 00 add nothing: the angle plus 0 is the angle.
        const BearingTurn& turn = turns[plain.degrees * 100 + plain.minutes];
        g.bearing = turn.bearing;
        g.latitude = turn.cosine * g.distance;
        g.departure = turn.sine * g.distance;
    } else {
        courseNumbersOfAngle(plain.degrees, plain.minutes, plain.seconds, g);
    }
}

// The same numbers, and the fields where they stand in the text.
[[gnu::always_inline]] inline void plainCourseNumbers(WalkedCourse& c, const PlainCourse& plain,
                                                      AngleMode mode, DistanceUnit unit,
                                                      const BearingTurn* turns) {
    // The text reaches its distance, of fewer characters than its columns.
    const char* const p = c.text.data();
    const CourseColumns& columns = courseColumns(mode);
    c.fields = {{p, 1},
                {p + 1, 2},
                {p + 3, 2},
                {p + 5, columns.seconds.length},
                {p + columns.eastWest.first - 1, 1},
                {p + columns.distance.first - 1, c.text.size() - (columns.distance.first - 1)}};
    plainGeometry(plain, unit, turns, c.geometry);
    c.quadrant = plain.quadrant;
}

// The position moved by the course computed, and the course's own move from the origin.
[[gnu::always_inline]] inline void moveBy(WalkedCourse& c, bool withArea, TraverseState& position) {
    moveAlong(c.quadrant, c.geometry, withArea, position);
    // From the origin as computeCourse moves a fresh position: 0 + x and 0 - x (which is
    // 0 + -x), never -0.
    if (c.quadrant == Quadrant::None) {
        c.north = 0, c.east = 0;
        return;
    }
    const bool north = c.quadrant == Quadrant::NorthEast || c.quadrant == Quadrant::NorthWest;
    const bool east = c.quadrant == Quadrant::NorthEast || c.quadrant == Quadrant::SouthEast;
    c.north = 0.0 + negatedIf(!north, c.geometry.latitude);
    c.east = 0.0 + negatedIf(!east, c.geometry.departure);
}

// The step every walk takes: the course of `course.text` computed from where the position
// stands, the position moved (and, with area, its area sum grown).
// Inlined into every walk, whose inner loop it is.
[[gnu::always_inline]] inline void stepCourse(WalkedCourse& c, AngleMode mode, DistanceUnit unit,
                                              bool withArea, TraverseState& position) {
    PlainCourse plain;
    if (readPlainCourse(c.text, mode, plain))
        plainCourseNumbers(c, plain, mode, unit, twoDigitBearingTurns());
    else
        courseInFull(c, mode, unit);
    moveBy(c, withArea, position);
}

// The same step with every text read by the rule: what the step must give for any text.
inline void stepCourseInFull(WalkedCourse& c, AngleMode mode, DistanceUnit unit, bool withArea,
                             TraverseState& position) {
    courseInFull(c, mode, unit);
    moveBy(c, withArea, position);
}

// The records of the last course a walk computed, as splitCourse and computeCourse leave them.
void keepLastCourse(const WalkedCourse& course, AngleMode mode, WalkRecords& records);
// One course computed alone, from the origin.
WalkedCourse courseAlone(std::string_view text, AngleMode mode, DistanceUnit unit);
// Moves a position of the caller's own by a course as the walk moves its own.
void advance(TraverseState& position, const WalkedCourse& course);

constexpr bool passedOver(WalkOf walk, std::string_view text) {
    switch (walk) {
        case WalkOf::Chords:
            return tracesArc(text);
        case WalkOf::TracedFigure:
            return isChord(text);
        case WalkOf::EveryCourse:
            break;
    }
    return false;
}

// Walks the plat, calling visit(const WalkedCourse&) for each course walked and passOver(int
// line, std::string_view text) for each passed over. Returns the lines reached, passed over and
// closing course included.
template <class Visit, class PassOver>
int walkCourses(const Plat& plat, WalkOf walk, WalkRecords records, const WalkOptions& options,
                Visit&& visit, PassOver&& passOver) {
    WalkedCourse course;
    bool computed = false;
    int line = 0;
    const DistanceUnit unit = plat.distanceUnit;
    const BearingTurn* const turns = twoDigitBearingTurns();
    // The loop made once for each angle mode, so that the columns are constants in it.
    auto walkIn = [&](auto angleMode) {
        constexpr AngleMode mode = decltype(angleMode)::value;
        auto one = [&](std::string_view text) __attribute__((always_inline)) {
            ++line;
            // A plain course carries no arc's mark, so it is never passed over.
            PlainCourse plain;
            const bool isPlain = readPlainCourse(text, mode, plain);
            if (!isPlain && passedOver(walk, text)) {
                passOver(line, text);
                return;
            }
            course.line = line;
            course.text = text;
            if (isPlain)
                plainCourseNumbers(course, plain, mode, unit, turns);
            else
                courseInFull(course, mode, unit);
            moveBy(course, options.withArea, records.traverse);
            computed = true;
            visit(static_cast<const WalkedCourse&>(course));
        };
        const CourseNode* node = plat.list.head;
        for (; node && line < options.lines; node = node->next)
            one(node->text);
        if (!options.closingText.empty() && plat.list.head) one(options.closingText);
    };
    if (plat.angleMode == AngleMode::Seconds)
        walkIn(std::integral_constant<AngleMode, AngleMode::Seconds>{});
    else
        walkIn(std::integral_constant<AngleMode, AngleMode::Minutes>{});
    if (computed) keepLastCourse(course, plat.angleMode, records);
    return line;
}

// The walk of the chords as the closure and the line to close take it: the position moved by
// every course but those tracing an arc, and visit(const CourseGeometry&) told each course's
// numbers after its move. The same moves as walkCourses with WalkOf::Chords, the same records
// left behind (withRecords; without, they are left alone), with nothing else worked out of a
// course: no fields, no move of its own, no line.
template <bool withArea, bool withRecords = true, class Visit>
void walkChords(const Plat& plat, WalkRecords records, Visit&& visit) {
    const DistanceUnit unit = plat.distanceUnit;
    const BearingTurn* const turns = twoDigitBearingTurns();
    TraverseState& position = records.traverse;
    std::string_view last;
    bool computed = false;
    auto walkIn = [&](auto angleMode) {
        constexpr AngleMode mode = decltype(angleMode)::value;
        for (const CourseNode* node = plat.list.head; node; node = node->next) {
            const std::string_view text = node->text;
            CourseGeometry g;
            PlainCourse plain;
            if (readPlainCourse(text, mode, plain)) {
                plainGeometry(plain, unit, turns, g);
                moveAlongWay(plain.south, plain.west, g, withArea, position);
            } else {
                // A plain course carries no arc's mark, so it is never passed over.
                if (tracesArc(text)) continue;
                const CourseFields f = courseFields(text, mode);
                courseNumbers(f.degrees, f.minutes, f.seconds, readDistance(f.distance), mode, unit,
                              g);
                moveAlong(quadrantOf(f.northSouth, f.eastWest), g, withArea, position);
            }
            last = text;
            computed = true;
            visit(static_cast<const CourseGeometry&>(g));
        }
    };
    if (plat.angleMode == AngleMode::Seconds)
        walkIn(std::integral_constant<AngleMode, AngleMode::Seconds>{});
    else
        walkIn(std::integral_constant<AngleMode, AngleMode::Minutes>{});
    // The last course's numbers once more, the same to the bit, rather than kept at every course;
    // not at all for a caller that never reads them.
    if constexpr (withRecords)
        if (computed)
            keepLastCourse(courseAlone(last, plat.angleMode, unit), plat.angleMode, records);
}

template <class Visit>
int walkCourses(const Plat& plat, WalkOf walk, WalkRecords records, Visit&& visit,
                const WalkOptions& options = {}) {
    return walkCourses(plat, walk, records, options, visit, [](int, std::string_view) {});
}

// A walk whose records nobody looks at afterwards, from the position given.
template <class Visit>
int walkCourses(const Plat& plat, WalkOf walk, TraverseState& position, Visit&& visit,
                const WalkOptions& options = {}) {
    CourseParts parts;
    CourseGeometry geometry;
    return walkCourses(plat, walk, WalkRecords{parts, geometry, position}, options, visit,
                       [](int, std::string_view) {});
}

}  // namespace veldorin
