#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_plats.h"
#include "compute/results_report.h"
#include "core/number_text.h"
#include "support/program_run.h"
#include "support/shell_run.h"

namespace veldorin {
namespace {

using test::linesOf;
using test::PlatCase;
using test::runShell;
using test::ScratchDirectory;
using test::withoutTrailingBlanks;

const std::string kVeldorin = test::veldorinBinary();

std::string chainsFlag(const PlatCase& c) {
    return c.unit == DistanceUnit::Chains ? " --chains" : "";
}

// F2 to the console, headless: the screen as it waits at the end of the report, bottom
// aligned with what check printed (a long report scrolls its head off the screen).
TEST(Check, PrintsTheReportOfF2) {
    for (const PlatCase& c : {test::kSquare, test::kArcTriangle, test::kSecondsChains}) {
        ScratchDirectory dir;
        const std::string file = test::writePlatFiles(dir.path, c);
        const auto check = runShell(kVeldorin + " check" + chainsFlag(c) + " " + file, dir.path);
        ASSERT_EQ(check.status, 0) << check.err;
        EXPECT_EQ(check.err, "");
        std::vector<std::string> printed = linesOf(check.out);
        // The report of F2; words on the figure's shape may follow it.
        const std::size_t reportLines = 5 + c.courses.size() + 12;
        ASSERT_GE(printed.size(), reportLines) << c.name;
        printed.resize(reportLines);

        test::ProgramRun r;
        r.program.con.monitorType = "C";
        test::fillPlat(r.program.plat, c);
        ASSERT_EQ(r.runPart("1", printResults).end, test::End::ScriptExhausted);
        int pause = 0;
        for (int row = 1; row <= 25; ++row)
            if (r.row(row).starts_with("PRESS ANY KEY TO CONTINUE")) pause = row;
        ASSERT_GT(pause, 0);

        std::vector<std::string> expected = printed;
        expected.insert(expected.end(), {"", "", "PRESS ANY KEY TO CONTINUE"});
        ASSERT_GE(expected.size(), static_cast<std::size_t>(pause));
        for (int row = pause, i = static_cast<int>(expected.size()) - 1; row >= 1; --row, --i)
            EXPECT_EQ(withoutTrailingBlanks(expected[static_cast<std::size_t>(i)]),
                      withoutTrailingBlanks(r.row(row)))
                << c.name << " row " << row;
    }
}

TEST(Check, SeveralPlatsEachUnderItsName) {
    ScratchDirectory dir;
    test::writePlatFiles(dir.path, test::kSquare);
    test::writePlatFiles(dir.path, test::kOpenSquare);
    const auto check = runShell(kVeldorin + " check SQUARE.PLT OPEN.PLT", dir.path);
    ASSERT_EQ(check.status, 0);
    const auto lines = linesOf(check.out);
    EXPECT_EQ(lines[0], "==> SQUARE.PLT <==");
    EXPECT_EQ(lines[22], "");
    EXPECT_EQ(lines[23], "==> OPEN.PLT <==");
    EXPECT_EQ(lines.size(), 2 * (1 + 21) + 1u);
}

// The numbers of the F1 screen, headless, against the unrounded JSON rounded as the screen
// rounds them.
TEST(Check, JsonAgreesWithTheResultsScreen) {
    for (const PlatCase& c :
         {test::kSquare, test::kOpenSquare, test::kArcTriangle, test::kSecondsChains}) {
        ScratchDirectory dir;
        const std::string file = test::writePlatFiles(dir.path, c);
        const auto check =
            runShell(kVeldorin + " check --json" + chainsFlag(c) + " " + file, dir.path);
        ASSERT_EQ(check.status, 0) << check.err;
        ASSERT_EQ(linesOf(check.out).size(), 1u);
        const auto json = nlohmann::json::parse(check.out);

        test::ProgramRun r;
        r.program.con.monitorType = "C";
        test::fillPlat(r.program.plat, c);
        r.runPart("", showResults);
        auto shown = [&](int row) { return withoutTrailingBlanks(r.row(row)).substr(20); };
        const auto& closure = json["closure"];
        EXPECT_EQ(shown(7), "The easting error  is " +
                                formatFixed(closure["easting_error"].get<double>(), 5, 4) +
                                " feet.");
        EXPECT_EQ(shown(8), "The northing error is " +
                                formatFixed(closure["northing_error"].get<double>(), 5, 4) +
                                " feet.");
        EXPECT_EQ(shown(9), "The gap in closure is " +
                                formatFixed(closure["gap"].get<double>(), 5, 4) + " feet.");
        EXPECT_EQ(shown(12), "         " +
                                 formatFixed(closure["precision_per_10000"].get<double>(), 5, 2) +
                                 " per 10,000");
        EXPECT_EQ(shown(14), "The area computes to be  " +
                                 formatFixed(json["area"]["acres"].get<double>(), 5, 4) +
                                 "  acres.");
        EXPECT_EQ(shown(16), "or " +
                                 withThousandsSeparators(trimLeadingBlanks(formatFixed(
                                     json["area"]["square_feet"].get<double>(), 12, 0))) +
                                 " square feet.");

        EXPECT_EQ(json["file"], file);
        EXPECT_EQ(json["angles"], c.mode == AngleMode::Seconds ? "seconds" : "minutes");
        EXPECT_EQ(json["units"], c.unit == DistanceUnit::Chains ? "chains" : "feet");
        EXPECT_EQ(json["courses"].size(), c.courses.size());
        EXPECT_DOUBLE_EQ(json["arc_area"].get<double>(), c.arcArea);
    }
}

TEST(Check, JsonOfACourse) {
    ScratchDirectory dir;
    const std::string file = test::writePlatFiles(dir.path, test::kArcTriangle);
    const auto check = runShell(kVeldorin + " check --json " + file, dir.path);
    const auto json = nlohmann::json::parse(check.out);
    const auto& first = json["courses"][0];
    EXPECT_EQ(first["line"], 1);
    EXPECT_EQ(first["text"], "N2230E26.105A");
    EXPECT_EQ(first["kind"], "arc tracing");
    EXPECT_EQ(first["bearing"], "N 22°30' E");
    EXPECT_DOUBLE_EQ(first["bearing_degrees"].get<double>(), 22.5);
    EXPECT_DOUBLE_EQ(first["distance_feet"].get<double>(), 26.105);
    EXPECT_NEAR(first["latitude"].get<double>(), 26.105 * std::cos(22.5 / 57.2957795131), 1e-12);
    EXPECT_NEAR(first["easting"].get<double>(), 26.105 * std::sin(22.5 / 57.2957795131), 1e-12);
    // The chord starts again where the arc started, and ends where the arc ends.
    const auto& chord = json["courses"][4];
    EXPECT_EQ(chord["kind"], "chord");
    EXPECT_NEAR(chord["northing"].get<double>(), 100 / std::sqrt(2), 1e-9);
    EXPECT_NEAR(json["courses"][3]["northing"].get<double>(), 100 / std::sqrt(2), 0.002);
    EXPECT_EQ(json["courses"][5]["kind"], "course");
    // The arc's tracing courses are not part of the traverse; the chord is.
    EXPECT_NEAR(json["closure"]["traverse_length"].get<double>(), 341.421, 1e-9);
    EXPECT_NEAR(json["area"]["square_feet"].get<double>(), 5000 + 905.86, 0.01);
    EXPECT_EQ(json["line_to_close"]["unit"], "feet");
    // The arc still climbs on its last tracing course.
    EXPECT_EQ(json["extents"]["max_northing_line"], 4);
    EXPECT_EQ(json["extents"]["max_easting_line"], 6);
}

// The triangle of kArcTriangle from another corner: a straight course, then the arc.
TEST(Check, JsonArcAfterACourseStartsWhereItsChordStarts) {
    ScratchDirectory dir;
    const PlatCase arcSecond{"ARC2",
                             {"N9000W141.421", "N2230E26.105A", "N3730E26.105A", "N5230E26.105A",
                              "N6730E26.105A", "N4500E100.000C", "S4500E100"},
                             AngleMode::Minutes,
                             DistanceUnit::Feet,
                             905.86};
    const std::string file = test::writePlatFiles(dir.path, arcSecond);
    const auto json =
        nlohmann::json::parse(runShell(kVeldorin + " check --json " + file, dir.path).out);
    const auto& courses = json["courses"];
    ASSERT_EQ(courses.size(), 7u);
    auto start = [&](std::size_t i, const char* axis, const char* step) {
        return courses[i][axis].get<double>() - courses[i][step].get<double>();
    };
    const double north = courses[0]["northing"].get<double>();
    const double east = courses[0]["easting"].get<double>();
    ASSERT_NEAR(east, -141.421, 1e-9);
    // The first tracing course and the chord both start at the end of line 1.
    for (const std::size_t i : {1u, 5u}) {
        EXPECT_EQ(courses[i]["kind"], i == 1 ? "arc tracing" : "chord");
        EXPECT_NEAR(start(i, "northing", "latitude"), north, 1e-9) << i;
        EXPECT_NEAR(start(i, "easting", "departure"), east, 1e-9) << i;
    }
    // The tracing courses end where the chord ends, to the arc's three decimals.
    EXPECT_NEAR(courses[4]["northing"].get<double>(), courses[5]["northing"].get<double>(), 0.002);
    EXPECT_NEAR(courses[4]["easting"].get<double>(), courses[5]["easting"].get<double>(), 0.002);
}

// A chains plat's line to close is in chains, though every other length is in feet.
TEST(Check, JsonLineToCloseOfAChainsPlatInChains) {
    ScratchDirectory dir;
    test::writeBytes(dir.path / "CHAINS.PLT", "N0000E1\r\nN9000E1\r\nS0000E1\r\n");
    const auto r = runShell(kVeldorin + " check --json --chains CHAINS.PLT", dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_DOUBLE_EQ(json["closure"]["gap"].get<double>(), 66);
    EXPECT_DOUBLE_EQ(json["line_to_close"]["distance"].get<double>(), 1.0);
    EXPECT_EQ(json["line_to_close"]["unit"], "chains");
    EXPECT_EQ(json["line_to_close"]["text"], "N9000W1.000");
}

TEST(Check, JsonOfAnOpenSquare) {
    ScratchDirectory dir;
    const std::string file = test::writePlatFiles(dir.path, test::kOpenSquare);
    const auto json =
        nlohmann::json::parse(runShell(kVeldorin + " check --json " + file, dir.path).out);
    EXPECT_NEAR(json["closure"]["easting_error"].get<double>(), -0.5, 1e-9);
    EXPECT_NEAR(json["closure"]["precision_ratio"].get<double>(), 801, 1e-6);
    EXPECT_EQ(json["line_to_close"]["shown"], "N 90 00 00 E 0.500");
    EXPECT_EQ(json["line_to_close"]["text"], "N9000E0.500");
    EXPECT_NEAR(json["extents"]["min_easting"].get<double>(), -0.5, 1e-9);
    EXPECT_EQ(json["extents"]["min_easting_line"], 4);
    EXPECT_NEAR(json["extents"]["east_west_size"].get<double>(), 100.5, 1e-9);
}

// The area of the figure as closed, and which way it turns, beside the report's own figure; in
// words after the report where the report's sign would mislead.
TEST(Check, TheClosedAreaAndTheTurnOfTheFigure) {
    struct Case {
        test::PlatCase plat;
        const char* orientation;
        double areaClosed;
        std::string words;  // the first words after the report; "" for none
    } cases[] = {
        {test::kSquare, "clockwise", 10000, ""},
        {{"CCW", {"N9000E100", "N0000E100", "N9000W100", "S0000E100"}},
         "counter-clockwise",
         -10000,
         "  The courses run counter-clockwise, so the area above is negative; the figure"},
        {{"BOWTIE", {"N0000E100", "S4500E141.421356", "N0000E100"}},
         "self-crossing",
         0,
         "  The figure crosses itself (line 2 crosses the line to close): the area above"},
        {{"LINE", {"N0000E100", "S0000E100"}}, "none", 0, "  The courses enclose no area."},
    };
    for (const Case& c : cases) {
        ScratchDirectory dir;
        const std::string file = test::writePlatFiles(dir.path, c.plat);
        const auto json =
            nlohmann::json::parse(runShell(kVeldorin + " check --json " + file, dir.path).out);
        EXPECT_EQ(json["orientation"], c.orientation) << file;
        EXPECT_NEAR(json["area_closed"]["square_feet"].get<double>(), c.areaClosed, 1e-3) << file;
        EXPECT_NEAR(json["area_closed"]["acres"].get<double>(), c.areaClosed / 43560, 1e-7) << file;
        EXPECT_EQ(json.contains("crossing_lines"), c.orientation == std::string("self-crossing"));
        if (json.contains("crossing_lines")) {
            EXPECT_EQ(json["crossing_lines"], nlohmann::json::array({2, 4}));
        }

        const auto lines = linesOf(runShell(kVeldorin + " check " + file, dir.path).out);
        const std::size_t report = 5 + c.plat.courses.size() + 12;
        if (c.words.empty()) {
            EXPECT_EQ(lines.size(), report) << file;
        } else {
            ASSERT_GT(lines.size(), report + 1) << file;
            EXPECT_EQ(lines[report], "") << file;
            EXPECT_EQ(lines[report + 1], c.words) << file;
        }
    }
}

TEST(Check, MinPrecisionSetsTheExitStatus) {
    ScratchDirectory dir;
    test::writePlatFiles(dir.path, test::kSquare);
    test::writePlatFiles(dir.path, test::kOpenSquare);
    test::writeBytes(dir.path / "BAD.PLT", "N0000E100\r\nX\r\n");
    struct Case {
        std::string arguments;
        int status;
        std::string summary;
    };
    const Case cases[] = {
        {"--min-precision 800 OPEN.PLT", 0, "veldorin: 1 of 1 plat closes to 1:800 or better\n"},
        {"--min-precision 801 OPEN.PLT", 0, "veldorin: 1 of 1 plat closes to 1:801 or better\n"},
        {"--min-precision 802 OPEN.PLT", 1, "veldorin: 0 of 1 plat closes to 1:802 or better\n"},
        {"--min-precision 5000 SQUARE.PLT OPEN.PLT", 1,
         "veldorin: 1 of 2 plats close to 1:5,000 or better\n"},
        {"--min-precision 100 SQUARE.PLT OPEN.PLT", 0,
         "veldorin: 2 of 2 plats close to 1:100 or better\n"},
        {"--min-precision 100 SQUARE.PLT BAD.PLT", 2,
         "veldorin: BAD.PLT:2: \"X\" does not start with N or S\n"
         "veldorin: 1 of 1 plat closes to 1:100 or better; 1 not checked\n"},
        {"SQUARE.PLT OPEN.PLT", 0, "veldorin: 2 plats checked\n"},
        {"SQUARE.PLT", 0, ""},
    };
    for (const Case& c : cases) {
        const auto r = runShell(kVeldorin + " check --json " + c.arguments, dir.path);
        EXPECT_EQ(r.status, c.status) << c.arguments;
        EXPECT_EQ(r.err, c.summary) << c.arguments;
    }
    const auto r = runShell(kVeldorin + " check --json --min-precision 802 OPEN.PLT", dir.path);
    EXPECT_EQ(nlohmann::json::parse(r.out)["meets_min_precision"], false);
}

TEST(Check, BadPlatsAreNamedAndSkipped) {
    ScratchDirectory dir;
    test::writePlatFiles(dir.path, test::kSquare);
    test::writeBytes(dir.path / "BAD.PLT",
                     "N0000E100\r\nN9500E100\r\nS0000E1x0\r\nN9000X100\r\nN0060E1\r\n\r\n"
                     "S0000E100A\r\n");
    test::writeBytes(dir.path / "SECS.PLT", "N000000E100\r\nN9000E100\r\n");
    test::writeBytes(dir.path / "ARCBAD.PLT", "N0000E100\r\n");
    test::writeBytes(dir.path / "ARCBAD.ARC", "lots\r\n");
    std::filesystem::create_directory(dir.path / "DIR.PLT");
    const auto r = runShell(
        kVeldorin + " check --json BAD.PLT SQUARE.PLT NONE.PLT SECS.PLT ARCBAD.PLT DIR.PLT",
        dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "veldorin: BAD.PLT:2: \"N9500E100\": the bearing is more than 90 degrees\n"
              "veldorin: BAD.PLT:3: \"S0000E1x0\": the distance \"1x0\" is not a number\n"
              "veldorin: BAD.PLT:4: \"N9000X100\": no E or W after the minutes\n"
              "veldorin: BAD.PLT:5: \"N0060E1\": the minutes are 60 or more\n"
              "veldorin: BAD.PLT:6: an empty line is not a course\n"
              "veldorin: NONE.PLT: cannot be read: No such file or directory\n"
              "veldorin: SECS.PLT:2: \"N9000E100\": the seconds are not two digits\n"
              "veldorin: ARCBAD.ARC:1: \"lots\" is not an arc area\n"
              "veldorin: DIR.PLT: no plat file (.PLT) in it\n"
              "veldorin: 1 plat checked; 4 not checked; 1 directory not checked\n");
    // The good plat is still checked, and each of the others is an object with its error, in
    // the order given.
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 6u);
    std::vector<nlohmann::json> objects;
    for (const std::string& line : lines)
        objects.push_back(nlohmann::json::parse(line));
    EXPECT_EQ(objects[1]["file"], "SQUARE.PLT");
    EXPECT_FALSE(objects[1].contains("error"));
    const char* files[] = {"BAD.PLT", "", "NONE.PLT", "SECS.PLT", "ARCBAD.PLT", "DIR.PLT"};
    for (std::size_t i : {0u, 2u, 3u, 4u, 5u}) {
        EXPECT_EQ(objects[i]["file"], files[i]);
        EXPECT_EQ(objects[i].size(), 2u) << objects[i];
    }
    EXPECT_EQ(objects[0]["error"],
              "BAD.PLT:2: \"N9500E100\": the bearing is more than 90 degrees; "
              "BAD.PLT:3: \"S0000E1x0\": the distance \"1x0\" is not a number; "
              "BAD.PLT:4: \"N9000X100\": no E or W after the minutes; "
              "BAD.PLT:5: \"N0060E1\": the minutes are 60 or more; "
              "BAD.PLT:6: an empty line is not a course");
    EXPECT_EQ(objects[2]["error"], "NONE.PLT: cannot be read: No such file or directory");
    EXPECT_EQ(objects[4]["error"], "ARCBAD.ARC:1: \"lots\" is not an arc area");
    EXPECT_EQ(objects[5]["error"], "DIR.PLT: no plat file (.PLT) in it");
}

// Plats as text editors save them: each of these is the open square, and a line that is no
// course is still named by its line.
TEST(Check, PlatsAsTextEditorsSaveThem) {
    struct Case {
        const char* name;
        std::string bytes;
        int status;
        std::string err;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBFN0000E100\nN9000E100\nS0000E100\nN9000W100.5\n", 0, ""},
        {"trailing blanks and tabs", "N0000E100 \r\nN9000E100\t\r\nS0000E100  \r\nN9000W100.5 \r\n",
         0, ""},
        {"empty lines at the end", "N0000E100\nN9000E100\nS0000E100\nN9000W100.5\n\n\n  \n", 0, ""},
        {"a word after the last course",
         "\xEF\xBB\xBFN0000E100\nN9000E100\nS0000E100\nN9000W100.5\n\nEND\n", 2,
         "veldorin: LOT.PLT:5: an empty line is not a course\n"
         "veldorin: LOT.PLT:6: \"END\" does not start with N or S\n"},
        {"a note in the middle", "N0000E100\nN9000E100 see deed\nS0000E100\nN9000W100.5\n", 2,
         "veldorin: LOT.PLT:2: \"N9000E100 see deed\": the distance \"100 see deed\" is not a "
         "number\n"},
    };
    for (const Case& c : cases) {
        ScratchDirectory dir;
        test::writeBytes(dir.path / "LOT.PLT", c.bytes);
        const auto r = runShell(kVeldorin + " check --json LOT.PLT", dir.path);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
        if (c.status != 0) continue;
        const auto json = nlohmann::json::parse(r.out);
        EXPECT_EQ(json["courses"].size(), 4u) << c.name;
        EXPECT_NEAR(json["closure"]["precision_ratio"].get<double>(), 801, 1e-6) << c.name;
    }
}

// A distance longer than its ten columns is refused by its line, not cut to them.
TEST(Check, ADistanceLongerThanItsColumnsIsRefused) {
    ScratchDirectory dir;
    test::writeBytes(dir.path / "LONG.PLT", "N0000E100\r\nN9000E123.4567891\r\n");
    const auto r = runShell(kVeldorin + " check LONG.PLT", dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("veldorin: LONG.PLT:2: \"N9000E123.4567891\": the distance "
                         "\"123.4567891\" is longer than its 10 columns\n"),
              std::string::npos)
        << r.err;
}

TEST(Check, APlatOfMoreCoursesThanItCanHold) {
    ScratchDirectory dir;
    std::string lines;
    for (int i = 0; i < 32768; ++i)
        lines += "N0000E1\r\n";
    test::writeBytes(dir.path / "LONG.PLT", lines);
    const auto r = runShell(kVeldorin + " check LONG.PLT", dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "veldorin: LONG.PLT:32768: a plat holds at most 32,767 courses\n");
    EXPECT_EQ(r.out, "");
}

TEST(Check, TheArcFileIsFoundInAnyCase) {
    ScratchDirectory dir;
    test::writeBytes(dir.path / "lot.plt", "N0000E100\r\n");
    test::writeBytes(dir.path / "Lot.Arc", "12.5\r\n");
    const auto r = runShell(kVeldorin + " check --json lot.plt", dir.path);
    EXPECT_DOUBLE_EQ(nlohmann::json::parse(r.out)["arc_area"].get<double>(), 12.5);
}

TEST(Check, UsageErrors) {
    ScratchDirectory dir;
    for (const char* arguments : {"check", "check --min-precision -5 X.PLT", "frobnicate"}) {
        const auto r = runShell(kVeldorin + " " + arguments, dir.path);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_NE(r.err, "") << arguments;
    }
    const auto help = runShell(kVeldorin + " --help", dir.path);
    EXPECT_EQ(help.status, 0);
    for (const char* name : {"check", "batch", "plot"})
        EXPECT_NE(help.out.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace veldorin
