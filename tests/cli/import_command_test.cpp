// veldorin import run in a directory of its own: the files it writes, its report, its JSON and
// its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/disk_files.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;

// Three sides of a 100-foot square run north, east and south, and the fourth is an arc back to the
// start. Chord and radius are both 100, so the arc turns through 60 degrees. Heading west and
// curving right, it bows out to the south, and the segment between chord and arc adds 5000 *
// (1.0471976 - 0.8660254) = 905.86 square feet to the square's 10,000.
const char* const kSquareWithArc =
    "Beginning at an iron pin; thence N 0°00' E 100.00 feet; thence N 90°00' E 100.00 feet;\n"
    "thence S 0°00' E 100.00 feet; thence along a curve to the right having a radius of 100.00 "
    "feet and a chord of 100.00 feet, the chord bearing N 90°00' W, to the point of beginning.";

// GoogleTest builds a new fixture for each test, so dir and before belong to one test. The current
// directory belongs to the whole process: SetUp moves it into dir so that bare names such as
// "deed.txt" and "LOT7" resolve there, and TearDown has to move it back.
struct ImportRun : ::testing::Test {
    fs::path dir;
    fs::path before;

    void SetUp() override {
        before = fs::current_path();
        dir = fs::temp_directory_path() /
              ("veldorin-import-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same seed and test name give the same path again, so what an interrupted run left
        // there is cleared first. Otherwise an old PLT or ARC file could satisfy a check or spoil
        // one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    void TearDown() override {
        // The process must step out before the directory is removed: some systems refuse to delete
        // a current directory, and where it does go, the next SetUp has no valid current_path() to
        // save.
        fs::current_path(before);
        fs::remove_all(dir);
    }

    struct Result {
        int status;
        std::string out;
    };
    // Runs one command in this process and returns its status and standard output. The arguments
    // come by value because the program name is put in front of them, where a command line expects
    // argv[0].
    Result run(std::vector<std::string> args) {
        args.insert(args.begin(), "veldorin");
        std::vector<const char*> argv;
        // argv holds pointers into the strings of args. The loop must therefore take references,
        // since a copy would die with each pass, and args must not change again before the call is
        // over.
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        // The complaints go to the process's standard error, as for every subcommand.
        ::testing::internal::CaptureStderr();
        const int status =
            runCommandLine(static_cast<int>(argv.size()), argv.data(), {in, out, err});
        ::testing::internal::GetCapturedStderr();
        // The captured error text is dropped, but it has to be fetched on each run: that ends the
        // capture, and GoogleTest allows just one stderr capture at a time, while many tests call
        // run() twice.
        return {status, out.str()};
    }
};

TEST_F(ImportRun, WritesThePlatAndItsArcFileAndReportsEachCall) {
    writeBytes(dir / "deed.txt", kSquareWithArc);
    // Four arc points split the 60-degree arc into four chords of 15 degrees, each 2 * 100 * sin
    // 7.5° = 26.105 feet. The arc sets out at S 60° W, so the first chord bears S 67°30' W and
    // each next one turns 15 degrees further right. The long chord follows as the line marked C.
    const Result r = run({"import", "deed.txt", "-o", "LOT7", "--arc-points", "4"});
    EXPECT_EQ(r.status, 0) << r.out;
    // The arc of chord and radius 100 bulges left of its westward chord, out of the square.
    EXPECT_EQ(readBytes(dir / "LOT7.PLT"),
              "N0000E100.00\r\nN9000E100.00\r\nS0000E100.00\r\nS6730W26.105A\r\nS8230W26.105A\r\n"
              "N8230W26.105A\r\nN6730W26.105A\r\nN9000W100.000C\r\n");
    // The segment between chord and arc, which the straight courses of the plat can't carry, is
    // kept in this file.
    EXPECT_EQ(readBytes(dir / "LOT7.ARC"), "905.86073706\r\n");
    EXPECT_NE(r.out.find("   4  Ctrl-F2 1: 100.00, 100.00; chord N 90 00 W L"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("   1  N 00 00 E 100.00"), std::string::npos) << r.out;
    // The place is line and column, both counted from 1: the N of the first bearing is the 34th
    // character of the text.
    EXPECT_NE(r.out.find("1:34  N 0°00' E 100.00 feet"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("The area computes to be 0.250  acres.\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("or 10,906 square feet.\n"), std::string::npos) << r.out;
}

TEST_F(ImportRun, ClosureAndAreaAreWhatCheckPrintsForThePlatWritten) {
    writeBytes(dir / "deed.txt", kSquareWithArc);
    const Result imported = run({"import", "deed.txt", "-o", "LOT7", "--arc-points", "4"});
    // This run has to come second, as it reads the LOT7.PLT that import has just written.
    const Result check = run({"check", "LOT7.PLT"});
    const std::string& checked = check.out;
    ASSERT_EQ(check.status, 0) << checked;
    // The figures close the report of both, from two empty lines after the last course on.
    const std::size_t figures = checked.rfind("\n\n\n");
    ASSERT_NE(figures, std::string::npos) << checked;
    const std::string tail = checked.substr(figures);
    // Without this guard a shorter report would make the subtraction below wrap around, and substr
    // would throw instead of failing the test with a message.
    ASSERT_GE(imported.out.size(), tail.size());
    EXPECT_EQ(imported.out.substr(imported.out.size() - tail.size()), tail) << imported.out;
}

TEST_F(ImportRun, JsonNamesTheClosureAndAreaAsCheckDoesAndKeepsItsOwnNamesToo) {
    writeBytes(dir / "deed.txt", kSquareWithArc);
    const Result imported =
        run({"import", "deed.txt", "-o", "LOT7", "--arc-points", "4", "--json"});
    const Result checked = run({"check", "--json", "LOT7.PLT"});
    ASSERT_EQ(checked.status, 0) << checked.out;
    const auto i = nlohmann::json::parse(imported.out);
    const auto c = nlohmann::json::parse(checked.out);
    for (const char* name : {"easting_error", "northing_error", "gap", "traverse_length",
                             "precision_per_10000", "precision_ratio"})
        EXPECT_EQ(i["closure"][name], c["closure"][name]) << name;
    // The plat file's arc area keeps 8 decimals of the one import computed.
    for (const char* name : {"square_feet", "acres"})
        EXPECT_NEAR(i["area"][name].get<double>(), c["area"][name].get<double>(), 1e-8) << name;
    // The square's 10,000 plus the arc's 905.8607, so the arc was added and not taken away.
    EXPECT_NEAR(i["area"]["square_feet"].get<double>(), 10905.8607, 1e-4);
    // The names import gave them before.
    const auto& r = i["closure"];
    for (const auto& [alias, name] : {std::pair{"easting_error_feet", "easting_error"},
                                      {"northing_error_feet", "northing_error"},
                                      {"gap_in_closure_feet", "gap"},
                                      {"traverse_length_feet", "traverse_length"},
                                      {"error_per_10000", "precision_per_10000"}})
        EXPECT_EQ(r[alias], r[name]) << alias;
    EXPECT_EQ(r["area_square_feet"], i["area"]["square_feet"]);
    EXPECT_EQ(r["area_acres"], i["area"]["acres"]);
}

TEST_F(ImportRun, ArcPointsComeFromTheSettingsFileUnlessGiven) {
    writeBytes(dir / "deed.txt", kSquareWithArc);
    std::string settings;
    for (int i = 0; i < 31; ++i)
        settings += "0\r\n";
    writeBytes(dir / "PRINTER.DTA", settings + "16\r\nC\r\n1.0\r\n1.0\r\n");
    run({"import", "deed.txt", "-o", "A"});
    run({"import", "deed.txt", "-o", "B", "--arc-points", "4"});
    // A file that was not written counts as zero lines, so the comparison fails plainly instead of
    // reading an empty optional.
    auto lines = [](const std::optional<std::string>& text) {
        std::size_t n = 0;
        for (char c : text.value_or(""))
            n += c == '\n';
        return n;
    };
    // Three straight sides, one line for each arc point and one for the long chord: 20 lines here,
    // and 8 for B, where the option wins over the file.
    EXPECT_EQ(lines(readBytes(dir / "A.PLT")), 3u + 16 + 1);
    EXPECT_EQ(lines(readBytes(dir / "B.PLT")), 3u + 4 + 1);
}

TEST_F(ImportRun, LeftOutCallsGiveStatusOneAndTheRestIsWritten) {
    writeBytes(dir / "deed.txt",
               "Beginning at a stake; thence N 10° E 100 feet; thence along the creek to a "
               "stake; thence S 80° E 50 feet to a stone.");
    writeBytes(dir / "CREEK.ARC", "12.00000000\r\n");  // from an earlier plat of the name
    const Result r = run({"import", "deed.txt", "-o", "CREEK"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(readBytes(dir / "CREEK.PLT"), "N1000E100\r\nS8000E50\r\n");
    // The new plat has no curve, so the old area of 12 must not stay beside it under the same
    // name.
    EXPECT_FALSE(fs::exists(dir / "CREEK.ARC"));
    // Columns count characters, not bytes: the degree sign before this phrase takes two bytes in
    // UTF-8 and would otherwise push the column to 56.
    EXPECT_NE(r.out.find("1:55  along the creek to a stake"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Line to close, computed:"), std::string::npos) << r.out;
}

// Status 2 stands for a run that yields no plat, whether the text holds no call or can't be read
// at all. Status 1, in the tests around this one, still comes with a written plat.
TEST_F(ImportRun, NoCallWritesNothingAndGivesStatusTwo) {
    writeBytes(dir / "deed.txt", "Lot 7, Block 3 of the Hillcrest Addition.");
    EXPECT_EQ(run({"import", "deed.txt", "-o", "NONE"}).status, 2);
    EXPECT_FALSE(fs::exists(dir / "NONE.PLT"));
    EXPECT_EQ(run({"import", "missing.txt", "-o", "NONE"}).status, 2);
}

TEST_F(ImportRun, JsonCarriesTheOffsetsOfEachCall) {
    const std::string text =
        "Beginning at a stake; thence N 10° E 100 feet;\nthence along the creek to a stake; "
        "thence S 80° E 50 feet to the point of beginning.";
    writeBytes(dir / "deed.txt", text);
    const Result r = run({"import", "deed.txt", "-o", "J", "--json"});
    EXPECT_EQ(r.status, 1);
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["calls"].size(), 2u);
    // Offsets count from 0 and the end is one past the last character: 45 - 29 = 16, the length of
    // "N 10° E 100 feet". The same call is at column 30, since columns count from 1.
    EXPECT_EQ(j["calls"][0]["start"], 29);  // characters: the degree sign counts one
    EXPECT_EQ(j["calls"][0]["end"], 45);
    EXPECT_EQ(j["calls"][0]["words"], "N 10° E 100 feet");
    EXPECT_EQ(j["calls"][0]["entered"], "N 10 00 E 100");
    // The creek phrase goes to left_out and takes no place among the calls, so index 1 is the
    // third phrase of the deed.
    EXPECT_EQ(j["calls"][1]["line"], 2);
    ASSERT_EQ(j["left_out"].size(), 1u);
    EXPECT_EQ(j["left_out"][0]["line"], 2);
    // Columns start over after the line break, and "thence " fills the first seven.
    EXPECT_EQ(j["left_out"][0]["column"], 8);
    EXPECT_EQ(j["left_out"][0]["missing"], "bearing and distance");
    EXPECT_TRUE(j["closing"]["has_course"]);
    EXPECT_EQ(j["plat_file"], "J.PLT");
}

// A right triangle whose first side is printed "S. 050 29' E": it closes only as S 5°29' E.
const char* const kDamagedTriangle =
    "Beginning at a pin; thence S. 050 29' E 100 feet; thence N 84°31' E 100 feet; thence N "
    "50°29' W 141.42 feet to the point of beginning.";

TEST_F(ImportRun, ADamagedCallIsRepairedByTheClosureAndSaysWhy) {
    writeBytes(dir / "deed.txt", kDamagedTriangle);
    const Result r = run({"import", "deed.txt", "-o", "TRI"});
    // Written, but not as printed: status 1.
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(readBytes(dir / "TRI.PLT"), "S0529E100\r\nN8431E100\r\nN5029W141.42\r\n");
    // The reading kept is named once, with its closure, then the other.
    const std::size_t repaired = r.out.find("(repaired: ");
    ASSERT_NE(repaired, std::string::npos) << r.out;
    const std::string sentence = r.out.substr(repaired, r.out.find('\n', repaired) - repaired);
    // rfind with position 0 tests whether the sentence starts with this text. It stops at "closes
    // 1:" so that the exact ratio is left open.
    EXPECT_EQ(sentence.rfind("(repaired: \"S. 050 29' E\" read as S 5 29 E (the 0 after 05 read "
                             "as a degree sign): closes 1:",
                             0),
              0u)
        << sentence;
    // As printed, the first side misses the start by about 76.5 feet in a traverse of 341.42,
    // which is 1:4. With S 5°29' E the first two sides meet at a right angle, and their diagonal
    // of 141.4214 matches the printed 141.42.
    EXPECT_NE(sentence.find("; the other reading S 50 29 E (as printed): closes 1:4)"),
              std::string::npos)
        << sentence;
    EXPECT_EQ(sentence.find("read as a degree sign", sentence.find("read as a degree sign") + 1),
              std::string::npos)
        << sentence;
    const Result j = run({"import", "deed.txt", "-o", "TRI", "--json"});
    const auto json = nlohmann::json::parse(j.out);
    const auto& repair = json["calls"][0]["repair"];
    EXPECT_EQ(repair["words"], "S. 050 29' E");
    ASSERT_EQ(repair["candidates"].size(), 2u);
    // The JSON lists the readings with the printed one first, whichever was kept, while the
    // sentence in the report starts with the one kept.
    EXPECT_LT(repair["candidates"][0]["precision"].get<double>(), 5000);
    EXPECT_GE(repair["candidates"][1]["precision"].get<double>(), 5000);
    EXPECT_TRUE(json["calls"][1]["repair"].is_null());
}

// Repaired, the square closes but for the rounding of the arithmetic: no ratio of a billion or
// more is printed as though it were measured. The JSON keeps the number.
TEST_F(ImportRun, ARepairThatClosesToTheArithmeticsRoundingGivesNoRatio) {
    // The first distance has a capital letter O in place of a zero. Read as 100, it makes a square
    // turned by 10 degrees whose opposite sides cancel, so what remains of the gap is
    // floating-point noise. In a traverse of 400 feet, a ratio of a billion means a gap under
    // 0.0000004 feet.
    writeBytes(dir / "deed.txt",
               "Beginning at a pin; thence N 10° E 1O0 feet; thence S 80° E 100 feet; thence S 10° "
               "W 100 feet; thence N 80° W 100 feet to the point of beginning.");
    const Result r = run({"import", "deed.txt", "-o", "SQ"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("(repaired: \"1O0 feet\" read as 100 feet (the O read as 0): closes "
                         "better than 1:1,000,000,000)"),
              std::string::npos)
        << r.out;
    const Result j = run({"import", "deed.txt", "-o", "SQ", "--json"});
    const auto json = nlohmann::json::parse(j.out);
    EXPECT_GE(json["calls"][0]["repair"]["candidates"][0]["precision"].get<double>(), 1e9);
    EXPECT_TRUE(json["closure"]["precision_ratio"].is_number());
}

TEST_F(ImportRun, StrictLeavesADamagedCallOutWithItsReadings) {
    writeBytes(dir / "deed.txt", kDamagedTriangle);
    const Result r = run({"import", "deed.txt", "-o", "TRI", "--strict", "--json"});
    EXPECT_EQ(r.status, 1);
    // With --strict the damaged side is missing from the plat, though the closure could have
    // settled its reading as in the repair test above.
    EXPECT_EQ(readBytes(dir / "TRI.PLT"), "N8431E100\r\nN5029W141.42\r\n");
    const auto json = nlohmann::json::parse(r.out);
    ASSERT_EQ(json["left_out"].size(), 1u);
    const auto& candidates = json["left_out"][0]["candidates"];
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[1]["reading"], "S 5 29 E (the 0 after 05 read as a degree sign)");
    // The readings are still listed in the same order, but without a closure figure to choose by.
    EXPECT_TRUE(candidates[1]["precision"].is_null());
}

TEST_F(ImportRun, TiesAreReportedApartFromTheCalls) {
    writeBytes(dir / "deed.txt",
               "Beginning at a point which bears N. 32° 39′ W., 1,538.36 meters from M.B.M. 27, "
               "thence N. 87° 58′ E., 125.70 m. to point 2; thence S. 2° 02’E., 174.92 m. to point "
               "3; thence S. 87° 58’W., 125.66 m. to point 4; thence N. 2° 03’W., 174.92 m. to the "
               "point of beginning; declination 2° 11′ E.");
    const Result r = run({"import", "deed.txt", "-o", "LOT", "--json"});
    // Ties and notes don't count as calls left out, so the status stays 0.
    EXPECT_EQ(r.status, 0) << r.out;
    const auto json = nlohmann::json::parse(r.out);
    // The bearing and distance to the monument look like a call but only place the starting point.
    // Counted as a side, they would give five calls and throw the figure far from closing.
    EXPECT_EQ(json["calls"].size(), 4u);
    ASSERT_EQ(json["ties"].size(), 2u);
    EXPECT_EQ(json["ties"][0]["words"],
              "Beginning at a point which bears N. 32° 39′ W., 1,538.36 meters from M.B.M. 27");
    EXPECT_EQ(json["ties"][1]["what"], "note");
    const Result text = run({"import", "deed.txt", "-o", "LOT"});
    EXPECT_NE(
        text.out.find("Ties and notes (they place points or tell of the land; not in the plat):\n"
                      "     -  1:1  Beginning at a point which bears"),
        std::string::npos)
        << text.out;
}

TEST_F(ImportRun, AzimuthsFromWhereTheDescriptionDoesNotSay) {
    // The four courses form a rectangle, which closes just as well when turned by 180 degrees. The
    // closure therefore can't tell north from south as the origin of the azimuths.
    writeBytes(
        dir / "deed.txt",
        "Beginning at a pipe, and running by true azimuths:\n1. 162°16', 110.00 feet;\n2. "
        "252°16', 337.54 feet;\n3. 342°16', 110.00 feet;\n4. 72°16', 337.54 feet to the point of "
        "beginning.");
    // From north unless told: the calls rest on it, so the status is 1.
    const Result unsaid = run({"import", "deed.txt", "-o", "AZ"});
    EXPECT_EQ(unsaid.status, 1) << unsaid.out;
    // From north, 162°16' lies 180° - 162°16' = 17°44' short of south on the east side. From
    // south, the same azimuth points the opposite way, N 17°44' W. Eleven characters cover the
    // bearing and the start of the distance.
    EXPECT_EQ(readBytes(dir / "AZ.PLT").value_or("").substr(0, 11), "S1744E110.0");
    const Result told = run({"import", "deed.txt", "-o", "AZ", "--azimuths-from", "south"});
    EXPECT_EQ(told.status, 0) << told.out;
    EXPECT_EQ(readBytes(dir / "AZ.PLT").value_or("").substr(0, 11), "N1744W110.0");
}

TEST_F(ImportRun, AClosingCallWithoutFiguresIsLeftOut) {
    writeBytes(dir / "deed.txt",
               "Beginning at a stake; thence N 10° E 100 feet; thence S 80° E 50 feet; thence on a "
               "straight line to the point of beginning.");
    const Result r = run({"import", "deed.txt", "-o", "OPEN"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(
        r.out.find("on a straight line to the point of beginning\n        the closing call has "
                   "no bearing or distance; the line to close stands for it"),
        std::string::npos)
        << r.out;
    // The two courses written stand at right angles, so about 111.8 feet remain open, and the
    // report gives that line as a computed one instead of making it a call.
    EXPECT_NE(r.out.find("Line to close, computed:"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace veldorin
