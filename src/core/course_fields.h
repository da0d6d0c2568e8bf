// Where each field of a course text lies, for each angle mode: the one table every reader and
// writer of course texts goes by.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/course_list.h"

namespace veldorin {

// A field's columns, counted from 1; a field of length 0 is not in the layout.
struct FieldColumns {
    std::size_t first = 0;
    std::size_t length = 0;
};

// N/S, degrees, minutes, [seconds,] E/W and the distance; after the distance comes the "A" or "C"
// of an arc's courses.
struct CourseFields {
    FieldColumns northSouth;
    FieldColumns degrees;
    FieldColumns minutes;
    FieldColumns seconds;
    FieldColumns eastWest;
    FieldColumns distance;
};

constexpr CourseFields kMinutesFields{{1, 1}, {2, 2}, {4, 2}, {6, 0}, {6, 1}, {7, 10}};
constexpr CourseFields kSecondsFields{{1, 1}, {2, 2}, {4, 2}, {6, 2}, {8, 1}, {9, 10}};

constexpr const CourseFields& courseFields(AngleMode mode) {
    return mode == AngleMode::Seconds ? kSecondsFields : kMinutesFields;
}

// A field of a text: empty past the text's end, shorter where the text ends.
constexpr std::string_view fieldOf(std::string_view text, FieldColumns field) {
    if (field.first == 0 || field.first > text.size()) return {};
    return text.substr(field.first - 1, field.length);
}

}  // namespace veldorin
