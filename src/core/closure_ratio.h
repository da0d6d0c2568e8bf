// A closure as people read it, one to so many: the traverse's length for each unit of its gap.
#pragma once

#include <string>

namespace veldorin {

// Past this ratio of traverse to gap, the gap is the rounding of the arithmetic, not of any
// measure: no ratio is given, only that it is past this.
constexpr double kRatioBeyondMeasure = 1e9;

// "1:12,345" for a ratio of traverse to gap (rounded to the whole number); "better than
// 1:1,000,000,000" from kRatioBeyondMeasure on.
std::string closureRatioText(double ratio);

}  // namespace veldorin
