// Plats made up for the benchmarks: the same courses on every run and on every machine, so that
// figures of two runs, and of two programs walking the same texts, can be set side by side.
#pragma once

#include <string>
#include <vector>

#include "core/course_list.h"

namespace veldorin::bench {

// The most courses a plat holds.
constexpr int kLongPlatCourses = 32767;

// The long plat's course texts in minutes mode and feet ("N4530E123.45"): bearings in every
// quadrant, distances of one to a thousand feet with two decimals.
std::vector<std::string> longPlatTexts();

// The same made in seconds mode ("N453015E123.45"): every bearing has seconds, and most are not
// 00.
std::vector<std::string> longSecondsPlatTexts();

// A plat holding the texts as typed courses, in minutes mode and feet.
void fillPlat(Plat& plat, const std::vector<std::string>& texts);

}  // namespace veldorin::bench
