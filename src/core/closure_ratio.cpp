#include "core/closure_ratio.h"

#include "core/number_text.h"

namespace veldorin {

std::string closureRatioText(double ratio) {
    if (ratio >= kRatioBeyondMeasure) return "better than 1:1,000,000,000";
    return "1:" + withThousandsSeparators(formatFixed(ratio, 1, 0));
}

}  // namespace veldorin
