// Damaged calls read by the closure of the whole figure: among the candidate readings of the
// damaged words, the one with which the figure closes within the minimum precision is kept, but
// only when no other reading closes it too; otherwise the call stays left out, with every
// candidate and the closure it gives.
#pragma once

#include "core/deed_reader.h"

namespace veldorin {

struct DeedRepairOptions {
    int arcPointCount = 8;
    double minimumPrecision = 5000;  // 1:N
    // More ways of reading than this are not tried: the call stays left out.
    std::size_t maximumTrials = 4096;
    // Nor more than this many calls entered over all the trials, which bounds the time a long
    // description takes (each trial enters the whole figure).
    std::size_t maximumCallsEntered = 4'000'000;
};

// The reading with its damaged calls repaired where the closure decides, and the trials kept on
// the calls it could not decide.
DeedReading repairDeed(DeedReading reading, const DeedRepairOptions& options = {});

// "S 5 29 E (the 0 read as a degree sign): closes 1:18,461" in short.
std::string describeTrial(const DeedTrial& trial);

}  // namespace veldorin
