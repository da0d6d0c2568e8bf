// The blunder search and the traverse adjustment as lines of text (without their line ends), for
// a report on the screen or in a file.
#pragma once

#include <string>
#include <vector>

#include "core/bearing_text.h"
#include "core/blunder_search.h"
#include "core/course_list.h"
#include "core/traverse_adjustment.h"

namespace veldorin {

// The plat's closure against the precision required and against the random error of its
// measurements, then each candidate, best first.
std::vector<std::string> blunderLines(const Plat& plat, const TraverseResult& closure,
                                      const BlunderSearchOptions& options,
                                      const RandomErrorTest& random,
                                      const std::vector<BlunderCandidate>& candidates,
                                      double minimumPrecision);

// The method, each course as written and as adjusted with its corrections, the corners and the
// adjusted area; for least squares also the residuals, the statistics and the error ellipses.
// A refused adjustment is its one line of refusal.
std::vector<std::string> adjustmentLines(const Plat& plat, const TraverseAdjustment& adjustment);

}  // namespace veldorin
