// The report "ACREAGE, CLOSURE, AND ERROR OF PLAT" as lines of text, for standard output.
#pragma once

#include <string>
#include <vector>

#include "core/course_list.h"

namespace veldorin {

// The heading, the table of every line and the results, each line in code page 437 as the
// report writes it, without its line end and without pauses; then, for a figure that does not run
// clockwise round one loop, what that makes of its area, in words.
std::vector<std::string> reportLines(const Plat& plat);

// A code page 437 text in UTF-8.
std::string utf8Of(const std::string& cp437);

}  // namespace veldorin
