// The plat in memory: an ordered chain of course texts, and the plat-wide settings that say how
// every text is read.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>

namespace veldorin {

// One course in fixed columns (N/S, degrees, minutes, [seconds,] E/W, distance, [marker]).
using CourseText = std::string;
constexpr std::size_t kCourseTextLength = 18;
// The most courses a plat holds: what its 16-bit count can count.
constexpr int kMostCourses = std::numeric_limits<std::int16_t>::max();

enum class AngleMode { Minutes = 0, Seconds = 1 };
enum class DistanceUnit { Feet = 0, Chains = 1 };

struct CourseNode {
    CourseText text;
    CourseNode* next = nullptr;
};

// Nodes come one at a time from this region and go back only all together, at a release.
struct CourseArena {
    std::deque<CourseNode> nodes;  // a deque never moves a node it already holds
    std::size_t markedAt = 0;
};

struct CourseList {
    CourseNode* head = nullptr;
    CourseNode* tail = nullptr;
    CourseNode* current = nullptr;
    CourseNode* firstCourse = nullptr;
    CourseNode* lastCourse = nullptr;
    std::int16_t count = 0;
};

// The one plat of the program.
struct Plat {
    CourseList list;
    CourseArena arena;
    AngleMode angleMode = AngleMode::Minutes;
    DistanceUnit distanceUnit = DistanceUnit::Feet;
    // Signed segment areas, in square feet, of the arcs accepted into this plat.
    double arcAreaTotal = 0;
};

void markArena(Plat& plat);
// Gives back every node allocated since the mark. The list is emptied with it, so no reference to
// a released node is left behind.
void releaseArena(Plat& plat);

void clearPlat(CourseList& list);
// Whether the plat can take that many courses more.
bool hasRoomFor(const CourseList& list, int courses);
// Appends a course after the last one (cut to 18 characters); running past 32,767 courses is
// run-time error 203, as running out of storage is.
void appendCourse(Plat& plat, std::string_view text);
// Sets current to line (1..count) and returns it.
CourseNode* courseAt(CourseList& list, int line);
void replaceCourseText(CourseNode& node, std::string_view text);
// Adds a course so that it becomes line (1..count).
void insertCourseBefore(Plat& plat, int line, std::string_view text);
// Unlinks line (1..count); its storage comes back at the next release.
void deleteCourse(CourseList& list, int line);
// Turns the first `lines` lines into a ring broken after `line` (1..lines-1): the chain then
// starts at line + 1 and ends at `line`. Head and tail both designate the new first course until
// restoreEnteredOrder puts the list back.
void turnListAfter(CourseList& list, int lines, int line);
// Rebuilds the chain in entered order from firstCourse to lastCourse, dropping anything hung
// after lastCourse.
void restoreEnteredOrder(CourseList& list);
// The display form of a course: its fields separated by blanks.
std::string formatCourse(std::string_view text, AngleMode mode);

}  // namespace veldorin
