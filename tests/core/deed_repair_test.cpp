// Damaged calls read by the closure of the figure: kept only when one reading alone closes it
// within 1:5,000, and always with the closures that decided it.
#include "core/deed_repair.h"

#include <gtest/gtest.h>

#include <string>

namespace veldorin {
namespace {

// A right triangle that closes with S 5°29' E for its first side, not with S 50°29' E.
const char* const kTriangle =
    "Beginning at a pin; thence S. 050 29' E 100 feet; thence N 84°31' E 100 feet; thence N "
    "50°29' W 141.42 feet to the point of beginning.";

TEST(DeedRepair, OneReadingAloneClosesTheFigure) {
    const DeedReading read = readDeed(kTriangle);
    ASSERT_EQ(read.problems.size(), 1u);
    ASSERT_EQ(read.problems[0].candidates.size(), 2u);
    const DeedReading r = repairDeed(read);
    EXPECT_TRUE(r.problems.empty()) << r.problems[0].message;
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(describeCall(r.calls[0]), "S 5 29 E 100 feet");
    ASSERT_TRUE(r.calls[0].repair);
    const DeedRepair& repair = *r.calls[0].repair;
    EXPECT_EQ(repair.words, "S. 050 29' E");
    EXPECT_EQ(repair.reading, "S 5 29 E (the 0 after 05 read as a degree sign)");
    ASSERT_EQ(repair.trials.size(), 2u);
    EXPECT_EQ(repair.trials[0].reading, "S 50 29 E (as printed)");
    EXPECT_LT(repair.trials[0].precision, 5000);
    EXPECT_GE(repair.trials[1].precision, 5000);
    // The calls that were read plainly are not marked.
    EXPECT_FALSE(r.calls[1].repair);
    ASSERT_TRUE(r.closing);
    EXPECT_TRUE(r.closing->hasCourse);
}

TEST(DeedRepair, NoReadingClosesTheFigure) {
    const DeedReading r = repairDeed(readDeed(
        "Beginning at a pin; thence S. 050 29' E 100 feet; thence N 84°31' E 100 feet; thence N "
        "10° W 50 feet to the point of beginning."));
    EXPECT_EQ(r.calls.size(), 2u);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].trials.size(), 2u);
    EXPECT_NE(r.problems[0].message.find("no reading closes the figure within 1:5,000"),
              std::string::npos)
        << r.problems[0].message;
}

TEST(DeedRepair, MoreThanOneReadingClosesTheFigure) {
    // A side of a quarter of a million feet with its last digit unreadable: every digit closes
    // the figure within 1:5,000, so none is taken.
    const DeedReading r = repairDeed(readDeed(
        "Beginning at a pin; thence N 0° E 250000 feet; thence N 90° E 250000 feet; thence S 0° E "
        "250000 feet; thence N 90° W 24999\xEF\xBF\xBD feet to the point of beginning."));
    EXPECT_EQ(r.calls.size(), 3u);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].trials.size(), 10u);
    EXPECT_NE(r.problems[0].message.find("more than one reading closes"), std::string::npos)
        << r.problems[0].message;
}

TEST(DeedRepair, NothingIsChosenWhileAnotherCallIsLeftOut) {
    const DeedReading r =
        repairDeed(readDeed("Beginning at a pin; thence S. 050 29' E 100 feet; thence along the "
                            "creek to a stake; thence "
                            "N 50°29' W 141.42 feet to the point of beginning."));
    ASSERT_EQ(r.problems.size(), 2u);
    EXPECT_TRUE(r.problems[0].trials.empty());
    EXPECT_EQ(r.problems[0].candidates.size(), 2u);
    EXPECT_NE(r.problems[0].message.find("another call is left out"), std::string::npos)
        << r.problems[0].message;
}

}  // namespace
}  // namespace veldorin
