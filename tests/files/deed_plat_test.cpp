// Whole descriptions read from their words and entered into a plat give the same plat files as
// typing the same calls on the entry screen and saving them with F6.
#include "core/deed_plat.h"

#include <gtest/gtest.h>

#include <string>

#include "core/closure.h"
#include "core/number_text.h"
#include "core/plat_file.h"
#include "support/disk_files.h"
#include "support/program_run.h"

namespace veldorin {
namespace {

using test::ProgramRun;
using test::readBytes;

void writeSettings(const ProgramRun& r, int arcPoints) {
    std::string lines;
    for (const char* line : {"15", "0",  "0",  "0",  "18", "0",  "0",    "0",  "27", "65", "1",
                             "0",  "27", "50", "0",  "0",  "27", "65",   "12", "0",  "27", "71",
                             "0",  "0",  "27", "72", "0",  "0",  "17.1", "N",  "248"})
        lines += std::string(line) + "\r\n";
    lines += std::to_string(arcPoints) + "\r\nC\r\n1.0\r\n1.0\r\n";
    test::writeBytes(r.io.directory() / "PRINTER.DTA", lines);
}

struct Files {
    std::string plt;
    std::optional<std::string> arc;
};

// The files F6 writes after the keys are typed into a new plat.
Files typed(const std::string& keys, int arcPoints) {
    ProgramRun r;
    writeSettings(r, arcPoints);
    r.run(keys + "<F6>TYPED<Enter>");
    const auto plt = readBytes(r.io.directory() / "TYPED.PLT");
    EXPECT_TRUE(plt.has_value()) << keys;
    return {plt.value_or(""), readBytes(r.io.directory() / "TYPED.ARC")};
}

// The files the importer makes of the description.
Files imported(const std::string& words, int arcPoints, DeedPlat* out = nullptr) {
    const DeedReading reading = readDeed(words);
    EXPECT_TRUE(reading.problems.empty()) << reading.problems[0].message;
    DeedPlat deedPlat = platFromDeed(reading, arcPoints);
    EXPECT_TRUE(deedPlat.problems.empty()) << deedPlat.problems[0].message;
    Plat plat;
    fillPlat(deedPlat, plat);
    Files f{platFileText(plat.list), std::nullopt};
    if (deedPlat.arcAreaTotal != 0) f.arc = arcFileText(deedPlat.arcAreaTotal);
    if (out) *out = deedPlat;
    return f;
}

TEST(DeedPlat, StraightCallsInMinutesAndFeet) {
    const std::string words =
        "Beginning at an iron pin at the northwest corner of Lot 7; thence N. 89°30' E., 150.00 "
        "feet to an iron pin; thence South 200 feet; thence S 89-30 W 150.00 feet; thence North "
        "200.00 feet to the point of beginning.";
    const Files a = imported(words, 8);
    EXPECT_EQ(a.plt, "N8930E150.00\r\nS0000E200\r\nS8930W150.00\r\nN0000E200.00\r\n");
    EXPECT_FALSE(a.arc);
    const Files b = typed(
        "1AN8930E150.00<Enter>S0000W200<Enter>S8930W150.00<Enter>"
        "N0000E200.00<Enter>",
        8);
    EXPECT_EQ(a.plt, b.plt);
    EXPECT_FALSE(b.arc);
}

TEST(DeedPlat, AnOldDescriptionInWords) {
    const std::string words =
        "Beginning at a stone in the line of the Smith tract; thence north forty-one degrees "
        "twenty-five minutes west twelve chains and fifty links; thence north forty-eight degrees "
        "thirty-five minutes east ten chains; thence south forty-one degrees twenty-five minutes "
        "east twelve and one-half chains; thence south forty-eight degrees thirty-five minutes "
        "west ten chains to the place of beginning, containing twelve and one-half acres.";
    const Files a = imported(words, 8);
    EXPECT_EQ(a.plt, "N4125W12.5\r\nN4835E10\r\nS4125E12.5\r\nS4835W10\r\n");
    EXPECT_EQ(a.plt,
              typed("1BN4125W12.5<Enter>N4835E10<Enter>S4125E12.5<Enter>S4835W10<Enter>", 8).plt);
}

TEST(DeedPlat, AnEasementInAbbreviatedWordsWithACurveOfAllFourParts) {
    const std::string words =
        "BEGINNING at a 1/2 inch iron rod found for corner; THENCE South 88 deg. 53 min. 00 sec. "
        "East, a distance of 250.00 feet to a point for corner; THENCE South 01 deg. 07 min. 00 "
        "sec. West, a distance of 150.00 feet to the beginning of a curve to the right; THENCE "
        "with said curve to the right having a radius of 778.60 feet, a central angle of 22 deg. "
        "30 min. 43 sec., an arc length of 305.92 feet, and a chord that bears North 30 deg. 02 "
        "min. 22 sec. West, a distance of 303.95 feet to a point; THENCE North 88 deg. 53 min. 00 "
        "sec. West 50 feet to the POINT OF BEGINNING.";
    DeedPlat deedPlat;
    const Files a = imported(words, 8, &deedPlat);
    ASSERT_EQ(deedPlat.entries.size(), 4u);
    ASSERT_TRUE(deedPlat.entries[2].arc);
    EXPECT_EQ(deedPlat.entries[2].arc->solution, '2');
    const Files b = typed(
        "1CS885300E250.00<Enter>S010700W150.00<Enter>"
        "<C-F2>2778.60<Enter>305.92<Enter>xN30<Enter>02<Enter>22<Enter>WLY"
        "N885300W50<Enter>",
        8);
    EXPECT_EQ(a.plt, b.plt);
    EXPECT_EQ(a.arc, b.arc);
}

TEST(DeedPlat, ChainsAndLinksMakeAPlatInChains) {
    const std::string words =
        "Beginning at a stone; thence N. 41°39' E., 10 chains 50 links; thence S. 48°21' E. 5 "
        "chs.; thence S 41°39' W 10.50 chains; thence N 48°21' W 5 chains to the place of "
        "beginning.";
    DeedPlat deedPlat;
    const Files a = imported(words, 8, &deedPlat);
    EXPECT_EQ(deedPlat.distanceUnit, DistanceUnit::Chains);
    EXPECT_EQ(a.plt, "N4139E10.5\r\nS4821E5\r\nS4139W10.50\r\nN4821W5\r\n");
    EXPECT_EQ(a.plt,
              typed("1BN4139E10.5<Enter>S4821E5<Enter>S4139W10.50<Enter>N4821W5<Enter>", 8).plt);
}

// Seconds, a commencement, a tangent curve given by radius and central angle, and a non-tangent
// curve given by radius, arc and chord bearing.
const char* const kLotWithCurves =
    "Commencing at the southwest corner of Section 12; thence N 00°13'02\" W 330.00 feet to the "
    "true point of beginning; thence N 00°13'02\" W 200.00 feet; thence along a curve to the "
    "right having a radius of 100.00 feet and a central angle of 90°00'00\"; thence N 89°46'58\" E "
    "150.00 feet; thence S 00°13'02\" E 200.00 feet; thence along a non-tangent curve to the right "
    "having a radius of 100.00 feet, an arc length of 157.08 feet, and a chord which bears S "
    "44°46'58\" W, 141.42 feet; thence S 89°46'58\" W 150.00 feet to the point of beginning.";

std::string lotWithCurvesKeys() {
    return "1CN001302W200.00<Enter>"
           "<C-F2>2100.00<Enter>157.080<Enter>xN44<Enter>46<Enter>58<Enter>ELY"
           "N894658E150.00<Enter>S001302E200.00<Enter>"
           "<C-F2>2100.00<Enter>157.08<Enter>xS44<Enter>46<Enter>58<Enter>WLY"
           "S894658W150.00<Enter>";
}

TEST(DeedPlat, CurvesEnteredAsTheArcCommandEntersThem) {
    for (int points : {4, 8, 16}) {
        DeedPlat deedPlat;
        const Files a = imported(kLotWithCurves, points, &deedPlat);
        const Files b = typed(lotWithCurvesKeys(), points);
        EXPECT_EQ(a.plt, b.plt) << points;
        ASSERT_TRUE(a.arc) << points;
        EXPECT_EQ(a.arc, b.arc) << points;
        EXPECT_EQ(deedPlat.angleMode, AngleMode::Seconds);
        ASSERT_EQ(deedPlat.entries.size(), 6u);
        EXPECT_EQ(deedPlat.entries[1].courseTexts.size(), static_cast<std::size_t>(points) + 1);
        EXPECT_EQ(deedPlat.entries[1].courseTexts.back(), "N444658E141.422C");
    }
}

TEST(DeedPlat, ClosureAndAreaOfTheImportedPlat) {
    DeedPlat deedPlat;
    imported(kLotWithCurves, 8, &deedPlat);
    Plat plat;
    fillPlat(deedPlat, plat);
    PlatMeasures state;
    measureClosure(state, plat);
    // A 250 by 300 rectangle with two corners rounded off by quarter circles of radius 100.
    EXPECT_NEAR(state.result.areaSquareFeet, 75000 - 2 * (10000 - 3.14159265 * 10000 / 4), 2);
    EXPECT_LT(state.result.gapInClosure, 0.05);
}

TEST(DeedPlat, ArcAndChordTakeTheSearch) {
    const std::string words =
        "Beginning at a pipe; thence N 45°00' W 400.00 feet; thence along a curve to the left with "
        "an arc length of 500.00 feet and a chord of 400.00 feet, the chord bearing N 45°00' E; "
        "thence S 45°00' E 400.00 feet; thence S 45°00' W 400.00 feet to the point of beginning.";
    DeedPlat deedPlat;
    const Files a = imported(words, 8, &deedPlat);
    ASSERT_EQ(deedPlat.entries.size(), 4u);
    ASSERT_TRUE(deedPlat.entries[1].arc);
    EXPECT_EQ(deedPlat.entries[1].arc->solution, '3');
    // The arc bulges right of its chord, into the square.
    EXPECT_EQ(formatFixed(deedPlat.arcAreaTotal, 0, 3), "-36439.630");
    const Files b = typed(
        "1AN4500W400.00<Enter><C-F2>3500.00<Enter>400.00<Enter>"
        "xN45<Enter>00<Enter>ERY"
        "S4500E400.00<Enter>S4500W400.00<Enter>",
        8);
    EXPECT_EQ(a.plt, b.plt);
    EXPECT_EQ(a.arc, b.arc);
}

TEST(DeedPlat, ChordAndRadiusWithATangentChordBearingInMinutes) {
    // Minutes mode: the chord bearing computed from the tangent is rounded to the minute.
    const std::string words =
        "Beginning at a pipe; thence N 10°15' E 100 feet; thence along a curve to the left, radius "
        "60 feet, chord 90 feet; thence S 30° E 100 feet to a stake.";
    DeedPlat deedPlat;
    const Files a = imported(words, 4, &deedPlat);
    ASSERT_EQ(deedPlat.entries.size(), 3u);
    ASSERT_TRUE(deedPlat.entries[1].arc);
    const DeedArcEntry& arc = *deedPlat.entries[1].arc;
    EXPECT_EQ(arc.solution, '1');
    // 10 deg 15 min less half of 97.18 degrees: N 38 20 W.
    EXPECT_EQ(std::string(1, arc.chord.northSouth) + arc.chord.degrees + arc.chord.minutes +
                  arc.chord.eastWest,
              "N3820W");
    const Files b = typed(
        "1AN1015E100<Enter><C-F2>190<Enter>60<Enter>xN38<Enter>20<Enter>WRY"
        "S3000E100<Enter>",
        4);
    EXPECT_EQ(a.plt, b.plt);
    EXPECT_EQ(a.arc, b.arc);
}

TEST(DeedPlat, ATangentCurveTakesItsTurnFromItsConcaveSide) {
    const DeedReading reading = readDeed(
        "thence N 0°00' E 100 feet; thence along a tangential curve, concave to the east, having a "
        "radius of 100 feet and an arc length of 157.08 feet");
    const DeedPlat deedPlat = platFromDeed(reading, 4);
    ASSERT_EQ(deedPlat.entries.size(), 2u);
    ASSERT_TRUE(deedPlat.entries[1].arc);
    const ChordCourse& chord = deedPlat.entries[1].arc->chord;
    // Heading north with the centre to the east: a curve to the right, bulging left of its chord.
    EXPECT_EQ(chord.deflection, 'L');
    EXPECT_EQ(std::string(1, chord.northSouth) + chord.degrees + chord.minutes + chord.eastWest,
              "N4500E");
    EXPECT_GT(deedPlat.arcAreaTotal, 0);
}

TEST(DeedPlat, CallsThatCannotBeEnteredAreReported) {
    const DeedReading reading = readDeed(
        "thence along a curve to the right with an arc length of 100 feet and a chord of 120 feet; "
        "thence N 10° E 100 feet");
    const DeedPlat deedPlat = platFromDeed(reading, 8);
    ASSERT_EQ(deedPlat.problems.size(), 1u);
    EXPECT_EQ(deedPlat.problems[0].missing, "curve");
    EXPECT_EQ(deedPlat.problems[0].position, 0u);
    ASSERT_EQ(deedPlat.entries.size(), 1u);
    EXPECT_EQ(deedPlat.entries[0].courseTexts[0], "N1000E100");
}

TEST(DeedPlat, TheConcaveSideAndTheDirectionOfTravelGiveTheTurn) {
    struct Row {
        const char* heading;
        const char* concave;
        char bulge;  // the side of its chord the arc bulges to: right turns bulge left
        const char* chord;
    };
    // A quarter-circle radius 100 after the heading: the chord lies 22°30' off it.
    const Row kRows[] = {
        {"N 45° E", "southeast", 'L', "N6730E"}, {"N 45° E", "northwest", 'R', "N2230E"},
        {"S 45° W", "southeast", 'R', "S2230W"}, {"S 45° W", "northwest", 'L', "S6730W"},
        {"N 0° E", "east", 'L', "N2230E"},       {"S 80° E", "south", 'L', "S5730E"},
    };
    for (const Row& row : kRows) {
        const std::string words = std::string("thence ") + row.heading +
                                  " 100 feet; thence along a tangential curve, concave to the " +
                                  row.concave +
                                  ", having a radius of 100 feet and an arc length of "
                                  "78.54 feet";
        const DeedPlat deedPlat = platFromDeed(readDeed(words), 4);
        ASSERT_EQ(deedPlat.entries.size(), 2u) << words;
        ASSERT_TRUE(deedPlat.entries[1].arc) << words;
        const ChordCourse& chord = deedPlat.entries[1].arc->chord;
        EXPECT_EQ(chord.deflection, row.bulge) << words;
        EXPECT_EQ(std::string(1, chord.northSouth) + chord.degrees + chord.minutes + chord.eastWest,
                  row.chord)
            << words;
    }
}

TEST(DeedPlat, PiecesOfOneCourseAddUp) {
    for (const char* words :
         {"thence S 10° E for 9 chains when the line crosses the Clear Fork and continues on in "
          "the same direction for 24.74 chains",
          "thence S 10° E 9 chains to the Clear Fork, and with the same bearing 24.74 chains to a "
          "stake"}) {
        const DeedPlat deedPlat = platFromDeed(readDeed(words), 8);
        ASSERT_EQ(deedPlat.entries.size(), 1u) << words;
        EXPECT_EQ(deedPlat.distanceUnit, DistanceUnit::Chains);
        EXPECT_EQ(deedPlat.entries[0].courseTexts[0], "S1000E33.74") << words;
        EXPECT_EQ(formatFixed(readReal(deedPlat.entries[0].courseTexts[0].substr(6)) * 66, 0, 2),
                  "2226.84");
    }
    // In feet the sum is taken in feet.
    const DeedPlat feet = platFromDeed(
        readDeed("thence S 10° E for 90 feet to a creek and continues in the same direction for "
                 "247.4 feet"),
        8);
    ASSERT_EQ(feet.entries.size(), 1u);
    EXPECT_EQ(feet.entries[0].courseTexts[0], "S1000E337.4");
}

TEST(DeedPlat, LinksAreHundredthsOfAChain) {
    const DeedPlat deedPlat =
        platFromDeed(readDeed("thence N 10° E 5 chains; thence S 80° E 55 links"), 8);
    ASSERT_EQ(deedPlat.entries.size(), 2u);
    EXPECT_EQ(deedPlat.distanceUnit, DistanceUnit::Chains);
    EXPECT_EQ(deedPlat.entries[1].courseTexts[0], "S8000E0.55");
}

TEST(DeedPlat, TheCentralAngleFromTheTangentLength) {
    // Delta = 2 atan(T / R): 2 atan(0.4142) is 45 degrees, an arc of 78.538 on radius 100.
    const DeedPlat deedPlat = platFromDeed(
        readDeed("thence N 0° E 100 feet; thence along a curve to the right, radius 100 feet, "
                 "tangent length 41.42 feet"),
        8);
    ASSERT_EQ(deedPlat.entries.size(), 2u);
    ASSERT_TRUE(deedPlat.entries[1].arc);
    EXPECT_EQ(deedPlat.entries[1].arc->solution, '2');
    EXPECT_EQ(deedPlat.entries[1].arc->firstLength, "100");
    EXPECT_EQ(deedPlat.entries[1].arc->secondLength, "78.538");
}

TEST(DeedPlat, TheCourseToAnEndPlacedFromThePointOfBeginning) {
    const std::string words =
        "Beginning at a pin; thence N 0° E 100 feet; thence N 90° E 100 feet; thence along the "
        "creek to a stone from which the point of beginning bears West 100 feet; thence West 100 "
        "feet to the point of beginning.";
    const Files a = imported(words, 8);
    EXPECT_EQ(a.plt, "N0000E100\r\nN9000E100\r\nS0000E100\r\nN9000W100\r\n");
    // Not when a call before it is left out: its start is not known.
    const DeedReading gap = readDeed(
        "Beginning at a pin; thence N 0° E 100 feet; thence along a fence to a post; thence along "
        "the creek to a stone from which the point of beginning bears West 100 feet; thence West "
        "100 feet to the point of beginning.");
    const DeedPlat deedPlat = platFromDeed(gap, 8);
    ASSERT_EQ(deedPlat.problems.size(), 1u);
    EXPECT_EQ(deedPlat.problems[0].position, 1u);
    EXPECT_EQ(deedPlat.entries.size(), 2u);
}

}  // namespace
}  // namespace veldorin
