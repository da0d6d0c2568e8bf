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
                         "1:5,000.\n  Random error of 10.0 seconds a bearing and 0.020 ft + "
                         "20.0 ppm a distance leaves about 0.075 ft; the gap is 14130.3 standard "
                         "errors.\n\n  1. line 3: N 02 43 E 379.13  ->  S 02 43 E 379.13\n     "
                         "north and south swapped\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("  3. line"), std::string::npos);

    const auto j = runShell(kVeldorin + " check --blunders --json PLAT.PLT", dir.path);
    ASSERT_EQ(j.status, 0) << j.err;
    const auto object = nlohmann::json::parse(j.out);
    // Only the changes that leave no more than random error would.
    ASSERT_EQ(object["blunders"].size(), 1u);
    EXPECT_EQ(object["blunders"][0]["line"], 3);
    EXPECT_EQ(object["blunders"][0]["place_known"], true);
    EXPECT_LT(object["blunders"][0]["standard_errors"].get<double>(), 1e-3);
    EXPECT_GT(object["random_error"]["standard_errors"].get<double>(), 10000);
    EXPECT_NEAR(object["random_error"]["expected_gap"].get<double>(), 0.075, 0.001);
    EXPECT_EQ(object["random_error"]["within"], false);
    EXPECT_EQ(object["blunders"][0]["kind"], "north_south_swapped");
    EXPECT_EQ(object["blunders"][0]["changed"], "S0243E379.13");
}

// A real traverse, bearings to the minute and distances to the tenth, closing 1:4,418: within
// the random error of such measurements, and with one call's north and south swapped.
TEST(Review, BlundersAgainstTheRandomErrorStated) {
    ScratchDirectory dir;
    const std::string roundTop =
        "S8624W319\r\nS3101W133.2\r\nS1440W149\r\nS3004E224.8\r\n"
        "N7415E87.3\r\nN5337E157.7\r\nN4435E295\r\nN3558W179.8\r\n";
    writePlat(dir, "ROUNDTOP.PLT", roundTop);
    std::string swapped = roundTop;
    swapped.replace(swapped.find("S3101W"), 1, "N");
    writePlat(dir, "SWAPPED.PLT", swapped);
    const std::string check =
        kVeldorin + " check --blunders --sigma-bearing 30 --sigma-distance 0.1 ";

    const auto r = runShell(check + "ROUNDTOP.PLT", dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  Random error of 30.0 seconds a bearing and 0.100 ft + 0.0 ppm a "
                         "distance leaves about 0.295 ft; the gap is 1.7 standard errors.\n"
                         "  No single blunder is indicated: the gap is within the random error "
                         "expected.\n"),
              std::string::npos)
        << r.out;
    const auto j = nlohmann::json::parse(runShell(check + "--json ROUNDTOP.PLT", dir.path).out);
    EXPECT_TRUE(j["blunders"].empty());
    EXPECT_EQ(j["random_error"]["within"], true);
    EXPECT_NEAR(j["random_error"]["standard_errors"].get<double>(), 1.74, 0.01);

    const auto s = runShell(check + "SWAPPED.PLT", dir.path);
    EXPECT_NE(s.out.find("\n  1. line 2: N 31 01 W 133.2  ->  S 31 01 W 133.2\n"
                         "     north and south swapped\n"),
              std::string::npos)
        << s.out;
    EXPECT_EQ(s.out.find("a call missing"), std::string::npos) << s.out;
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
