// The deed reader over the forms met in real descriptions: each phrase and the call it gives, or
// what the reader reports missing.
#include "core/deed_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace veldorin {
namespace {

struct Form {
    const char* name;
    const char* words;
    const char* call;     // the first call, in short form; or empty
    const char* missing;  // what the first problem reports missing; or empty
};

// One row per form.
const Form kForms[] = {
    // Bearings.
    {"symbols with spaces", "thence S 55° 30'26\" W 100 feet", "S 55 30 26 W 100 feet", ""},
    {"degree sign apart", "thence N 37 °18'05\" W 288.48'", "N 37 18 05 W 288.48 feet", ""},
    {"no spaces", "thence N33°02'08\"E, 721.90 feet", "N 33 02 08 E 721.9 feet", ""},
    {"degree printed as 0", "thence S 89 0 46'58\" W 57.39 feet", "S 89 46 58 W 57.39 feet", ""},
    {"periods after letters", "thence N. 61°38' E., 1.54 chs.", "N 61 38 E 1.54 chains", ""},
    {"thousands separator", "thence S. 0°41' E., 2,250 feet", "S 0 41 E 2250 feet", ""},
    {"dashes glued", "thence S41-39-35W 100.5 feet", "S 41 39 35 W 100.5 feet", ""},
    {"dashes with periods", "thence N. 51-54-35 E. 30.28 feet", "N 51 54 35 E 30.28 feet", ""},
    {"dashes and marks", "thence South 88-58'-07\" West 120 feet", "S 88 58 07 W 120 feet", ""},
    {"unicode primes", "thence N 12°34′56″ E 10 ft", "N 12 34 56 E 10 feet", ""},
    {"abbreviated words", "thence South 22 Deg. 28 Min. 19 Sec. East 100 feet",
     "S 22 28 19 E 100 feet", ""},
    {"spelled out with fractions",
     "thence north forty-one degrees twenty-five and one-half minutes west fifty-two and "
     "twenty-nine one-hundredths feet",
     "N 41 25 30 W 52.29 feet", ""},
    {"no minutes", "thence north thirty-six degrees no minutes west one hundred feet",
     "N 36 00 W 100 feet", ""},
    {"singular units", "thence North 1 degree 51 minutes 56 seconds East 50 feet",
     "N 1 51 56 E 50 feet", ""},
    {"whole degrees bare", "thence S 07 W 69.22'", "S 7 00 W 69.22 feet", ""},
    {"whole degrees with sign", "thence N 45° W 263.97 feet", "N 45 00 W 263.97 feet", ""},
    {"whole degrees in words", "thence North 74 Deg. East 100 feet", "N 74 00 E 100 feet", ""},
    {"fraction of a degree", "thence north 19 1/2 degrees west 100 feet", "N 19 30 W 100 feet", ""},
    {"decimal seconds", "thence N 22° 19'31.5\" E 100 feet", "N 22 19 31.5 E 100 feet", ""},
    {"decimal degrees", "thence N 22.5° E 100 feet", "N 22 30 E 100 feet", ""},
    {"ninety degrees", "thence N 90 0 00'00\" W 57.39", "N 90 00 00 W 57.39 (no unit)", ""},
    {"zero degrees", "thence N 00 0 13'02\" W 100 feet", "N 0 13 02 W 100 feet", ""},
    {"cardinal alone", "thence west 6,000 feet", "N 90 00 W 6000 feet", ""},
    {"cardinal, a distance of", "THENCE East a distance of 7,432.445 feet",
     "N 90 00 E 7432.445 feet", ""},
    {"due", "thence approximately 525 feet due North", "N 0 00 E 525 feet more or less", ""},
    {"azimuth in words",
     "thence azimuth three hundred and eight degrees fifty-one minutes three hundred feet",
     "N 51 09 W 300 feet", ""},
    {"azimuth in figures", "thence on an azimuth of 135°30' a distance of 200 feet",
     "S 44 30 E 200 feet", ""},
    {"half bearing", "thence 46 degrees East 100 feet", "", "bearing"},
    {"half bearing, no letter", "thence 27 degrees 35 minutes 50 seconds west 100 feet", "",
     "bearing"},
    {"deflection angle",
     "THENCE ON A DEFLECTION ANGLE OF 102 DEGREES 17' TO THE RIGHT, TWO HUNDRED (200) FEET", "",
     "bearing"},
    {"degree sign read as a zero", "thence N. 41039 ' E., 1.54 chs.", "", "bearing"},
    {"old compass name", "thence N.Ely 100 feet", "", "bearing"},
    {"magnetic", "thence Due magnetic East 100 feet", "", "bearing"},
    {"azimuth from south", "thence azimuth 90°00' from south, 100 feet", "N 90 00 W 100 feet", ""},
    {"general direction",
     "THENCE Northwesterly continuing with the present city limit line, 1,710 feet more or less",
     "", "bearing"},
    {"minutes of 60", "thence N 10°60' E 100 feet", "", "bearing"},
    // Distances.
    {"feet abbreviated", "thence N 10° E 100 ft.", "N 10 00 E 100 feet", ""},
    {"chains and links", "thence N 10° E 148 Ch 85 links", "N 10 00 E 148.85 chains", ""},
    {"chains and links spelled", "thence N 10° E 110 chains 82 links", "N 10 00 E 110.82 chains",
     ""},
    {"links alone", "thence N 10° E 55 links", "N 10 00 E 55 links", ""},
    {"poles in words", "thence N 10° E sixty poles", "N 10 00 E 60 rods", ""},
    {"rods and feet", "thence N 10° E 4 rods and 2 feet", "N 10 00 E 4.121212 rods", ""},
    {"perches", "thence S 5° W 12 perches", "S 5 00 W 12 rods", ""},
    {"metres with feet", "thence N 10° E 387.067 meters (1269.90 feet)", "N 10 00 E 1269.9 feet",
     ""},
    {"metres", "thence N 10° E 100 metres", "N 10 00 E 100 metres", ""},
    {"varas with a fraction", "thence N 10° E 994 1/2 varas", "N 10 00 E 994.5 varas", ""},
    {"more or less", "thence north 1,800 feet more or less", "N 0 00 E 1800 feet more or less", ""},
    {"words and digits",
     "thence N 10° E Five Hundred Sixty Two and Seventy Nine Hundredths(562.79)feet",
     "N 10 00 E 562.79 feet", ""},
    {"in all", "thence south, passing at 290.4 feet the corner, in all a distance of 1,429.50 feet",
     "S 0 00 E 1429.5 feet", ""},
    {"glued to the letter", "thence S45 degrees E55 poles", "S 45 00 E 55 rods", ""},
    {"pieces of one course",
     "thence S 10° E for 9 chains when the line crosses the Clear Fork and continues on in the "
     "same direction for 24.74 chains",
     "S 10 00 E 33.74 chains", ""},
    {"end placed by an offset",
     "thence south to a point which is 319 ft. east of the SW corner of said Block 9", "",
     "distance"},
    {"an area condition", "thence east a sufficient distance to divide the land equally", "",
     "distance"},
    {"straight to the beginning of a curve",
     "thence S 1°07' W, a distance of 150.00 feet to the beginning of a curve to the right",
     "S 1 07 W 150 feet", ""},
    // Curves.
    {"curve with all four",
     "thence with said curve to the right having a radius of 778.60 feet, a central angle of 22 "
     "deg. 30 min. 43 sec., an arc length of 305.92 feet, and a chord that bears North 30 deg. 02 "
     "min. 22 sec. West, a distance of 303.95 feet",
     "curve right, R 778.6 feet, L 305.92 feet, delta 22 30 43, C 303.95 feet, chord N 30 02 22 W",
     ""},
    {"arc first, chord in brackets",
     "thence 856.76 feet on the arc of a 429.99 foot radius curve to the left through a central "
     "angle of 114°09'46\" (the chord of said curve bears N33°02'08\"E, 721.90 feet)",
     "curve left, R 429.99 feet, L 856.76 feet, delta 114 09 46, C 721.9 feet, chord N 33 02 08 E",
     ""},
    {"non-tangent, concave",
     "thence along a non-tangential curve concave to the northwest, having a radius of 27.86 feet, "
     "a central angle of 66 degrees, 46 minutes 01 second and a chord which bears North 62 degrees "
     "47 minutes 01 second East",
     "curve left concave 315, R 27.86 feet, delta 66 46 01, chord N 62 47 01 E, non-tangent", ""},
    {"tangential, a distance of",
     "thence along a tangential curve, concave to the Southwest, having a radius of 100.00 feet "
     "and a central angle of 19 degrees 37 minutes 25 seconds, a distance of 34.25 feet",
     "curve concave 225, R 100 feet, L 34.25 feet, delta 19 37 25, tangent", ""},
    {"clockwise",
     "thence around a clockwise curve having an arc distance of 20.922', a radius of 985.000', "
     "and a chord bearing of S 67° 36' 14\" E, 20.922'",
     "curve right, R 985 feet, L 20.922 feet, C 20.922 feet, chord S 67 36 14 E", ""},
    {"counter-clockwise", "thence along a counter-clockwise curve, radius 50 feet, arc 40 feet",
     "curve left, R 50 feet, L 40 feet", ""},
    {"subtended by a chord",
     "thence along a curve to the right having a radius of 103.26 feet an arc distance of 47.39 "
     "feet to a point (said curve being subtended by a chord and chord bearing of North 36 "
     "degrees 10 minutes 00 seconds East)",
     "curve right, R 103.26 feet, L 47.39 feet, chord N 36 10 00 E", ""},
    {"curve in words",
     "thence on curve to right for a distance of three hundred and seventy- eight and sixty-three "
     "one hundredths feet, having a radius of four hundred eighty-six and ninety-four "
     "one-hundredths feet",
     "curve right, R 486.94 feet, L 378.63 feet", ""},
    {"arc and chord",
     "thence along a curve to the left, an arc length of 500 feet and a chord of "
     "400 feet",
     "curve left, L 500 feet, C 400 feet", ""},
    {"tangent length",
     "thence along a curve to the left, radius 100 feet, tangent length 41.42 feet",
     "curve left, R 100 feet, T 41.42 feet", ""},
    {"chord only", "thence with a curve to the left whose chord bears N 10° E 100 feet", "",
     "radius, arc length, central angle or chord"},
    {"no side", "thence along said curve having a radius of 100 feet, an arc length of 50 feet", "",
     "side"},
    {"non-tangent without chord bearing",
     "thence along a non-tangent curve to the right, radius 100 feet, arc length 50 feet", "",
     "chord bearing"},
    {"degree of curve", "thence by a 4 degree curve to the right to a point of tangency", "",
     "radius"},
    {"spiral", "thence along a spiral curve to the right, radius 100 feet, arc 50 feet", "",
     "curve"},
    // Lines and monuments without numbers.
    {"radial bearing only",
     "thence along a curve to the right having a radius of 1600 feet and an arc length of 100 "
     "feet, a radial to said point bears South 04°03'50\" East",
     "", "chord bearing"},
    {"along a creek", "thence along the creek to a stake", "", "bearing and distance"},
    {"bearing without distance", "thence South 40 East by Rebecca B. Doane to the swamp", "",
     "distance"},
    {"distance without bearing", "thence 84 feet to a hickory tree", "", "bearing"},
    {"line followed with numbers", "thence along the north line of said tract N 89° E 200 feet",
     "N 89 00 E 200 feet", ""},
    {"tie to a monument",
     "thence meandering upstream along the right bank of the Yukon River from which the point of "
     "beginning bears N. 0°41' W., 80 feet",
     "", "bearing and distance"},
    {"adjoiners only", "thence by the swamp to Chas. H. Taylor", "", "bearing and distance"},
    {"down the slough", "then going 416 feet down the slough", "", "bearing"},
    {"number in broken words", "thence N 10° E six hund red feet", "", "distance"},
    // Damage by character recognition or typing: reported, never repaired.
    {"degree sign as x", "thence north 15x 54' east 100 feet", "", "bearing"},
    {"degree and minute signs as zeros", "thence N 55005147\" E 100 feet", "", "bearing"},
    {"colon for a degree sign", "thence N 37:36' E 100 feet", "", "bearing"},
    {"blank inside the minutes", "thence S 48° 3 5'30\" W 100 feet", "", "bearing"},
    {"dash for a decimal point", "thence N 10° E 444-02 feet", "", "distance"},
    {"word glued to its number", "thence East a distance of449.594 feet", "N 90 00 E 449.594 feet",
     ""},
    {"letter among digits", "thence South Ol deg. 07 min. East 100 feet", "", "number"},
    {"letter glued to digits", "thence N 10° E 1O0 feet", "", "number"},
    {"blank after a decimal point", "thence N 10° E 441. 32 feet", "", "number"},
    // More digits than any angle has: refused, never overflowing the whole degrees.
    {"minutes beyond any angle",
     "thence North 00 degrees 1444444444444444444444444444 minutes "
     "East 330.00 feet",
     "", "bearing"},
};

TEST(DeedReader, EachFormGivesItsCallOrItsReport) {
    for (const Form& form : kForms) {
        const DeedReading reading = readDeed(form.words);
        if (*form.call) {
            ASSERT_EQ(reading.calls.size(), 1u) << form.name;
            EXPECT_EQ(describeCall(reading.calls[0]), form.call) << form.name;
            EXPECT_TRUE(reading.problems.empty())
                << form.name << ": " << reading.problems[0].message;
        } else {
            EXPECT_TRUE(reading.calls.empty())
                << form.name << ": " << describeCall(reading.calls[0]);
            ASSERT_EQ(reading.problems.size(), 1u) << form.name;
            EXPECT_EQ(reading.problems[0].missing, form.missing)
                << form.name << ": " << reading.problems[0].message;
        }
    }
}

TEST(DeedReader, SameBearingRepeatsTheCallBefore) {
    const DeedReading r =
        readDeed("thence N 10° E 5 chains; thence with the same bearing 40 chains");
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(describeCall(r.calls[1]), "N 10 00 E 40 chains");
    EXPECT_TRUE(r.calls[1].sameBearing);
}

TEST(DeedReader, DeflectionAnglesTurnFromTheCallBefore) {
    const DeedReading r = readDeed(
        "thence N 10°15' E 100 feet; thence deflecting 81 degrees 06 minutes to the right from the "
        "last described course 200 feet; THENCE ON A DEFLECTION ANGLE OF 102 DEGREES 17' TO THE "
        "LEFT, TWO HUNDRED (200) FEET");
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(describeCall(r.calls[1]), "S 88 39 E 200 feet");
    EXPECT_EQ(describeCall(r.calls[2]), "N 10 56 W 200 feet");
    // Nothing to turn from.
    const DeedReading first =
        readDeed("thence deflecting 81 degrees 06 minutes to the right, 200 feet");
    ASSERT_EQ(first.problems.size(), 1u);
    EXPECT_EQ(first.problems[0].missing, "bearing");
}

TEST(DeedReader, CallsCarryTheirPlaceInTheInput) {
    const std::string text =
        "Beginning at an iron pin;\nthence N 45° E 100 feet;\n  thence S 45° E 50 feet to a stake";
    const DeedReading r = readDeed(text);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0].words, "N 45° E 100 feet");
    EXPECT_EQ(r.calls[0].span.line, 2);
    EXPECT_EQ(r.calls[0].span.column, 8);
    // Offsets count characters: the degree sign is one.
    EXPECT_EQ(r.calls[0].span.begin, text.find("N 45"));
    EXPECT_EQ(r.calls[0].span.end - r.calls[0].span.begin, 16u);
    EXPECT_EQ(r.calls[1].words, "S 45° E 50 feet to a stake");
    EXPECT_EQ(r.calls[1].span.line, 3);
    EXPECT_EQ(r.calls[1].span.column, 10);
    EXPECT_EQ(r.calls[1].span.begin, text.find("S 45") - 1);
}

TEST(DeedReader, CommencementCallsAreKeptApart) {
    const DeedReading r = readDeed(
        "Commencing at the Northeast corner of Section 16; thence S 0°10' E 387.067 meters "
        "(1269.90 feet); thence N 89° W 200 feet to the true point of beginning; thence S 0°10' E "
        "100 feet; thence N 89° W 100 feet; thence N 0°10' W 100 feet; thence S 89° E 100 feet to "
        "the point of beginning, containing 0.23 acres more or less.");
    ASSERT_EQ(r.commencement.size(), 2u);
    EXPECT_EQ(describeCall(r.commencement[0]), "S 0 10 E 1269.9 feet");
    EXPECT_EQ(describeCall(r.commencement[1]), "N 89 00 W 200 feet");
    ASSERT_EQ(r.calls.size(), 4u);
    EXPECT_EQ(describeCall(r.calls[3]), "S 89 00 E 100 feet");
    ASSERT_TRUE(r.closing);
    EXPECT_TRUE(r.closing->hasCourse);
    EXPECT_TRUE(r.calls[3].endsAtBeginning);
    EXPECT_EQ(r.closing->words, "S 89° E 100 feet to the point of beginning");
    EXPECT_TRUE(r.problems.empty());
}

TEST(DeedReader, CommencingAtTheFirstCornerStartsTheFigureThere) {
    const DeedReading r = readDeed(
        "Commencing at NE corner, section 16, thence south 25 chains; thence west 20 chains; "
        "thence north 25 chains; thence east 20 chains to beginning.");
    EXPECT_TRUE(r.commencement.empty());
    EXPECT_EQ(r.calls.size(), 4u);
    ASSERT_TRUE(r.closing);
    EXPECT_TRUE(r.closing->hasCourse);
}

TEST(DeedReader, ClosingWithoutNumbersLeavesTheLineToClose) {
    const DeedReading r = readDeed(
        "Beginning at a stone; thence N 0° E 100 feet; thence S 90° E 100 feet; thence S 0° E 100 "
        "feet; thence west with the Township 1 line to the point of beginning.");
    EXPECT_EQ(r.calls.size(), 3u);
    ASSERT_TRUE(r.closing);
    EXPECT_FALSE(r.closing->hasCourse);
    EXPECT_EQ(r.closing->words, "west with the Township 1 line to the point of beginning");
    EXPECT_TRUE(r.problems.empty());
}

TEST(DeedReader, AClosingCurveThatCannotBeEnteredIsReported) {
    const DeedReading r = readDeed(
        "Beginning at a stake; thence N 10° E 100 feet; thence S 80° E 50 feet; thence along a "
        "curve to the right having a radius of 100 feet to the point of beginning");
    EXPECT_EQ(r.calls.size(), 2u);
    ASSERT_TRUE(r.closing);
    EXPECT_FALSE(r.closing->hasCourse);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].missing, "radius, arc length, central angle or chord");
    EXPECT_EQ(r.problems[0].position, 2u);
}

TEST(DeedReader, ProblemsKeepTheirPlaceAndWords) {
    const DeedReading r = readDeed(
        "Beginning at a stake; thence N 10° E 100 feet;\nthence along the creek to a stake; thence "
        "S 80° E 50 feet to the point of beginning");
    ASSERT_EQ(r.calls.size(), 2u);
    ASSERT_EQ(r.problems.size(), 1u);
    const DeedProblem& p = r.problems[0];
    EXPECT_EQ(p.words, "along the creek to a stake");
    EXPECT_EQ(p.missing, "bearing and distance");
    EXPECT_EQ(p.span.line, 2);
    EXPECT_EQ(p.span.column, 8);
    EXPECT_EQ(p.position, 1u);
    EXPECT_FALSE(p.inCommencement);
}

TEST(DeedReader, LinesWithoutThenceAreCallsEach) {
    const DeedReading r = readDeed(
        "Beginning at a point which bears S 44° 59' W, 11,043 feet from the granite monument\n"
        "N 45°30' E 123.45 feet\nS 44°30' E 100 feet\n");
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(describeCall(r.calls[1]), "S 44 30 E 100 feet");
}

TEST(DeedReader, VaraLengthIsAnOption) {
    DeedOptions california;
    california.varaInches = 33.372;
    const DeedReading r = readDeed("thence N 10° E 36 varas", california);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_NEAR(r.calls[0].distance.feet, 36 * 33.372 / 12, 1e-9);
    EXPECT_NEAR(readDeed("thence N 10° E 36 varas").calls[0].distance.feet, 100, 1e-9);
}

TEST(DeedReader, MetresInEitherFoot) {
    const DeedReading international = readDeed("thence N 10° E 304.8 metres");
    ASSERT_EQ(international.calls.size(), 1u);
    EXPECT_NEAR(international.calls[0].distance.feet, 1000, 1e-9);
    EXPECT_EQ(international.calls[0].notes.back(), "metres in international feet");
    DeedOptions us;
    us.usSurveyFoot = true;
    EXPECT_NEAR(readDeed("thence N 10° E 304.8 metres", us).calls[0].distance.feet, 999.998, 1e-9);
}

TEST(DeedReader, NoCallAtAll) {
    const DeedReading r = readDeed("Lot 7, Block 3, of the Smith Addition.");
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(r.commencement.empty());
}

}  // namespace
}  // namespace veldorin
