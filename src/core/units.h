// The units every computation of the plat is reckoned in: lengths in feet and areas in square feet
// whatever the plat's own unit, angles in radians. The arc solutions keep their own rounded
// constants (core/arc_solutions.h): their printed results depend on those values.
#pragma once

#include <numbers>

namespace veldorin {

constexpr double kFeetPerChain = 66;
constexpr double kSquareFeetPerSquareChain = 4356;  // 66 feet squared
constexpr double kSquareFeetPerAcre = 43560;

constexpr double kPi = std::numbers::pi;
// Degrees per radian of the course geometry: 180/pi to ten decimals, as the program was written
// with. Every bearing turned into latitude and departure goes through it, so every printed
// closure and area depends on it in the last digits; do not replace it by 180 / kPi.
constexpr double kDegreesPerRadian = 57.2957795131;
// Seconds of arc per radian, for standard errors of bearings stated in seconds.
constexpr double kSecondsPerRadian = 648000 / kPi;

}  // namespace veldorin
