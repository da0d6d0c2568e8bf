#include "core/blunder_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/closure.h"
#include "core/course_text.h"
#include "core/line_to_close.h"

namespace veldorin {
namespace {

using Courses = std::vector<std::string>;

// Closed convex figures, run clockwise, with no two sides alike, each closing within a few
// millionths of a foot, so that undoing a planted slip is the one change that closes them again.
struct TestPlat {
    const char* name;
    Courses courses;
    AngleMode mode;
    DistanceUnit unit;
};

const std::vector<TestPlat> kPlats = {
    {"five sides, minutes",
     {"N8325E211.52", "S6201E374.21", "S0243E379.13", "N5417W670.18", "N0556W139.55"},
     AngleMode::Minutes,
     DistanceUnit::Feet},
    {"six sides, minutes",
     {"N0756W749.40", "N5054E177.33", "S6831E441.46", "S0507W658.30", "S7109W283.50",
      "N6503W130.11"},
     AngleMode::Minutes,
     DistanceUnit::Feet},
    {"six sides, seconds",
     {"S083217W221.59", "N874123W323.52", "N592604W318.93", "N100430W355.80", "N341730E197.12",
      "S510708E747.58"},
     AngleMode::Seconds,
     DistanceUnit::Feet},
    {"five sides, seconds",
     {"S825003W793.46", "N130438W195.85", "N282750E243.29", "N862508E874.27", "S233217W392.98"},
     AngleMode::Seconds,
     DistanceUnit::Feet},
    {"five sides in chains",
     {"S7738E9.11", "S2900E4.32", "S2345W4.85", "S7541W16.01", "N2437E15.54"},
     AngleMode::Minutes,
     DistanceUnit::Chains},
    // The same figure measured in feet: every side a whole number of hundredths of a chain.
    {"five sides in feet, whole links",
     {"S7738E601.26", "S2900E285.12", "S2345W320.10", "S7541W1056.66", "N2437E1025.64"},
     AngleMode::Minutes,
     DistanceUnit::Feet},
    // The first figure with its second side an arc: four tracing courses and the chord.
    {"five sides with an arc",
     {"N8325E211.52", "S3931E97.688A", "S5431E97.688A", "S6931E97.688A", "S8431E97.688A",
      "S6201E374.21C", "S0243E379.13", "N5417W670.18", "N0556W139.55"},
     AngleMode::Minutes,
     DistanceUnit::Feet},
};

// Measurements far finer than any slip planted, so that every slip stands out of random error.
const BlunderSearchOptions kFine{
    .top = 5, .sigmaBearingSeconds = 0.002, .sigmaDistanceFeet = 0.00002, .sigmaDistancePpm = 0};

void fill(Plat& plat, const Courses& courses, AngleMode mode, DistanceUnit unit) {
    plat.angleMode = mode;
    plat.distanceUnit = unit;
    clearPlat(plat.list);
    for (const std::string& c : courses)
        appendCourse(plat, c);
}

TraverseResult closureOf(const Courses& courses, AngleMode mode, DistanceUnit unit) {
    Plat plat;
    fill(plat, courses, mode, unit);
    PlatMeasures state;
    measureClosure(state, plat);
    return state.result;
}

// The fields of a call, split by hand.
struct Fields {
    std::string ns, deg, min, sec, ew, dist;
};

Fields fieldsOf(const std::string& t, AngleMode mode) {
    if (mode == AngleMode::Seconds)
        return {t.substr(0, 1), t.substr(1, 2), t.substr(3, 2),
                t.substr(5, 2), t.substr(7, 1), t.substr(8)};
    return {t.substr(0, 1), t.substr(1, 2), t.substr(3, 2), "", t.substr(5, 1), t.substr(6)};
}

std::string join(const Fields& f) {
    return f.ns + f.deg + f.min + f.sec + f.ew + f.dist;
}

// The same call, whatever zeros its distance is written with.
bool sameCall(const std::string& a, const std::string& b, AngleMode mode) {
    if (a.empty() || b.empty()) return a == b;
    Fields f = fieldsOf(a, mode), g = fieldsOf(b, mode);
    return f.ns == g.ns && f.deg == g.deg && f.min == g.min && f.sec == g.sec && f.ew == g.ew &&
           std::stod(f.dist) == std::stod(g.dist);
}

bool sensible(const Fields& f, AngleMode mode) {
    const int d = std::stoi(f.deg), m = std::stoi(f.min);
    const int s = mode == AngleMode::Seconds ? std::stoi(f.sec) : 0;
    if (d > 90 || m > 59 || s > 59 || (d == 90 && (m || s))) return false;
    if (f.dist.size() > 10 || (f.dist.size() > 1 && f.dist[0] == '0' && f.dist[1] != '.'))
        return false;
    return std::stod(f.dist) > 0;
}

std::string hundredths(long long h) {
    std::string s = std::to_string(h);
    while (s.size() < 3)
        s.insert(0, "0");
    return s.insert(s.size() - 2, ".");
}

long long hundredthsOf(const std::string& d) {
    return std::llround(std::stod(d) * 100);
}

// One slip planted in a plat: the courses as they then stand, the line the search should name and
// the text that undoes it (empty where the line is taken out again).
struct Planted {
    BlunderKind kind;
    Courses courses;
    int line;
    std::string undone;
};

// Every way of making each kind of slip on line i (0-based) that gives a different, sensible call.
std::vector<Planted> plantings(const TestPlat& p, std::size_t i) {
    std::vector<Planted> out;
    const std::string& original = p.courses[i];
    const Fields f = fieldsOf(original, p.mode);
    const int line = static_cast<int>(i) + 1;
    auto plant = [&](BlunderKind kind, const Fields& g) {
        if (!sensible(g, p.mode) || join(g) == original) return;
        Courses c = p.courses;
        c[i] = join(g);
        out.push_back({kind, c, line, original});
    };
    auto flip = [](const std::string& s, const char* a, const char* b) {
        return s == a ? std::string(b) : std::string(a);
    };
    Fields g = f;
    g.ns = flip(f.ns, "N", "S");
    plant(BlunderKind::NorthSouthSwapped, g);
    g = f;
    g.ew = flip(f.ew, "E", "W");
    plant(BlunderKind::EastWestSwapped, g);
    g.ns = flip(f.ns, "N", "S");
    plant(BlunderKind::CallReversed, g);

    std::vector<std::string Fields::*> numbers = {&Fields::deg, &Fields::min, &Fields::dist};
    if (p.mode == AngleMode::Seconds) numbers.insert(numbers.begin() + 2, &Fields::sec);
    const std::string keys[10] = {"12", "24", "135", "26", "157", "2468", "359", "48", "579", "68"};
    for (auto field : numbers) {
        const std::string& v = f.*field;
        for (std::size_t k = 0; k + 1 < v.size(); ++k)
            if (std::isdigit(v[k]) && std::isdigit(v[k + 1])) {
                g = f;
                std::swap((g.*field)[k], (g.*field)[k + 1]);
                plant(BlunderKind::DigitsTransposed, g);
            }
        for (std::size_t k = 0; k < v.size(); ++k)
            if (std::isdigit(v[k]))
                for (char n : keys[v[k] - '0']) {
                    g = f;
                    (g.*field)[k] = n;
                    plant(BlunderKind::NeighbouringKey, g);
                }
    }
    // One more or one fewer in each place, carried where it must be.
    for (long long step : {1, 10, 100, 1000, 10000}) {
        const long long h = hundredthsOf(f.dist);
        if (step > h) break;
        for (long long sign : {-1, 1}) {
            g = f;
            g.dist = hundredths(h + sign * step);
            plant(BlunderKind::OffByOne, g);
        }
    }
    for (auto field : {&Fields::deg, &Fields::min})
        for (int step : {1, 10})
            for (int sign : {-1, 1}) {
                const int v = std::stoi(f.*field) + sign * step;
                if (v < 0) continue;
                g = f;
                g.*field = (v < 10 ? "0" : "") + std::to_string(v);
                plant(BlunderKind::OffByOne, g);
            }
    {
        const long long h = hundredthsOf(f.dist);
        g = f;
        g.dist = hundredths(h * 10);
        plant(BlunderKind::DecimalPointMoved, g);
        if (h % 10 == 0) {
            g = f;
            g.dist = hundredths(h / 10);
            plant(BlunderKind::DecimalPointMoved, g);
        }
        if (p.unit == DistanceUnit::Feet && h % 66 == 0) {
            g = f;
            g.dist = hundredths(h / 66);
            plant(BlunderKind::ChainsReadAsFeet, g);
        }
        if (p.unit == DistanceUnit::Chains) {
            g = f;
            g.dist = hundredths(h * 66);
            plant(BlunderKind::FeetReadAsChains, g);
        }
    }
    g = f;
    std::swap(g.deg, g.min);
    plant(BlunderKind::DegreesMinutesExchanged, g);
    {
        const bool seconds = p.mode == AngleMode::Seconds;
        const int unit = seconds ? 3600 : 60;
        const int total = std::stoi(f.deg) * unit + std::stoi(f.min) * (unit / 60) +
                          (seconds ? std::stoi(f.sec) : 0);
        const int c = 90 * unit - total;
        auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
        g = f;
        g.deg = two(c / unit);
        g.min = two(c % unit / (unit / 60));
        if (seconds) g.sec = two(c % 60);
        plant(BlunderKind::WrongMeridian, g);
    }
    {
        Courses c = p.courses;
        c.erase(c.begin() + static_cast<long>(i));
        out.push_back({BlunderKind::CallMissing, c, line, ""});
        c = p.courses;
        c.insert(c.begin() + static_cast<long>(i) + 1, original);
        out.push_back({BlunderKind::CallWrittenTwice, c, line + 1, ""});
    }
    return out;
}

bool isDigitSlip(BlunderKind k) {
    return k == BlunderKind::DigitsTransposed || k == BlunderKind::OffByOne ||
           k == BlunderKind::NeighbouringKey || k == BlunderKind::DigitDropped ||
           k == BlunderKind::DigitDoubled || k == BlunderKind::DigitInserted;
}

bool arcLine(const std::string& text) {
    return text.find('A') != std::string::npos || text.find('C') != std::string::npos;
}

TEST(BlunderSearch, EverySlipOnEveryLineIsFoundFirstAndUndone) {
    std::map<BlunderKind, int> planted;
    for (const TestPlat& p : kPlats) {
        const TraverseResult original = closureOf(p.courses, p.mode, p.unit);
        ASSERT_LT(original.gapInClosure, 3e-5) << p.name;
        for (std::size_t i = 0; i < p.courses.size(); ++i) {
            if (arcLine(p.courses[i])) continue;
            for (const Planted& s : plantings(p, i)) {
                Plat plat;
                fill(plat, s.courses, p.mode, p.unit);
                const auto found = searchBlunders(plat, kFine);
                const std::string where = std::string(p.name) + ", line " + std::to_string(i + 1) +
                                          ", planted " +
                                          (s.line <= static_cast<int>(s.courses.size())
                                               ? s.courses[static_cast<std::size_t>(s.line - 1)]
                                               : "");
                ASSERT_FALSE(found.empty()) << where;
                const BlunderCandidate& best = found.front();
                // Before the first line and after the last are the same place in a closed figure.
                const int line = s.kind == BlunderKind::CallMissing && s.line == 1
                                     ? static_cast<int>(s.courses.size()) + 1
                                     : s.line;
                EXPECT_EQ(best.line, line) << where << ": " << best.description;
                if (isDigitSlip(s.kind)) {
                    EXPECT_TRUE(isDigitSlip(best.kind)) << where << ": " << best.description;
                } else {
                    EXPECT_EQ(best.kind, s.kind) << where << ": " << best.description;
                }
                if (s.kind != BlunderKind::CallMissing) {
                    EXPECT_TRUE(sameCall(best.changed, s.undone, p.mode))
                        << where << ": " << best.changed;
                }
                EXPECT_NEAR(best.gapInClosure, original.gapInClosure, 1e-9) << where;
                for (const BlunderCandidate& c : found)
                    EXPECT_FALSE(!c.asItStands.empty() && arcLine(c.asItStands)) << where;
                ++planted[s.kind];
            }
        }
    }
    // Each kind of the catalogue was planted somewhere.
    EXPECT_EQ(planted.size(), 13u);
}

TEST(BlunderSearch, EachCandidateSaysWhatItChanges) {
    const TestPlat& p = kPlats[0];
    Courses c = p.courses;
    c[2] = "N0243E379.13";  // north for south
    Plat plat;
    fill(plat, c, p.mode, p.unit);
    const auto found = searchBlunders(plat, {.top = 3});
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].asItStands, "N0243E379.13");
    EXPECT_EQ(found[0].changed, "S0243E379.13");
    EXPECT_EQ(found[0].description, "north and south swapped");
    EXPECT_EQ(blunderKindName(found[0].kind), "north_south_swapped");
    EXPECT_EQ(precisionText(found[0].gapInClosure, found[0].traverseLength).substr(0, 2), "1:");
    EXPECT_LT(found[0].standardErrors, 1e-3);
    for (std::size_t k = 1; k < found.size(); ++k)
        EXPECT_LE(found[k - 1].standardErrors, found[k].standardErrors);
}

TEST(BlunderSearch, AMissingCallIsPlacedWhereItFits) {
    const TestPlat& p = kPlats[1];
    Courses c = p.courses;
    c.erase(c.begin() + 3);
    Plat plat;
    fill(plat, c, p.mode, p.unit);
    const auto found = searchBlunders(plat);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].kind, BlunderKind::CallMissing);
    EXPECT_EQ(found[0].line, 4);
    EXPECT_EQ(found[0].changed, "S0507W658.300");
    EXPECT_EQ(found[0].description, "a call missing between lines 3 and 4: the line to close");
}

TEST(BlunderSearch, ACallWrittenTwiceIsTakenOut) {
    const TestPlat& p = kPlats[0];
    Courses c = p.courses;
    c.insert(c.begin() + 1, c[1]);
    Plat plat;
    fill(plat, c, p.mode, p.unit);
    const auto found = searchBlunders(plat);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].changed, "");
    EXPECT_EQ(found[0].description, "call written twice: line 3 repeats line 2");
}

TEST(BlunderSearch, ACloseFigureGetsNothingThatWouldNotHelp) {
    Plat plat;
    fill(plat, {"N0000E100", "N9000E100", "S0000E100", "N9000W100"}, AngleMode::Minutes,
         DistanceUnit::Feet);
    EXPECT_TRUE(searchBlunders(plat).empty());
    Plat empty;
    EXPECT_TRUE(searchBlunders(empty).empty());
}

TEST(BlunderSearch, ClosingWorseThanTheRequiredPrecision) {
    TraverseResult r;
    r.errorRatio = 1.0 / 4000;
    EXPECT_TRUE(closesWorseThan(r, 5000));
    r.errorRatio = 1.0 / 6000;
    EXPECT_FALSE(closesWorseThan(r, 5000));
    EXPECT_EQ(precisionText(0.5, 12345.4), "1:24,691");
    EXPECT_EQ(precisionText(0, 100), "exact");
    // A gap of the arithmetic's rounding gives no ratio.
    EXPECT_EQ(precisionText(1e-10, 412.5), "better than 1:1,000,000,000");
}

// A long plat: a walk of 399 courses in seconds closed by its line to close, with one letter
// swapped.
TEST(BlunderSearch, FindsTheSlipAmongHundredsOfCourses) {
    Courses c;
    unsigned seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 10000; };
    for (int i = 0; i < 399; ++i) {
        const int deg = static_cast<int>(next() % 89) + 1, min = static_cast<int>(next() % 60);
        const char* ns = next() % 2 ? "N" : "S";
        const char* ew = next() % 2 ? "E" : "W";
        const double dist = 50 + static_cast<double>(next() % 50000) / 100;
        char text[32];
        const int sec = static_cast<int>(next() % 60);
        std::snprintf(text, sizeof text, "%s%02d%02d%02d%s%.2f", ns, deg, min, sec, ew, dist);
        c.push_back(text);
    }
    Plat plat;
    fill(plat, c, AngleMode::Seconds, DistanceUnit::Feet);
    PlatMeasures state;
    measureClosure(state, plat);
    c.push_back(
        closingCourseText(closingCourseFor(state.result.northingError, state.result.eastingError),
                          AngleMode::Seconds));
    const std::string good = c[200];
    c[200][0] = c[200][0] == 'N' ? 'S' : 'N';
    fill(plat, c, AngleMode::Seconds, DistanceUnit::Feet);
    const auto found = searchBlunders(plat);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].line, 201);
    EXPECT_EQ(found[0].changed, good);
}

// A real field traverse: Round Top, tract A, of an executive order, bearings to the minute and
// distances to the tenth of a foot, closing 1:4,418 (gap 0.350 ft in 1,545.8 ft) as published.
const Courses kRoundTop = {"S8624W319",  "S3101W133.2", "S1440W149", "S3004E224.8",
                           "N7415E87.3", "N5337E157.7", "N4435E295", "N3558W179.8"};
// Its measurements' random error: half a minute a bearing, a tenth of a foot a distance.
const BlunderSearchOptions kRoundTopErrors{
    .top = 5, .sigmaBearingSeconds = 30, .sigmaDistanceFeet = 0.1, .sigmaDistancePpm = 0};

// One slip planted in the traverse and what the search should say first.
struct Slip {
    const char* name;
    int line;           // 1-based; the line as planted
    std::string as;     // the call as planted; empty for a call left out
    BlunderKind kind;   // of the first candidate
    std::string words;  // its description, where it matters
};

const std::vector<Slip> kSlips = {
    {"north for south", 2, "N3101W133.2", BlunderKind::NorthSouthSwapped, ""},
    {"west for east", 6, "N5337W157.7", BlunderKind::EastWestSwapped, ""},
    {"call backwards", 4, "N3004W224.8", BlunderKind::CallReversed, ""},
    {"a changed digit", 7, "N4435E265", BlunderKind::NeighbouringKey, ""},
    {"one degree too many", 3, "S1540W149", BlunderKind::OffByOne,
     "one too many in the units of the degrees"},
    {"one degree too few", 3, "S1340W149", BlunderKind::OffByOne,
     "one too few in the units of the degrees"},
    {"ten feet too few", 1, "S8624W309", BlunderKind::OffByOne,
     "one too few in the tens of the distance"},
    {"decimal point", 5, "N7415E8.73", BlunderKind::DecimalPointMoved,
     "decimal point one place too far left"},
    {"chains among feet", 1, "S8624W4.833", BlunderKind::ChainsReadAsFeet, ""},
    {"degrees turned round", 4, "S0304E224.8", BlunderKind::DigitsTransposed,
     "digits turned round in the degrees"},
    {"degrees and minutes", 6, "N3753E157.7", BlunderKind::DegreesMinutesExchanged, ""},
    {"wrong meridian", 5, "N1545E87.3", BlunderKind::WrongMeridian, ""},
    {"a digit left out of a distance", 7, "N4435E29", BlunderKind::DigitDropped,
     "a digit left out of the distance"},
    {"a digit typed twice in a distance", 7, "N4435E2995", BlunderKind::DigitDoubled,
     "a digit typed twice in the distance"},
    {"a stray digit in a distance", 4, "S3004E2294.8", BlunderKind::DigitInserted,
     "a stray digit in the distance"},
    {"a digit left out of the degrees", 6, "N0537E157.7", BlunderKind::DigitDropped,
     "a digit left out of the degrees"},
    {"a digit typed twice in the minutes", 4, "S3044E224.8", BlunderKind::DigitDoubled,
     "a digit typed twice in the minutes"},
    {"a call written twice", 4, "", BlunderKind::CallWrittenTwice,
     "call written twice: line 4 repeats line 3"},
    {"a call left out", 5, "", BlunderKind::CallMissing,
     "a call missing between lines 4 and 5: the line to close"},
};

TEST(BlunderSearch, SlipsPlantedInARealTraverseAreNamedFirst) {
    const TraverseResult published = closureOf(kRoundTop, AngleMode::Minutes, DistanceUnit::Feet);
    ASSERT_NEAR(published.gapInClosure, 0.350, 0.001);
    for (const Slip& s : kSlips) {
        Courses c = kRoundTop;
        const auto at = c.begin() + (s.line - 1);
        std::string undone;
        if (s.kind == BlunderKind::CallMissing) {
            undone = *at;
            c.erase(at);
        } else if (s.kind == BlunderKind::CallWrittenTwice) {
            c.insert(at, c[static_cast<std::size_t>(s.line - 2)]);
        } else {
            undone = *at;
            *at = s.as;
        }
        Plat plat;
        fill(plat, c, AngleMode::Minutes, DistanceUnit::Feet);
        ASSERT_FALSE(misclosureAgainstRandomError(plat, kRoundTopErrors).withinRandomError)
            << s.name;
        const auto found = searchBlunders(plat, kRoundTopErrors);
        ASSERT_FALSE(found.empty()) << s.name;
        const BlunderCandidate& best = found.front();
        EXPECT_EQ(best.line, s.line) << s.name << ": " << best.description;
        EXPECT_EQ(best.kind, s.kind) << s.name << ": " << best.description;
        if (!s.words.empty()) {
            EXPECT_EQ(best.description, s.words) << s.name;
        }
        if (s.kind == BlunderKind::ChainsReadAsFeet) {
            EXPECT_EQ(best.changed, "S8624W318.978") << s.name;
        } else if (s.kind == BlunderKind::CallMissing) {
            EXPECT_TRUE(best.placeKnown) << s.name;
            EXPECT_NEAR(best.gapInClosure, 0, 0.05) << s.name;  // the line to close, to the minute
        } else {
            EXPECT_TRUE(sameCall(best.changed, undone, AngleMode::Minutes))
                << s.name << ": " << best.changed;
            EXPECT_NEAR(best.gapInClosure, published.gapInClosure, 1e-6) << s.name;
        }
        // A missing call only when no change of a written call will do; every call offered is
        // one that could be written.
        for (const BlunderCandidate& other : found) {
            EXPECT_LE(other.standardErrors, std::sqrt(2 * std::log(20.0)) + 1e-9) << s.name;
            if (s.kind != BlunderKind::CallMissing) {
                EXPECT_NE(other.kind, BlunderKind::CallMissing) << s.name;
            }
            if (!other.changed.empty()) {
                EXPECT_FALSE(courseTextProblem(other.changed, AngleMode::Minutes))
                    << s.name << ": " << other.changed;
            }
        }
    }
}

TEST(BlunderSearch, NoBlunderIsIndicatedWithinRandomError) {
    Plat plat;
    fill(plat, kRoundTop, AngleMode::Minutes, DistanceUnit::Feet);
    const RandomErrorTest r = misclosureAgainstRandomError(plat, kRoundTopErrors);
    EXPECT_TRUE(r.withinRandomError);
    EXPECT_NEAR(r.standardErrors, 1.74, 0.01);
    EXPECT_NEAR(r.expectedGap, 0.295, 0.001);
    EXPECT_TRUE(searchBlunders(plat, kRoundTopErrors).empty());
    // The same traverse against the random error of a modern instrument: beyond it, and what is
    // offered are the changes that bring it within, which leave no call missing.
    const BlunderSearchOptions modern;
    EXPECT_FALSE(misclosureAgainstRandomError(plat, modern).withinRandomError);
    const auto found = searchBlunders(plat, modern);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].line, 5);
    EXPECT_EQ(found[0].changed, "N7415E87");
    for (const BlunderCandidate& c : found) {
        EXPECT_NE(c.kind, BlunderKind::CallMissing);
        EXPECT_LE(c.standardErrors, std::sqrt(2 * std::log(20.0)));
    }
}

// A figure that turns both ways: closure cannot tell where a missing side of it stood.
TEST(BlunderSearch, AMissingCallWhosePlaceTheFigureDoesNotTell) {
    Plat plat;
    fill(plat, {"N0000E100", "N9000E30", "S0000E40", "N9000E70", "S0000E60"}, AngleMode::Minutes,
         DistanceUnit::Feet);
    const auto found = searchBlunders(plat);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, BlunderKind::CallMissing);
    EXPECT_FALSE(found[0].placeKnown);
    EXPECT_EQ(found[0].line, 6);
    EXPECT_EQ(found[0].description,
              "a call missing: the line to close; closure cannot tell where it stood");
}

}  // namespace
}  // namespace veldorin
