// Random keys over the whole program: a short run of fixed seeds for every test run.
#include <gtest/gtest.h>

#include "support/monkey.h"

namespace veldorin::test {
namespace {

TEST(Monkey, SameSeedSameKeys) {
    EXPECT_EQ(monkeyKeys(7, 5000), monkeyKeys(7, 5000));
    EXPECT_NE(monkeyKeys(7, 5000), monkeyKeys(8, 5000));
}

class MonkeySeeds : public ::testing::TestWithParam<unsigned> {};

TEST_P(MonkeySeeds, FiveThousandKeysLeaveEveryCheckHolding) {
    const MonkeyReport r = runMonkey(GetParam(), 5000);
    EXPECT_EQ(r.failure, "");
    EXPECT_EQ(r.keys, 5000);
    EXPECT_GT(r.runs, 1) << "the run never got as far as ending and restarting the program";
}

// Four seeds of 5,000 keys each: 20,000 keys.
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeeds, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace veldorin::test
