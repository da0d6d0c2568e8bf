// The deed reader over the forms met in real descriptions: each phrase and the calls it gives, and
// what the reader reports missing of those it leaves out.
#include "core/deed_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/deed_coverage.h"

namespace veldorin {
namespace {

// Runs deed phrases through readDeed and compares the resulting DeedReading with expected text and
// numbers. The table of forms drives the first test, which turns calls into short text with
// describeCall and joins the missing parts of the problems, so a form is added by adding a row.
// The later tests look at what a row cannot show: places in the input, commencement and closing
// calls, ties, borrowed bearings, azimuth origins, candidate readings, byte encodings and unit
// options. Each test makes its readings from its own literals or from the constant table, so the
// tests may run in any order.
struct Form {
    // Printed only when a row fails, and not a key: "in all" and "metres" each name two rows, so
    // there the compared strings must tell which row failed.
    const char* name;
    // Read with default options, so a row cannot try another vara, foot or azimuth origin. An
    // azimuth whose origin is not stated counts from north here: 308°51' lies 360° - 308°51' =
    // 51°09' west of north, hence N 51 09 W.
    const char* words;
    // Compared character for character with what describeCall writes, so its habits matter: 721.90
    // becomes 721.9, whole degrees get minutes (N 45° W gives N 45 00 W), seconds appear where the
    // text gives them or a fraction needs them, and poles and perches come out as rods. An empty
    // string means that no call may be read.
    const char* calls;    // the figure's calls in short form, " | " between them
    // Holds the reader's own wording of what is missing, one entry for each problem outside a
    // commencement. "thence 46 degrees East 100 feet" lacks its first letter, so the row expects
    // "bearing" although the distance is readable. A row may fill both this and the calls, when
    // one clause is read and another is not.
    const char* leftOut;  // what each call left out of the figure misses, " | " between them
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
    {"degree sign read as a zero, or a leading zero", "thence S. 050 29' E 100 feet", "",
     "bearing"},
    {"degree sign read as a zero after whole degrees", "thence N. 190 W. 100 feet", "", "bearing"},
    {"old compass name", "thence N.Ely 100 feet", "", "bearing"},
    {"magnetic", "thence Due magnetic East 100 feet", "N 90 00 E 100 feet", ""},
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
    {"end placed by a tie from the point of beginning",
     "thence meandering upstream along the right bank of the Yukon River from which the point of "
     "beginning bears N. 0°41' W., 80 feet",
     "to the point S 0 41 E 80 feet from the point of beginning", ""},
    {"tie to a monument",
     "thence N 10° E 100 feet to a post, from which a bench mark bears S. 22°11' E., 443.4 feet",
     "N 10 00 E 100 feet", ""},
    {"witness tree",
     "thence N 10° E 3 chains to a post, a t en-inch twin bl ack oak bears south thirty-eight "
     "degrees west, eight one-hundredths chain",
     "N 10 00 E 3 chains", ""},
    {"adjoiners only", "thence by the swamp to Chas. H. Taylor", "", "bearing and distance"},
    {"down the slough", "then going 416 feet down the slough", "", "bearing"},
    {"number in broken words", "thence N 10° E six hund red feet", "N 10 00 E 600 feet", ""},
    // Damage by character recognition or typing: reported, never repaired.
    {"degree sign as x", "thence north 15x 54' east 100 feet", "", "bearing"},
    {"degree and minute signs as zeros", "thence N 55005147\" E 100 feet", "", "bearing"},
    {"colon for a degree sign", "thence N 37:36' E 100 feet", "", "bearing"},
    {"blank inside the minutes", "thence S 48° 3 5'30\" W 100 feet", "", "bearing"},
    {"dash for a decimal point", "thence N 10° E 444-02 feet", "", "distance"},
    {"word glued to its number", "thence East a distance of449.594 feet", "N 90 00 E 449.594 feet",
     ""},
    {"letter among digits", "thence South Ol deg. 07 min. East 100 feet", "", "bearing"},
    {"letter glued to digits", "thence N 10° E 1O0 feet", "", "distance"},
    {"blank after a decimal point", "thence N 10° E 441. 32 feet", "", "distance"},
    {"unreadable character among digits",
     "thence N 10° E 2\xEF\xBF\xBD"
     "4Q.0 feet",
     "", "distance"},
    // Several calls in one clause, without a call word between them.
    {"a list after as follows",
     "Beginning at an iron pin; thence as follows: N 43° 51' 29\" W 209.4 FEET; N 44° 31' 37\" W "
     "39.76 FEET",
     "N 43 51 29 W 209.4 feet | N 44 31 37 W 39.76 feet", ""},
    {"the following calls, commas between",
     "THENCE the following calls: S 10° E 100 feet, S 80° W 50 feet, N 10° W 100 feet",
     "S 10 00 E 100 feet | S 80 00 W 50 feet | N 10 00 W 100 feet", ""},
    {"one thence for the calls of an old deed",
     "Beginning at a white oak; thence N 10 E 20 poles to a stake, S 80 E 30 poles to a hickory, "
     "S 10 W 20 poles to a pine, and N 80 W 30 poles to the beginning",
     "N 10 00 E 20 rods | S 80 00 E 30 rods | S 10 00 W 20 rods | N 80 00 W 30 rods", ""},
    {"calls run together", "thence N 10° E 100 FEET S 80° E 50 FEET N 10° W 100 FEET",
     "N 10 00 E 100 feet | S 80 00 E 50 feet | N 10 00 W 100 feet", ""},
    {"a commencement to reach the point of beginning",
     "Commencing at the NE corner of Section 4; thence S 10° E 200 feet to reach the point of "
     "beginning; thence S 10° E 100 feet; thence S 80° W 50 feet",
     "S 10 00 E 100 feet | S 80 00 W 50 feet", ""},
    {"calls joined by and",
     "Thence by Vacant Land South thirty eight degrees West forty Perches to a Post and South "
     "seven Degrees East one hundred and thirty eight Perches to a marked Spanish Oak",
     "S 38 00 W 40 rods | S 7 00 E 138 rods", ""},
    {"calls run together, words lost between",
     "thence northerly along center of county road 41 chains to north line of said section line "
     "25 chains to beginning",
     "", "bearing | bearing"},
    {"numbered azimuths",
     "running by azimuths: 1. 287°00' 91.00 feet to a pipe; 2. 57°00' 76.85 feet",
     "N 73 00 W 91 feet | N 57 00 E 76.85 feet", ""},
    {"lines of a table with ditto marks",
     "Thence South 20 chains to corner: No. 2\nEast 20 \" \" \" \" 3\nNorth 20 \" \" \" \" 4",
     "S 0 00 E 20 chains | N 90 00 E 20 chains | N 0 00 E 20 chains", ""},
    // A lone cardinal letter or abbreviation as the whole bearing.
    {"lone letter", "thence N 1598.54 FT", "N 0 00 E 1598.54 feet", ""},
    {"lone letter east", "thence E 26 FT", "N 90 00 E 26 feet", ""},
    {"lone letter with a period", "Then N. 63 chains to a stake", "N 0 00 E 63 chains", ""},
    {"No.", "thence No. 20 chains", "N 0 00 E 20 chains", ""},
    {"So.", "thence So. 20 chains", "S 0 00 E 20 chains", ""},
    {"Et.", "thence Et. 20 chains", "N 90 00 E 20 chains", ""},
    {"Wt.", "thence Wt. 20 chains", "N 90 00 W 20 chains", ""},
    {"No. of a corner is no bearing", "thence N 10° E 100 feet to corner No. 20",
     "N 10 00 E 100 feet", ""},
    {"north east", "Then by Vacant Land North East one hundred & four Perches to a Post",
     "N 45 00 E 104 rods", ""},
    // Abstracts' abbreviations.
    {"COM ... FT FR ... COR",
     "COM 208.7 FT N & 40 FT W FR SE COR OF SEC 12, TH W 100 FT, TH N 50 FT, TH E 100 FT, TH S "
     "50 FT TO BEG.",
     "N 90 00 W 100 feet | N 0 00 E 50 feet | N 90 00 E 100 feet | S 0 00 E 50 feet", ""},
    {"DEG and MIN, TO POB",
     "COM AT SE COR OF SEC 12 TH N 89 DEG 30 MIN W 208.7 FT TO POB TH N 0 DEG 10 MIN E 100 FT TH "
     "S 89 DEG 30 MIN E 50 FT TH S 0 DEG 10 MIN W 100 FT TO POB",
     "N 0 10 E 100 feet | S 89 30 E 50 feet | S 0 10 W 100 feet", ""},
    {"CURVE TO R", "thence along a CURVE TO R, RADIUS 100 FT, ARC 50 FT",
     "curve right, R 100 feet, L 50 feet", ""},
    {"CURVE TO L", "thence along a CURVE TO L, RADIUS 100 FT, ARC 50 FT",
     "curve left, R 100 feet, L 50 feet", ""},
    {"CH", "thence N 10 DEG E 5 CH", "N 10 00 E 5 chains", ""},
    {"RDS", "thence N 10 DEG E 20 RDS", "N 10 00 E 20 rods", ""},
    {"vs.", "thence N 10° E 36 vs.", "N 10 00 E 36 varas", ""},
    {"vrs", "thence N 10° E 36 vrs", "N 10 00 E 36 varas", ""},
    // Words between the call word and the bearing.
    {"with his said line", "Thence with his said line North 80 poles", "N 0 00 E 80 rods", ""},
    {"along said line", "thence along said line N 10° E 100 feet", "N 10 00 E 100 feet", ""},
    {"a general direction on a bearing",
     "thence EASTERLY ON A BEARING OF 90°0'0\" A DISTANCE OF 100 FEET", "N 90 00 00 E 100 feet",
     ""},
    {"a general direction on a bearing that does not fix it",
     "thence EASTERLY ON A BEARING OF 80°0'0\" A DISTANCE OF 100 FEET", "", "bearing"},
    {"a phrase between the direction and the length",
     "thence north along a line parallel to the east line of said Section 10 a distance of 2640.0 "
     "feet to a point",
     "N 0 00 E 2640 feet", ""},
    // Damaged or glued call words.
    {"call word glued to the bearing", "THENCES88°30'E 100 FEET", "S 88 30 E 100 feet", ""},
    {"hence", "hence N 10° E 100 feet; hence S 80° E 50 feet",
     "N 10 00 E 100 feet | S 80 00 E 50 feet", ""},
    {"thenc", "thenc N 10° E 100 feet", "N 10 00 E 100 feet", ""},
    {"whence is no call word",
     "thence N 10° E 100 feet to a post, whence a pine bears N 5° E 20 links", "N 10 00 E 100 feet",
     ""},
    // Numbers in words.
    {"fiftyfour", "thence N 10° E fiftyfour feet", "N 10 00 E 54 feet", ""},
    {"no degrees", "thence north no degrees ten minutes east 100 feet", "N 0 10 E 100 feet", ""},
    {"eight-tenths", "thence N 10° E eight-tenths of a chain", "N 10 00 E 0.8 chains", ""},
    {"eleven twenty-fifths", "thence N 10° E eleven twenty-fifths chains", "N 10 00 E 0.44 chains",
     ""},
    {"one half-poles", "thence N 10° E twenty-six and one half-poles", "N 10 00 E 26.5 rods", ""},
    {"one·hundredths", "thence N 10° E fifty and one·hundredths feet", "N 10 00 E 50.01 feet", ""},
    {"words broken apart",
     "thence true south eleven an d thr ee o ne-hu ndred ths chain s to the water",
     "S 0 00 E 11.03 chains", ""},
    {"words broken at a line end", "thence north ten de-\ngrees seven minutes east, one chain",
     "N 10 07 E 1 chains", ""},
    {"feet and tenths of a foot",
     "THENCE running south sixty-seven degrees forty-two minutes east one hundred and four feet "
     "and seven-tenths of a foot more or less",
     "S 67 42 E 104.7 feet more or less", ""},
    {"hundred and one", "thence N 10° E one hundred and one feet", "N 10 00 E 101 feet", ""},
    // Fractions and decimals.
    {"vulgar fraction of a length", "thence N 10° E 31½ feet", "N 10 00 E 31.5 feet", ""},
    {"vulgar fraction of whole degrees", "thence S. 3½ W. 100 feet", "S 3 30 W 100 feet", ""},
    {"vulgar fraction before the degree sign", "thence N 67½° E 100 feet", "N 67 30 E 100 feet",
     ""},
    {"leading decimal point", "thence N 10° E .68 FT", "N 10 00 E 0.68 feet", ""},
    {"decimal minutes", "thence S 12° 11.02'E a distance of 2700.83 feet",
     "S 12 11 01.2 E 2700.83 feet", ""},
    {"poles plus links", "thence N 10° E 5 poles + 6 links", "N 10 00 E 5.24 rods", ""},
    {"chains, links", "thence N 10° E 8chains, 50 links", "N 10 00 E 8.5 chains", ""},
    {"poles and links", "thence N 10° E 9. poles and 9 links", "N 10 00 E 9.36 rods", ""},
    {"a rounded figure", "thence north 2375+ feet to the east-west quarterline",
     "N 0 00 E 2375 feet more or less", ""},
    // Distances that are not the call's.
    {"in all", "thence north at 65 poles a stake, in all 80 poles to a post", "N 0 00 E 80 rods",
     ""},
    {"passing at",
     "thence 63°27' 729.29 feet along same to a point on seashore at highwater mark, passing over "
     "a "
     "drill hole on rock at 689.29 feet, by azimuths",
     "N 63 27 E 729.29 feet", ""},
    {"a size", "thence N 10° E 45.00 feet along reserve for 8-foot walk to a pipe",
     "N 10 00 E 45 feet", ""},
    {"an offset in a curve",
     "thence On a curve to the left with a radius of 6040 ft., 1497.42 ft. along the curve the "
     "direct long cord of which bears N. 67°17' E., 1493.63 ft., parallel to and 40 ft. from the "
     "center line",
     "curve left, R 6040 feet, L 1497.42 feet, C 1493.63 feet, chord N 67 17 E", ""},
    {"miles", "thence south one mile, thence west 2 miles", "S 0 00 E 1 miles | N 90 00 W 2 miles",
     ""},
    {"metres", "thence S. 78 deg. 59'W., 226.94 M. to point 2", "S 78 59 W 226.94 metres", ""},
    {"dashes for degrees and minutes", "thence N. 09-59 W., 165.90 m. to point 3",
     "N 9 59 W 165.9 metres", ""},
    {"lost minute mark", "thence N. 89°19 E., 1,300 feet", "N 89 19 E 1300 feet", ""},
    {"comma for the period", "thence S, 89°19 W., 200 feet", "S 89 19 W 200 feet", ""},
    {"a transcriber's doubtful readings",
     "Thence with his line [south?] [62?] West 15 [chains?] to a stake", "S 62 00 W 15 chains", ""},
    {"a transcriber's impossible reading", "Thence north [91?] East 80 poles to a large Pine", "",
     "bearing"},
    {"half bearing in words", "then by vacant land North seventy four Degrees forty four perches",
     "", "bearing"},
    // A curve's size at the end of the straight call before it.
    {"curve sizes at the end of the call before",
     "thence N 0°00' E 120.00 feet to the beginning of a curve to the right having a radius of "
     "300.00 feet; thence along said curve an arc distance of 85.20 feet to a point",
     "N 0 00 E 120 feet | curve right, R 300 feet, L 85.2 feet", ""},
    {"curve sizes with the call's own first",
     "thence N 0°00' E 120.00 feet to the point of curvature of a curve concave to the east having "
     "a radius of 300.00 feet; thence along said curve to the right having a radius of 250.00 "
     "feet, an arc distance of 85.20 feet",
     "N 0 00 E 120 feet | curve right concave 90, R 250 feet, L 85.2 feet", ""},
    {"curve sizes not past another straight call",
     "thence N 0°00' E 120.00 feet to the beginning of a curve to the right having a radius of "
     "300.00 feet; thence N 10° E 50 feet; thence along said curve an arc distance of 85.20 feet",
     "N 0 00 E 120 feet | N 10 00 E 50 feet", "bearing and distance"},
    {"curve sizes ending the last call",
     "thence N 0°00' E 120.00 feet to the beginning of a curve to the right having a radius of "
     "300.00 feet",
     "N 0 00 E 120 feet", ""},
    // Call words damaged by character recognition: the call after each is its own.
    {"call word Lence",
     "Beginning at a stake, thence north 10 chains to a post; Lence along the bank of the river to "
     "a stake; thence west 10 chains to the place of beginning.",
     "N 0 00 E 10 chains | N 90 00 W 10 chains", "bearing and distance"},
    {"call word Tlience",
     "Beginning at a stake, thence north 10 chains to a post; Tlience along the bank of the river "
     "to a stake; thence west 10 chains to the place of beginning.",
     "N 0 00 E 10 chains | N 90 00 W 10 chains", "bearing and distance"},
    {"call word Tbence",
     "Beginning at a stake, thence north 10 chains to a post; Tbence along the bank of the river "
     "to a stake; Thenee west 10 chains; thcnce south 10 chains to the place of beginning.",
     "N 0 00 E 10 chains | N 90 00 W 10 chains | S 0 00 E 10 chains", "bearing and distance"},
    {"run after the call word", "Lence from said initial point run north 10 chains to a post",
     "N 0 00 E 10 chains", ""},
    {"not a call word", "thence north 10 chains to the fence; hence west 10 chains",
     "N 0 00 E 10 chains | N 90 00 W 10 chains", ""},
    // More digits than any angle has: refused, never overflowing the whole degrees.
    {"minutes beyond any angle",
     "thence North 00 degrees 1444444444444444444444444444 minutes "
     "East 330.00 feet",
     "", "bearing"},
};

// Joining the calls into one string checks their number, order and content at once, since a lost,
// extra or swapped call changes the text. Mixed units are folded into the larger one: 148 chains
// 85 links is 148.85 chains, a link being a hundredth of a chain, and 4 rods 2 feet is 4 + 2 /
// 16.5 = 4.121212 rods. Decimal minutes turn into seconds: 11.02' is 11' and 0.02 x 60 = 1.2", so
// 12°11.02' reads 12 11 01.2.
TEST(DeedReader, EachFormGivesItsCallsAndWhatItLeavesOut) {
    // The checks inside are EXPECT, not ASSERT, so one failing row does not hide the rows after
    // it.
    for (const Form& form : kForms) {
        const DeedReading reading = readDeed(form.words);
        // Stays empty when no call is read, which is what rows with an empty calls field compare
        // against.
        std::string calls;
        // The separator goes in front of a call only when text is already there, so two calls give
        // one " | " and nothing trails at the end; the rows must be written the same way.
        for (const DeedCall& c : reading.calls)
            calls += (calls.empty() ? "" : " | ") + describeCall(c);
        // Built with the same separator rule as the calls. Two clauses that both lack a bearing
        // therefore give "bearing | bearing", not a single entry.
        std::string leftOut;
        // Collects the full messages for the failure output alone; their wording is not compared,
        // so it can change without touching the table.
        std::string messages;
        for (const DeedProblem& p : reading.problems) {
            // A problem met on the way to the point of beginning is no gap in the figure, and the
            // field describes the figure only. It is skipped before either string grows, so a
            // failing row does not show it in its messages either.
            if (p.inCommencement) continue;
            leftOut += (leftOut.empty() ? "" : " | ") + p.missing;
            messages += " [" + p.message + "]";
        }
        // Compares contents, not pointers, because the left side is a std::string.
        EXPECT_EQ(calls, form.calls) << form.name;
        // The messages follow the row's name so that an unexpected gap explains itself without a
        // debugger.
        EXPECT_EQ(leftOut, form.leftOut) << form.name << messages;
    }
}

// The second clause has a length but no angle of its own, so its bearing has to come from the call
// read just before it.
TEST(DeedReader, SameBearingRepeatsTheCallBefore) {
    const DeedReading r =
        readDeed("thence N 10° E 5 chains; thence with the same bearing 40 chains");
    // An ASSERT, because the lines below index the second call; with fewer calls the test must
    // stop here instead of reading past the end of the vector.
    ASSERT_EQ(r.calls.size(), 2u);
    // N 10 00 E is taken over from the first call, while 40 chains is the clause's own length: the
    // 5 chains must not come along with the bearing.
    EXPECT_EQ(describeCall(r.calls[1]), "N 10 00 E 40 chains");
    // The text of the call looks like any other, so the flag is the only sign checked here that
    // the bearing was borrowed and not written in the clause.
    EXPECT_TRUE(r.calls[1].sameBearing);
}

// A deflection angle is added to the direction of the call before when it turns right and
// subtracted when it turns left. The chain matters: the third call turns from the computed second
// one, not from the first, so an error in one call would carry into the next.
TEST(DeedReader, DeflectionAnglesTurnFromTheCallBefore) {
    const DeedReading r = readDeed(
        "thence N 10°15' E 100 feet; thence deflecting 81 degrees 06 minutes to the right from the "
        "last described course 200 feet; THENCE ON A DEFLECTION ANGLE OF 102 DEGREES 17' TO THE "
        "LEFT, TWO HUNDRED (200) FEET");
    // Guards the two indexed lines below, and also shows that both wordings, "deflecting ... to
    // the right" and "on a deflection angle of ... to the left", give calls.
    ASSERT_EQ(r.calls.size(), 3u);
    // N 10°15' E is 10°15' clockwise from north; turning 81°06' to the right gives 91°21', which
    // is 180° - 91°21' = 88°39' east of south.
    EXPECT_EQ(describeCall(r.calls[1]), "S 88 39 E 200 feet");
    // From 91°21', turning 102°17' to the left gives -10°56', that is 10°56' west of north. The
    // length in words with its figure in brackets is one length of 200 feet, not two.
    EXPECT_EQ(describeCall(r.calls[2]), "N 10 56 W 200 feet");
    // Nothing to turn from.
    const DeedReading first =
        readDeed("thence deflecting 81 degrees 06 minutes to the right, 200 feet");
    // Exactly one problem is expected, and the next line indexes it.
    ASSERT_EQ(first.problems.size(), 1u);
    // The angle and the 200 feet are both readable, yet without an earlier course the angle fixes
    // no direction, so the bearing is what is reported missing.
    EXPECT_EQ(first.problems[0].missing, "bearing");
}

// A call's words and span must point back to the exact text it came from. Lines and columns count
// from 1, offsets from 0, and the span's end is one past its last character.
TEST(DeedReader, CallsCarryTheirPlaceInTheInput) {
    // Kept in a variable because the expected offsets are searched for in this same text. The line
    // breaks and the two blanks before the last "thence" are part of the test.
    const std::string text =
        "Beginning at an iron pin;\nthence N 45° E 100 feet;\n  thence S 45° E 50 feet to a stake";
    const DeedReading r = readDeed(text);
    ASSERT_EQ(r.calls.size(), 2u);
    // The words start after the call word and stop before the semicolon, so neither "thence" nor
    // the punctuation belongs to the call.
    EXPECT_EQ(r.calls[0].words, "N 45° E 100 feet");
    EXPECT_EQ(r.calls[0].span.line, 2);
    // "thence " takes seven characters, which puts the N in column 8.
    EXPECT_EQ(r.calls[0].span.column, 8);
    // Offsets count characters: the degree sign is one.
    EXPECT_EQ(r.calls[0].span.begin, text.find("N 45"));
    // "N 45° E 100 feet" is 16 characters, though 17 bytes in UTF-8, where the degree sign takes
    // two. A count in bytes would fail here.
    EXPECT_EQ(r.calls[0].span.end - r.calls[0].span.begin, 16u);
    EXPECT_EQ(r.calls[1].words, "S 45° E 50 feet to a stake");
    EXPECT_EQ(r.calls[1].span.line, 3);
    // Two leading blanks and the seven characters of "thence " come first, so the S stands in
    // column 10. Leading blanks of a line count towards the column.
    EXPECT_EQ(r.calls[1].span.column, 10);
    // std::string::find counts bytes, and the degree sign of the first call adds one byte before
    // this place; taking 1 off turns the byte offset into a character offset. The first call
    // needed no such step because only ASCII stands before it.
    EXPECT_EQ(r.calls[1].span.begin, text.find("S 45") - 1);
}

// The calls up to "the true point of beginning" only lead to the figure, so they go into their own
// list and the figure starts with the call after them. The four that remain go round a square of
// 100 feet.
TEST(DeedReader, CommencementCallsAreKeptApart) {
    const DeedReading r = readDeed(
        "Commencing at the Northeast corner of Section 16; thence S 0°10' E 387.067 meters "
        "(1269.90 feet); thence N 89° W 200 feet to the true point of beginning; thence S 0°10' E "
        "100 feet; thence N 89° W 100 feet; thence N 0°10' W 100 feet; thence S 89° E 100 feet to "
        "the point of beginning, containing 0.23 acres more or less.");
    // Two calls lead to the point of beginning; the one that names it as its end still belongs to
    // the commencement.
    ASSERT_EQ(r.commencement.size(), 2u);
    // The length is written twice, in metres and in bracketed feet, and the feet are the ones
    // kept: 1269.90, not 387.067.
    EXPECT_EQ(describeCall(r.commencement[0]), "S 0 10 E 1269.9 feet");
    EXPECT_EQ(describeCall(r.commencement[1]), "N 89 00 W 200 feet");
    // The count proves that the commencement's calls are not also listed in the figure, and it
    // guards the index 3 used below.
    ASSERT_EQ(r.calls.size(), 4u);
    EXPECT_EQ(describeCall(r.calls[3]), "S 89 00 E 100 feet");
    // The closing call is tested for presence first because the lines below dereference it.
    ASSERT_TRUE(r.closing);
    // This closing call has a bearing and a length, so it appears twice in the reading: as the
    // last of the calls and as the closing.
    EXPECT_TRUE(r.closing->hasCourse);
    EXPECT_TRUE(r.calls[3].endsAtBeginning);
    // The words end at "beginning"; the acreage after the comma is not part of the call.
    EXPECT_EQ(r.closing->words, "S 89° E 100 feet to the point of beginning");
    // The 0.23 acres must not turn up as an unread call either. It agrees with the figure: 100 x
    // 100 = 10,000 square feet, divided by 43,560, is about 0.23.
    EXPECT_TRUE(r.problems.empty());
}

// "Commencing" alone does not open a commencement. No call before the last one reaches a point of
// beginning, so the corner named first is a corner of the figure, and all four calls, 25 by 20
// chains around, belong to it.
TEST(DeedReader, CommencingAtTheFirstCornerStartsTheFigureThere) {
    const DeedReading r = readDeed(
        "Commencing at NE corner, section 16, thence south 25 chains; thence west 20 chains; "
        "thence north 25 chains; thence east 20 chains to beginning.");
    // Were the opening word enough to decide, the calls would land in this list and the figure
    // would be empty.
    EXPECT_TRUE(r.commencement.empty());
    EXPECT_EQ(r.calls.size(), 4u);
    // The short form "to beginning", without "the point of", is enough to make the last call the
    // closing one.
    ASSERT_TRUE(r.closing);
    EXPECT_TRUE(r.closing->hasCourse);
}

TEST(DeedReader, AClosingCallWithoutFiguresIsLeftOutInItsPlace) {
    // The line to close stands for it, but the call was not read: it is left out, last.
    for (const char* closing : {"west with the Township 1 line to the point of beginning",
                                "on a straight line to the point of beginning"}) {
        // Both endings follow the same three good calls, so any difference comes from the closing
        // words. The first ending holds the word "west" and a figure, but the 1 belongs to the
        // name of a line and is no length.
        const DeedReading r = readDeed(
            std::string("Beginning at a stone; thence N 0° E 100 feet; thence S 90° E 100 feet; "
                        "thence S 0° E 100 feet; thence ") +
            closing + ".");
        // The clause must not become a fourth call, even with a direction word in it.
        EXPECT_EQ(r.calls.size(), 3u) << closing;
        ASSERT_TRUE(r.closing) << closing;
        // The closing is known but carries no bearing and length, in contrast to a closing call
        // that was fully read and is also among the calls.
        EXPECT_FALSE(r.closing->hasCourse);
        // The period added after the ending is not part of the words.
        EXPECT_EQ(r.closing->words, closing);
        ASSERT_EQ(r.problems.size(), 1u) << closing;
        // The position is the number of calls read before the gap: 3 means after the third call,
        // at the end of the figure.
        EXPECT_EQ(r.problems[0].position, 3u);
        // The problem and the closing quote the same clause, so the same words are found through
        // either one.
        EXPECT_EQ(r.problems[0].words, closing);
    }
}

// Bearings and lengths that only fix where a point lies are kept as ties, in the order of the
// text, so that they neither become sides of the figure nor vanish unreported. The text has them
// in the beginning, at the end of a call and after the area.
TEST(DeedReader, FiguresThatPlaceAPointAreTiesNotCalls) {
    const DeedReading r = readDeed(
        "Beginning at a point 300 feet west and 2,640 feet north of the middle point of the west "
        "wall, which point bears N. 32° 39′ W., 1,538.36 meters from M.B.M. 27, in latitude "
        "65°11'N., longitude 152°05'W.; thence N 10° E 100 feet to a post, from which a bench mark "
        "bears S. 22°11' E., 443.4 feet; thence S 80° E 50 feet to the point of beginning, "
        "containing "
        "0.1 acres. Variation 21 deg. East.");
    // Only the two clauses opened by "thence" give calls, though the text holds several more
    // bearings and lengths.
    ASSERT_EQ(r.calls.size(), 2u);
    // The message is safe to stream although the list should be empty: GoogleTest evaluates it
    // only when the check fails, and then there is a first problem.
    EXPECT_TRUE(r.problems.empty()) << r.problems[0].message;
    EXPECT_TRUE(r.commencement.empty());
    // Each tie is flattened to its kind, a colon and its words, so one vector comparison covers
    // number, order and content.
    std::vector<std::string> ties;
    for (const DeedTie& t : r.ties)
        ties.push_back(t.what + ": " + t.words);
    // The two offsets west and north form one tie, and the monument's bearing keeps its latitude
    // and longitude with it. The variation is listed as a "note" and not as a "tie", and its words
    // start at the angle, without the word "Variation". The 0.1 acres is in none of them.
    EXPECT_EQ(ties, (std::vector<std::string>{
                        "tie: 300 feet west and 2,640 feet north",
                        "tie: which point bears N. 32° 39′ W., 1,538.36 meters from M.B.M. 27, in "
                        "latitude 65°11'N., longitude 152°05'W",
                        "tie: from which a bench mark bears S. 22°11' E., 443.4 feet",
                        "note: 21 deg. East",
                    }));
    // The call ends where its tie begins.
    EXPECT_EQ(r.calls[0].words, "N 10° E 100 feet to a post");
}

// A clause along a creek has no course of its own, but its end can still be fixed by a bearing and
// distance tied to the point of beginning. Such a clause becomes a call of a different kind, and
// which way the tie is worded decides whether its bearing is reversed.
TEST(DeedReader, TheEndOfACallPlacedFromThePointOfBeginning) {
    // "From which the point of beginning bears X": the end lies X reversed from it.
    const DeedReading bears = readDeed(
        "thence N 0° E 100 feet; thence along the creek to a stone from which the point of "
        "beginning bears N 45° W 141.42 feet; thence W 100 feet to the point of beginning");
    ASSERT_EQ(bears.calls.size(), 3u);
    // The kind tells that bearing and distance are measured from the point of beginning, not from
    // the end of the call before; using them as an ordinary course would put the corner in the
    // wrong place.
    EXPECT_EQ(bears.calls[1].kind, DeedCallKind::EndFromBeginning);
    // Seen from the stone the beginning lies N 45° W, so seen from the beginning the stone lies
    // the opposite way, S 45° E.
    EXPECT_EQ(describeBearing(bears.calls[1].bearing), "S 45 00 E");
    // Reversing the bearing leaves the length as it was. It is compared in feet with a tolerance
    // because it is a floating-point value.
    EXPECT_NEAR(bears.calls[1].distance.feet, 141.42, 1e-9);
    // "The azimuth and distance from the point of beginning to said point being X": X itself.
    const DeedReading from = readDeed(
        "running by azimuths from true south: 1. 180°00', 100.0 feet; thence 2. along the shore to "
        "a "
        "rock; the true azimuth and distance from the point of beginning to said rock being "
        "225°00', "
        "141.42 feet, thence 3. 90°00', 100.0 feet to the point of beginning");
    // The list may be empty when the count is wrong, so the message looks before it indexes the
    // first problem. The item numbers 1., 2. and 3. must not be read as figures of the calls.
    ASSERT_EQ(from.calls.size(), 3u) << (from.problems.empty() ? "" : from.problems[0].message);
    EXPECT_EQ(from.calls[1].kind, DeedCallKind::EndFromBeginning);
    // The heading reckons azimuths from true south, so 225° is 225 + 180 - 360 = 45° from north, N
    // 45 00 E. It is already the direction from the beginning to the rock and is not turned round.
    EXPECT_EQ(describeBearing(from.calls[1].bearing), "N 45 00 E");
}

// The same two azimuths are read under three conditions: origin stated in the text, not stated,
// and given as an option. South and north differ by half a turn, so a wrong origin reverses every
// course.
TEST(DeedReader, AzimuthsReckonedAsTheDescriptionSays) {
    // Shared by all three readings, so that only the heading or the option can account for a
    // different result.
    const char* calls = "1. 287°00' 91.00 feet; 2. 57°00' 76.85 feet";
    const DeedReading south = readDeed(
        std::string("and running by azimuths measured clockwise from true South:\n") + calls);
    ASSERT_EQ(south.calls.size(), 2u);
    // From south, 287° is 287 + 180 - 360 = 107° from north, which is 73° east of south.
    EXPECT_EQ(describeCall(south.calls[0]), "S 73 00 E 91 feet");
    // The text itself names the origin, so nothing was assumed and no doubt is attached.
    EXPECT_TRUE(south.calls[0].doubts.empty());
    // Not said: from north, and the call rests on that.
    const DeedReading unsaid = readDeed(std::string("and running by true azimuths:\n") + calls);
    ASSERT_EQ(unsaid.calls.size(), 2u);
    // Counted from north, 287° is 360 - 287 = 73° west of north, the exact opposite of the reading
    // from south. "True" says which north or south is meant, not which of the two is the origin.
    EXPECT_EQ(describeCall(unsaid.calls[0]), "N 73 00 W 91 feet");
    // The call is still given and is not reported as a problem; the assumption shows only as a
    // doubt on the call.
    EXPECT_EQ(unsaid.calls[0].doubts.size(), 1u);
    // Told by the user: no doubt left.
    DeedOptions told;
    // The option speaks for a text that is silent on the origin, here the same heading that drew a
    // doubt above.
    told.azimuthOrigin = AzimuthOrigin::South;
    const DeedReading asked =
        readDeed(std::string("and running by true azimuths:\n") + calls, told);
    ASSERT_EQ(asked.calls.size(), 2u);
    // From south, 57° is 57 + 180 = 237° from north, or 237 - 180 = 57° west of south.
    EXPECT_EQ(describeCall(asked.calls[1]), "S 57 00 W 76.85 feet");
    // The origin now comes from the option, so the call no longer rests on an assumption.
    EXPECT_TRUE(asked.calls[1].doubts.empty());
}

// A figure that has to be repaired before it makes sense gives no call. The reader lists the
// possible readings with the problem and leaves the choice open, even where only one reading is
// found.
TEST(DeedReader, DamagedFiguresAreLeftOutWithTheirReadings) {
    struct Damage {
        const char* words;
        // Every candidate in the order the reader lists them, since the joined string is compared
        // whole. "050 29'" has two: 50° with a leading zero, or 05 followed by a degree sign
        // printed as 0, which is 5°.
        const char* readings;  // the candidates, " | " between them
    };
    // Most rows damage the sign or the spacing around an angle: 190 is read as 19 and a degree
    // sign, 41039 as 41°39'. With a letter in place of a digit, as in 2C, more than one digit may
    // fit, so 20 and 26 are both offered. The last rows do the same to lengths.
    const Damage kDamage[] = {
        {"thence S. 050 29' E 100 feet", "S 50 29 E 100 feet | S 5 29 E 100 feet"},
        {"thence N. 190 W. 100 feet", "N 19 00 W 100 feet"},
        {"thence N. 41039 ' E., 1.54 chs.", "N 41 39 E 1.54 chains"},
        {"thence north 15x 54' east 100 feet", "N 15 54 E 100 feet"},
        {"thence north 15™ 54' east 100 feet", "N 15 54 E 100 feet"},
        {"thence north 15¦ 54' east 100 feet", "N 15 54 E 100 feet"},
        {"thence north 15T 54' east 100 feet", "N 15 54 E 100 feet"},
        {"thence N 37:36' E 100 feet", "N 37 36 E 100 feet"},
        {"thence S 48° 3 5'30\" W 100 feet", "S 48 35 30 W 100 feet"},
        {"thence S2C°42'08\"E a distance of 672.5 feet",
         "S 20 42 08 E 672.5 feet | S 26 42 08 E 672.5 feet"},
        {"thence N 10° E 722. 05 feet", "N 10 00 E 722.05 feet"},
        {"thence N 10° E 444-02 feet", "N 10 00 E 444.02 feet"},
        {"thence N 10° E 1O0 feet", "N 10 00 E 100 feet"},
    };
    for (const Damage& d : kDamage) {
        const DeedReading r = readDeed(d.words);
        // No candidate may slip into the calls, however likely it looks, or a guessed course would
        // enter the figure unnoticed.
        EXPECT_TRUE(r.calls.empty()) << d.words;
        // One problem for the clause, however many candidates it has; the loop below reads that
        // first problem.
        ASSERT_EQ(r.problems.size(), 1u) << d.words;
        std::string readings;
        for (const DeedCandidate& c : r.problems[0].candidates) {
            readings += (readings.empty() ? "" : " | ") + describeCall(c.call);
            // A candidate quotes the words as they stand in the text, damage included, so that
            // taking one over does not lose what was really written.
            EXPECT_EQ(c.call.words, r.problems[0].words);
        }
        // Also fails when a candidate is missing or an extra one is offered, not only when a
        // reading is wrong.
        EXPECT_EQ(readings, d.readings) << d.words;
    }
}

// A radius alone does not say how far the curve runs, so the last clause cannot be a call although
// its end, the point of beginning, is known.
TEST(DeedReader, AClosingCurveThatCannotBeEnteredIsReported) {
    const DeedReading r = readDeed(
        "Beginning at a stake; thence N 10° E 100 feet; thence S 80° E 50 feet; thence along a "
        "curve to the right having a radius of 100 feet to the point of beginning");
    // Only the two straight calls remain; the curve is not entered with its radius alone.
    EXPECT_EQ(r.calls.size(), 2u);
    ASSERT_TRUE(r.closing);
    // The closing is recorded even for a curve that could not be read, but without a course.
    EXPECT_FALSE(r.closing->hasCourse);
    ASSERT_EQ(r.problems.size(), 1u);
    // The wording lists the sizes of a curve together, because the radius given here needs a
    // second one beside it. In the table, an arc length with a chord is enough without any radius.
    EXPECT_EQ(r.problems[0].missing, "radius, arc length, central angle or chord");
    // Two calls come before the curve, so its place is 2, at the end of the figure.
    EXPECT_EQ(r.problems[0].position, 2u);
}

// A clause that is not read in the middle of the figure must keep its words and its place, so that
// the gap can be found in the text and filled between the right two calls.
TEST(DeedReader, ProblemsKeepTheirPlaceAndWords) {
    const DeedReading r = readDeed(
        "Beginning at a stake; thence N 10° E 100 feet;\nthence along the creek to a stake; thence "
        "S 80° E 50 feet to the point of beginning");
    // The calls on both sides of the gap are still read; one unreadable clause does not stop the
    // reader.
    ASSERT_EQ(r.calls.size(), 2u);
    ASSERT_EQ(r.problems.size(), 1u);
    const DeedProblem& p = r.problems[0];
    EXPECT_EQ(p.words, "along the creek to a stake");
    EXPECT_EQ(p.missing, "bearing and distance");
    EXPECT_EQ(p.span.line, 2);
    // Column 8 again comes from the seven characters of "thence ": a problem's span starts at the
    // clause's own words, as a call's does.
    EXPECT_EQ(p.span.column, 8);
    // One call was read before the gap, so it belongs between calls[0] and calls[1].
    EXPECT_EQ(p.position, 1u);
    // No commencement opens this text, so the gap counts against the figure itself.
    EXPECT_FALSE(p.inCommencement);
}

// Where no call word appears, each line that opens with a bearing is a call of its own.
TEST(DeedReader, LinesWithoutThenceAreCallsEach) {
    const DeedReading r = readDeed(
        "Beginning at a point which bears S 44° 59' W, 11,043 feet from the granite monument\n"
        "N 45°30' E 123.45 feet\nS 44°30' E 100 feet\n");
    // The first line also has a full bearing and length, but they place the beginning from a
    // monument. Counting it would give three calls.
    ASSERT_EQ(r.calls.size(), 2u);
    // Index 1 is therefore the third line of the text, not the second.
    EXPECT_EQ(describeCall(r.calls[1]), "S 44 30 E 100 feet");
}

// Saved by an older editor: the degree sign is the byte 0xB0 (or 0xBA, the masculine ordinal),
// the minute mark the right quotation mark 0x92. Read as what they are, never as damaged figures.
TEST(DeedReader, AWindows1252TextReadsItsDegreeSigns) {
    // The literals are broken after the bytes because a hex escape in C++ takes in every hex digit
    // that follows: "\xB030" would be one escape and not a degree sign followed by 30. After \x92
    // a blank follows, so no break is needed there.
    const DeedReading r = readDeed(
        "Beginning at a stake; thence N 45\xB0"
        "30' E 100 feet; thence S 44\xBA"
        "30\x92 E 100 "
        "feet;\nthence S 45\xB0"
        "30' W 100 feet; thence N 44\xB0"
        "30' W 100 feet to the point "
        "of beginning.");
    // Both degree bytes and the quotation mark used for minutes have to be understood, or at least
    // one of the four angles would be reported as damaged.
    EXPECT_TRUE(r.problems.empty());
    std::string calls;
    for (const DeedCall& c : r.calls)
        calls += (calls.empty() ? "" : " | ") + describeCall(c);
    EXPECT_EQ(calls,
              "N 45 30 E 100 feet | S 44 30 E 100 feet | S 45 30 W 100 feet | N 44 30 W 100 feet");
    // Stops the test before the indexed lines below if a call was lost.
    ASSERT_EQ(r.calls.size(), 4u);
    // The words as UTF-8, and their place counted a byte to a character, as the file has them.
    EXPECT_EQ(r.calls[1].words,
              "S 44\xC2\xBA"
              "30\xE2\x80\x99 E 100 feet");
    // Line and column are counted as in the earlier test on places: a line break, then the seven
    // characters of "thence ".
    EXPECT_EQ(r.calls[2].span.line, 2);
    EXPECT_EQ(r.calls[2].span.column, 8);
    // In this encoding each character is one byte, so the size of the text before the call is its
    // offset. No correction for degree signs is needed, although the reading's words come back in
    // UTF-8, where they are longer.
    EXPECT_EQ(r.calls[1].span.begin, std::string_view("Beginning at a stake; thence N 45\xB0"
                                                      "30' E 100 feet; thence ")
                                         .size());
    // The whole vector is compared, so the note has to appear once and alone, with exactly this
    // wording.
    EXPECT_EQ(r.notes, std::vector<std::string>{"the text is not UTF-8: read as Windows-1252 "
                                                "(Latin-1)"});
    // Valid UTF-8 is read as it is, without the note.
    EXPECT_TRUE(readDeed("thence N 45\xC2\xB0"
                         "30' E 100 feet")
                    .notes.empty());
}

// A text pasted together from a UTF-8 source and a Windows-1252 one keeps the degree signs of
// both; a lone lead byte or a byte that UTF-8 never uses is a Windows-1252 character.
TEST(DeedReader, TextsNotUtf8ThroughoutAreReadByteForByte) {
    // Mixes a two-byte degree sign, a one-byte one, a lead byte with a blank after it, and a byte
    // that UTF-8 does not use. One bad byte must not spoil the degree signs that are valid.
    const DeedReading r = readDeed(
        "thence N 45\xC2\xB0"
        "30' E 100 feet; thence S 44\xB0"
        "30' E 100 feet; thence S 10\xC2 E 5 feet\xFF");
    // The third clause, with a stray character where its degree sign should be, does not become a
    // call.
    ASSERT_EQ(r.calls.size(), 2u);
    // The two bytes are taken as one degree sign; read singly, the first would leave a stray
    // letter between 45 and the sign.
    EXPECT_EQ(describeCall(r.calls[0]), "N 45 30 E 100 feet");
    // The single byte gives the same result as the pair did in the call before.
    EXPECT_EQ(describeCall(r.calls[1]), "S 44 30 E 100 feet");
    // One note for the whole text, however many bytes were not UTF-8.
    EXPECT_EQ(r.notes.size(), 1u);
}

// The length of a vara differed from place to place, so it is an option, given in inches. It
// changes the length in feet, not the number of varas read.
TEST(DeedReader, VaraLengthIsAnOption) {
    DeedOptions california;
    california.varaInches = 33.372;
    const DeedReading r = readDeed("thence N 10° E 36 varas", california);
    ASSERT_EQ(r.calls.size(), 1u);
    // 36 x 33.372 / 12 = 100.116 feet.
    EXPECT_NEAR(r.calls[0].distance.feet, 36 * 33.372 / 12, 1e-9);
    // Without the option 36 varas are exactly 100 feet, so the default vara is 100 x 12 / 36 = 33
    // 1/3 inches.
    EXPECT_NEAR(readDeed("thence N 10° E 36 varas").calls[0].distance.feet, 100, 1e-9);
}

// Metres have to be turned into feet, and the two feet differ by two parts in a million: small,
// but 0.002 foot in 1,000.
TEST(DeedReader, MetresInEitherFoot) {
    const DeedReading international = readDeed("thence N 10° E 304.8 metres");
    ASSERT_EQ(international.calls.size(), 1u);
    // The international foot is 0.3048 metre, so 304.8 metres are 1,000 feet.
    EXPECT_NEAR(international.calls[0].distance.feet, 1000, 1e-9);
    // The foot used for the conversion is the last note on the call, so a reader of the result can
    // see which one was applied.
    EXPECT_EQ(international.calls[0].notes.back(), "metres in international feet");
    DeedOptions us;
    us.usSurveyFoot = true;
    // The survey foot takes a metre as 39.37 inches: 304.8 x 39.37 / 12 = 999.998. The tolerance
    // is far smaller than the 0.002 foot between the two results, so the wrong foot cannot pass.
    EXPECT_NEAR(readDeed("thence N 10° E 304.8 metres", us).calls[0].distance.feet, 999.998, 1e-9);
}

// Found by fuzzing: each once let a bearing or a distance fall between the parts of a reading, or
// two parts overlap.
TEST(DeedReader, EveryFigureOfDamagedTextIsAccountedForOnce) {
    // The texts are kept as odd as they were found, since each stray mark, blank or line break may
    // be what sets off the case; tidying one up would empty the test. New finds can be appended
    // without any expected calls.
    const char* const kTexts[] = {
        // A byte that opens a character of two and no second: the digit after it is a digit.
        "Beginning at a pole set \xCF"
        "0 feet in the ground; thence N 10° E 100 feet",
        // Stray marks between the angle and its letter.
        "thence N. 57°17'., W 973.9 feet to a stake; thence N. 41° 34′ ,E 100 feet",
        "thence N. 89° 45' 3 0\",&E 208.71 feet; thence S 0-15 W 208.71 ft",
        "thence N. 20° 34\xE2\x80\r. ,E 100 feet",
        // A tie between pieces of a clause: the words after it are no call's.
        "thence S 10° E 100 feet; from this corner the azimuth is 312°17', 107.78 feet; Thenet, to "
        "a point on the shore; thence N 10° E 5 feet",
        "Beginning on a stake 20 poles North of the corner which bears S 4°46'58\" E 10 feet; "
        "thence "
        "N 10 E 5 poles",
        "Bounded on the NE., along line 3-4 by Lot 5 of the Highway which bears N. 0°25'30\" E., "
        "1,200 feet; thence N 10° E 100 feet",
        "thence N 10° E 1.2.3 feet; thence N 10° E 66.6,,,,,,,7 m. to point 4",
        // A lone letter before a bearing is not the end of a broken word: "Te N" is no "ten".
        "thence along the road Te N. 44° 35′ E. 295 feet; thence N 10° E 5 feet",
        // A list without call words, a number and its unit lines apart.
        "N 46°58' W\n150.00\n\n\n feet to a stake\nS 10° E 20 feet",
        // A dash before a length is no angle's.
        "thence S. 85-.42 m. to point 1; thence N. 09, 5.W9- 165.90 m. to point 3",
        // A beginning without call words runs to the first line that opens with a bearing.
        "Commencing at the corner; along the line 330.00 feet 45\nperches 30 seconds West East "
        "208.71 feet to the point of beginning",
        // The point of beginning placed from the beginning itself: a tie, not a lost call.
        "Beginning at a post on the bank from which the point of beginning bears N. 0°41' W., 80 "
        "fe north side; thence S 10 E 100 feet",
        "thence N. 15°36',0\xE6 W., 876.53 ft. to a point",
        // The letter after a latitude may begin a bearing.
        "Beginning at a post in latitude 65°11'N. 0°41' W., 80 feet, longitude 152° W.; thence N "
        "10° E 100 feet",
        // The point of beginning after a tie: no call's.
        "thence N. 0°41' W., 600 xeet; whence S, 89°19mile 200 feet; to the point of beginning",
        // A period and a line end between a number and a letter are no unit's.
        "thence N 10° E 100 feet to lot No. 164.\n\n m., and on",
    };
    for (const char* text : kTexts) {
        const DeedReading r = readDeed(text);
        // The helper is given the text and its reading, and an empty answer means that no figure
        // was left over. Which calls were read is not compared; a text whose calls matter needs a
        // row in the table of forms as well.
        EXPECT_EQ(test::unaccountedFigure(text, r), "") << text;
    }
}

// A lot and block description has numbers but no course.
TEST(DeedReader, NoCallAtAll) {
    // The 7 and the 3 only name a lot and a block, so they must not be taken for lengths or
    // bearings, and nothing may be put into the commencement instead.
    const DeedReading r = readDeed("Lot 7, Block 3, of the Smith Addition.");
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(r.commencement.empty());
}

}  // namespace
}  // namespace veldorin
