#include "core/closure_ratio.h"

#include <gtest/gtest.h>

namespace veldorin {
namespace {

TEST(ClosureRatio, OneToSoManyUntilTheGapIsTheArithmeticsRounding) {
    struct Case {
        double ratio;
        const char* text;
    };
    const Case kCases[] = {
        {4.2, "1:4"},
        {5000, "1:5,000"},
        {12345.5, "1:12,346"},
        {999'999'999.4, "1:999,999,999"},
        {1e9, "better than 1:1,000,000,000"},
        {4125766315389, "better than 1:1,000,000,000"},
        {1e300, "better than 1:1,000,000,000"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(closureRatioText(c.ratio), c.text) << c.ratio;
}

}  // namespace
}  // namespace veldorin
