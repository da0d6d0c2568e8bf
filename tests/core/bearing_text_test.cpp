#include <gtest/gtest.h>

#include "core/bearing_text.h"
#include "core/units.h"

namespace veldorin {
namespace {

TEST(BearingText, CentralAngleText) {
    struct Case {
        double degrees;
        AngleMode mode;
        const char* text;
    };
    const Case cases[] = {
        {60, AngleMode::Minutes, "60°00'"},           {59.9999, AngleMode::Minutes, "60°00'"},
        {5.1249, AngleMode::Minutes, "5°07'"},  // rounded to the nearest minute
        {5.1251, AngleMode::Minutes, "5°08'"},        {0.004, AngleMode::Minutes, "0°00'"},
        {270.5, AngleMode::Minutes, "270°30'"},       {14.204444, AngleMode::Seconds, "14°12'16\""},
        {29.99999, AngleMode::Seconds, "30°00'00\""}, {359.99, AngleMode::Seconds, "359°59'24\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centralAngleText(c.degrees * kPi / 180, c.mode), c.text) << c.degrees;
}

}  // namespace
}  // namespace veldorin
