#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/shell_run.h"

namespace veldorin {
namespace {

using test::runShell;
using test::ScratchDirectory;

const std::string kVeldorin = test::veldorinBinary();

void writePlat(const ScratchDirectory& dir, const std::string& name, const std::string& lines) {
    std::ofstream(dir.path / name, std::ios::binary) << lines;
}

// A closed five-sided figure with the north and south of its third call swapped.
const std::string kSpoiled =
    "N8325E211.52\r\nS6201E374.21\r\nN0243E379.13\r\nN5417W670.18\r\nN0556W139.55\r\n";
// A published traverse that closes 1:12,116 (Mahun, Traverse Computations, chapter E).
const std::string kTraverse =
    "S680535W472.68\r\nN194600W216.13\r\nN455520E276.52\r\nS545915E382.24\r\n";

TEST(Review, BlundersNameTheWrongCallFirst) {
    ScratchDirectory dir;
    writePlat(dir, "PLAT.PLT", kSpoiled);
    const auto r = runShell(kVeldorin + " check --blunders --top 2 PLAT.PLT", dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("WHICH CALL IS WRONG\n  The plat closes 1:2 (gap 757.408 ft); required "
                         "1:5,000.\n\n  1. line 3: N 02 43 E 379.13  ->  S 02 43 E 379.13\n     "
                         "north and south swapped\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("  3. line"), std::string::npos);

    const auto j = runShell(kVeldorin + " check --blunders --json PLAT.PLT", dir.path);
    ASSERT_EQ(j.status, 0) << j.err;
    const auto object = nlohmann::json::parse(j.out);
    ASSERT_EQ(object["blunders"].size(), 5u);
    EXPECT_EQ(object["blunders"][0]["line"], 3);
    EXPECT_EQ(object["blunders"][0]["kind"], "north_south_swapped");
    EXPECT_EQ(object["blunders"][0]["changed"], "S0243E379.13");
}

TEST(Review, AWellClosingPlatNeedsNoSearch) {
    ScratchDirectory dir;
    writePlat(dir, "GOOD.PLT", kTraverse);
    const auto r = runShell(kVeldorin + " check --blunders GOOD.PLT", dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  The plat closes 1:12,116, within the 1:5,000 required: no call needs "
                         "changing."),
              std::string::npos)
        << r.out;
}

TEST(Review, AdjustmentsPrintTheAdjustedArea) {
    ScratchDirectory dir;
    writePlat(dir, "GOOD.PLT", kTraverse);
    for (const char* method : {"compass", "transit", "least-squares"}) {
        const auto r = runShell(kVeldorin + " check --adjust " + method + " GOOD.PLT", dir.path);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("  Adjusted area: 102,93"), std::string::npos) << method << r.out;
    }
    const auto ls = runShell(kVeldorin +
                                 " check --adjust least-squares --sigma-bearing 5 "
                                 "--sigma-distance 0.01,10 --json GOOD.PLT",
                             dir.path);
    ASSERT_EQ(ls.status, 0) << ls.err;
    const auto object = nlohmann::json::parse(ls.out);
    EXPECT_EQ(object["adjustment"]["method"], "least-squares");
    EXPECT_EQ(object["adjustment"]["statistics"]["redundancy"], 2);
    EXPECT_EQ(object["adjustment"]["corners"].size(), 4u);
}

TEST(Review, AdjustmentRefusals) {
    ScratchDirectory dir;
    writePlat(dir, "PLAT.PLT", kSpoiled);
    const auto r = runShell(kVeldorin + " check --adjust compass PLAT.PLT", dir.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "veldorin: PLAT.PLT: The plat does not close well enough to be adjusted: it closes "
              "1:2, worse than the 1:5,000 required (gap 757.408 ft).\n");
    const auto bad =
        runShell(kVeldorin + " check --adjust compass --sigma-distance x PLAT.PLT", dir.path);
    EXPECT_EQ(bad.status, 2);
}

TEST(Review, BatchSearchesWhenAsked) {
    ScratchDirectory dir;
    const auto r = runShell(kVeldorin + " batch", dir.path,
                            "{\"id\":1,\"courses\":[\"N8325E211.52\",\"S6201E374.21\","
                            "\"N0243E379.13\",\"N5417W670.18\",\"N0556W139.55\"],"
                            "\"blunders\":true,\"top\":1}\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto object = nlohmann::json::parse(r.out);
    ASSERT_EQ(object["blunders"].size(), 1u);
    EXPECT_EQ(object["blunders"][0]["line"], 3);
}

}  // namespace
}  // namespace veldorin
