#include "core/blunder_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/closure.h"
#include "core/closure_ratio.h"
#include "core/course_geometry.h"
#include "core/line_to_close.h"
#include "core/number_text.h"
#include "core/units.h"
#include "core/walk.h"

namespace veldorin {

namespace {

// A change that moves the end of its course by less than this does nothing worth listing.
constexpr double kNoMove = 1e-9;

struct Vec {
    double north = 0;
    double east = 0;
};

Vec operator+(Vec a, Vec b) {
    return {a.north + b.north, a.east + b.east};
}
Vec operator-(Vec a, Vec b) {
    return {a.north - b.north, a.east - b.east};
}
double length(Vec v) {
    return std::hypot(v.north, v.east);
}

// Where one course moves the running position, and its length, by the plat's own geometry step.
struct CourseMove {
    Vec move;
    double distance = 0;
};

CourseMove moveOf(const WalkedCourse& c) {
    return {{c.north, c.east}, c.geometry.distance};
}

CourseMove moveOf(std::string_view text, AngleMode mode, DistanceUnit unit) {
    return moveOf(courseAlone(text, mode, unit));
}

struct Line {
    std::string text;
    bool walked = false;      // counted in the closure: every course but those tracing an arc
    bool changeable = false;  // an ordinary course, no arc marker
    bool tracing = false;
    CourseMove move;
};

using Call = CourseCall;

Call callOf(std::string_view text, AngleMode mode) {
    return readCourse(text, mode).call;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A distance as somebody would have typed it: ten characters at most, more than 0, and no
// leading zero before a whole number of feet.
bool validDistance(const std::string& d) {
    if (d.empty() || d.size() > 10 || !isDistanceNumber(d)) return false;
    if (d.size() > 1 && d[0] == '0' && d[1] != '.') return false;
    return readReal(d) > 0;
}

// A course, and one somebody could have typed.
bool validCall(const Call& c, AngleMode mode) {
    return callFault(c, mode) == CourseFault::None && validDistance(c.distance);
}

// The keys next to a digit on the top row (where 0 follows 9) and on the numeric keypad (7 8 9 /
// 4 5 6 / 1 2 3 / a wide 0 under 1 and 2).
const std::array<std::string_view, 10> kNeighbourKeys = {"912",  "240",  "1350", "246", "3571",
                                                         "4682", "5793", "684",  "795", "806"};

std::string_view neighboursOf(char digit) {
    return kNeighbourKeys[static_cast<std::size_t>(digit - '0')];
}

std::string placeName(int exponent) {
    switch (exponent) {
        case -4:
            return "ten-thousandths";
        case -3:
            return "thousandths";
        case -2:
            return "hundredths";
        case -1:
            return "tenths";
        case 0:
            return "units";
        case 1:
            return "tens";
        case 2:
            return "hundreds";
        case 3:
            return "thousands";
        case 4:
            return "ten-thousands";
        case 5:
            return "hundred-thousands";
        default:
            return "10^" + std::to_string(exponent) + " place";
    }
}

struct Proposal {
    BlunderKind kind;
    std::string text;
    std::string description;
};

// A distance as its digits (the point left out), its number of decimals and whether it had a
// point at all.
struct ScaledDistance {
    long long digits = 0;
    int decimals = 0;
    int wholeDigits = 0;
};

bool scaledOf(const std::string& d, ScaledDistance& out) {
    if (!validDistance(d)) return false;
    const auto point = d.find('.');
    out.decimals = point == std::string::npos ? 0 : static_cast<int>(d.size() - point - 1);
    out.wholeDigits = static_cast<int>(point == std::string::npos ? d.size() : point);
    out.digits = 0;
    for (char c : d)
        if (isDigit(c)) out.digits = out.digits * 10 + (c - '0');
    return true;
}

std::string scaledText(long long digits, int decimals) {
    std::string s = std::to_string(digits);
    if (decimals <= 0) return s;
    if (static_cast<int>(s.size()) < decimals + 1)
        s.insert(0, static_cast<std::size_t>(decimals + 1) - s.size(), '0');
    s.insert(s.size() - static_cast<std::size_t>(decimals), 1, '.');
    return s;
}

// Leading zeros dropped (one kept before the point), a point with nothing after it dropped.
std::string tidyDistance(std::string d) {
    if (!d.empty() && d.back() == '.') d.pop_back();
    if (!d.empty() && d[0] == '.') d.insert(0, 1, '0');
    while (d.size() > 1 && d[0] == '0' && d[1] != '.')
        d.erase(0, 1);
    return d;
}

void bearingProposals(const Call& c, AngleMode mode, std::vector<Proposal>& out) {
    auto add = [&](BlunderKind kind, Call changed, std::string description, bool canonical) {
        if (canonical) canonicalLetters(changed);
        if (validCall(changed, mode))
            out.push_back({kind, courseText(changed, mode), std::move(description)});
    };
    auto other = [](const std::string& letter, const char* a, const char* b) {
        return letter == a ? std::string(b) : std::string(a);
    };

    Call x = c;
    x.northSouth = other(c.northSouth, "N", "S");
    add(BlunderKind::NorthSouthSwapped, x, "north and south swapped", false);
    x = c;
    x.eastWest = other(c.eastWest, "E", "W");
    add(BlunderKind::EastWestSwapped, x, "east and west swapped", false);
    x.northSouth = other(c.northSouth, "N", "S");
    add(BlunderKind::CallReversed, x, "call written backwards (north and south, east and west)",
        false);

    struct Field {
        std::string Call::*member;
        const char* name;
    };
    std::vector<Field> fields = {{&Call::degrees, "degrees"}, {&Call::minutes, "minutes"}};
    if (mode == AngleMode::Seconds) fields.push_back({&Call::seconds, "seconds"});

    for (const Field& f : fields) {
        const std::string& v = c.*f.member;
        if (!isTwoDigitField(v)) continue;
        if (v[0] != v[1]) {
            x = c;
            x.*f.member = std::string{v[1], v[0]};
            add(BlunderKind::DigitsTransposed, x,
                std::string("digits turned round in the ") + f.name, true);
        }
        const int value = twoDigitValue(v);
        for (int step : {1, 10})
            for (int sign : {-1, 1}) {
                const int changed = value + sign * step;
                if (changed < 0 || changed > 99) continue;
                x = c;
                x.*f.member = twoDigits(changed);
                add(BlunderKind::OffByOne, x,
                    std::string(sign > 0 ? "one too few" : "one too many") + " in the " +
                        (step == 1 ? "units" : "tens") + " of the " + f.name,
                    true);
            }
        for (std::size_t i = 0; i < 2; ++i)
            for (char n : neighboursOf(v[i])) {
                x = c;
                (x.*f.member)[i] = n;
                add(BlunderKind::NeighbouringKey, x,
                    std::string("a ") + v[i] + " typed for a " + n + " in the " + f.name +
                        " (neighbouring key)",
                    true);
            }
        // A field of two digits written with one of them: the one kept, after a zero, as it
        // stands; the other on either side of it in the call meant.
        auto withField = [&](BlunderKind kind, std::string field, const std::string& words) {
            if (field == v) return;
            x = c;
            x.*f.member = std::move(field);
            add(kind, x, words + " the " + f.name, true);
        };
        if (v[0] == '0')
            for (char d = '0'; d <= '9'; ++d) {
                withField(BlunderKind::DigitDropped, std::string{v[1], d}, "a digit left out of");
                withField(BlunderKind::DigitDropped, std::string{d, v[1]}, "a digit left out of");
            }
        if (v[0] == v[1])
            withField(BlunderKind::DigitDoubled, std::string{'0', v[0]}, "a digit typed twice in");
        withField(BlunderKind::DigitInserted, std::string{'0', v[0]}, "a stray digit in");
        withField(BlunderKind::DigitInserted, std::string{'0', v[1]}, "a stray digit in");
    }

    if (isTwoDigitField(c.degrees) && isTwoDigitField(c.minutes) && c.degrees != c.minutes) {
        x = c;
        std::swap(x.degrees, x.minutes);
        add(BlunderKind::DegreesMinutesExchanged, x, "degrees and minutes exchanged", true);
    }

    const bool seconds = mode == AngleMode::Seconds;
    if (isTwoDigitField(c.degrees) && isTwoDigitField(c.minutes) &&
        (!seconds || isTwoDigitField(c.seconds))) {
        const int unit = seconds ? 3600 : 60;
        const int total = twoDigitValue(c.degrees) * unit + twoDigitValue(c.minutes) * (unit / 60) +
                          (seconds ? twoDigitValue(c.seconds) : 0);
        const int complement = 90 * unit - total;
        if (complement >= 0) {
            x = c;
            x.degrees = twoDigits(complement / unit);
            x.minutes = twoDigits(complement % unit / (unit / 60));
            if (seconds) x.seconds = twoDigits(complement % 60);
            add(BlunderKind::WrongMeridian, x,
                "bearing from the wrong meridian (90 degrees less the angle)", true);
        }
    }
}

void distanceProposals(const Call& c, AngleMode mode, DistanceUnit unit,
                       std::vector<Proposal>& out) {
    ScaledDistance s;
    if (!scaledOf(c.distance, s)) return;
    auto add = [&](BlunderKind kind, std::string distance, std::string description) {
        Call x = c;
        x.distance = std::move(distance);
        if (validCall(x, mode)) out.push_back({kind, courseText(x, mode), std::move(description)});
    };
    const std::string& d = c.distance;

    for (std::size_t i = 0; i + 1 < d.size(); ++i)
        if (isDigit(d[i]) && isDigit(d[i + 1]) && d[i] != d[i + 1]) {
            std::string t = d;
            std::swap(t[i], t[i + 1]);
            add(BlunderKind::DigitsTransposed, t, "digits turned round in the distance");
        }

    // Every place written, and the one above the first digit (a leading 1 left off).
    long long step = 1;
    for (int p = 0; p <= s.wholeDigits + s.decimals && p < 12; ++p, step *= 10)
        for (int sign : {-1, 1}) {
            const long long changed = s.digits + sign * step;
            if (changed <= 0) continue;
            add(BlunderKind::OffByOne, scaledText(changed, s.decimals),
                std::string(sign > 0 ? "one too few" : "one too many") + " in the " +
                    placeName(p - s.decimals) + " of the distance");
        }

    for (std::size_t i = 0; i < d.size(); ++i)
        if (isDigit(d[i]))
            for (char n : neighboursOf(d[i])) {
                std::string t = d;
                t[i] = n;
                add(BlunderKind::NeighbouringKey, t,
                    std::string("a ") + d[i] + " typed for a " + n +
                        " in the distance (neighbouring key)");
            }

    // A digit left out: any digit, anywhere among those written. One typed twice, or a stray one:
    // the digit taken out again.
    for (std::size_t i = 0; i <= d.size(); ++i)
        for (char n = '0'; n <= '9'; ++n)
            add(BlunderKind::DigitDropped, tidyDistance(d.substr(0, i) + n + d.substr(i)),
                "a digit left out of the distance");
    for (std::size_t i = 0; i + 1 < d.size(); ++i)
        if (isDigit(d[i]) && d[i] == d[i + 1])
            add(BlunderKind::DigitDoubled, tidyDistance(d.substr(0, i) + d.substr(i + 1)),
                "a digit typed twice in the distance");
    for (std::size_t i = 0; i < d.size(); ++i)
        if (isDigit(d[i]))
            add(BlunderKind::DigitInserted, tidyDistance(d.substr(0, i) + d.substr(i + 1)),
                "a stray digit in the distance");

    // The point one place to the right (the call as it stands has it one too far left), then to
    // the left.
    std::string digits;
    for (char ch : d)
        if (isDigit(ch)) digits += ch;
    const int point = s.wholeDigits;  // digits before the point
    auto withPointAt = [&](int at) {
        std::string t = digits;
        if (at >= static_cast<int>(t.size()))
            t.append(static_cast<std::size_t>(at) - t.size(), '0');
        else if (at <= 0)
            t = "0." + std::string(static_cast<std::size_t>(-at), '0') + t;
        else
            t.insert(static_cast<std::size_t>(at), 1, '.');
        // A zero that the move pushes past the decimals written is left off: 1395.50 becomes
        // 139.55, not 139.550.
        const auto dot = t.find('.');
        while (dot != std::string::npos && t.back() == '0' &&
               static_cast<int>(t.size() - dot - 1) > s.decimals)
            t.pop_back();
        return tidyDistance(t);
    };
    add(BlunderKind::DecimalPointMoved, withPointAt(point + 1),
        "decimal point one place too far left");
    add(BlunderKind::DecimalPointMoved, withPointAt(point - 1),
        "decimal point one place too far right");

    if (unit == DistanceUnit::Feet) {
        constexpr auto kWholeFeetPerChain = static_cast<long long>(kFeetPerChain);
        if (s.digits <= std::numeric_limits<long long>::max() / kWholeFeetPerChain)
            add(BlunderKind::ChainsReadAsFeet,
                scaledText(s.digits * kWholeFeetPerChain, s.decimals),
                "a distance in chains read as feet");
    } else {
        std::string t =
            trimLeadingBlanks(formatFixed(readReal(d) / kFeetPerChain, 0, std::max(s.decimals, 4)));
        while (t.find('.') != std::string::npos && t.back() == '0')
            t.pop_back();
        add(BlunderKind::FeetReadAsChains, tidyDistance(t), "a distance in feet read as chains");
    }
}

// What a change does to the plat: a line replaced, removed, or a line inserted before a line.
enum class Edit { Replace, Remove, Insert };

// The covariance of a move, north and east, in square feet.
struct Covariance {
    double nn = 0;
    double ne = 0;
    double ee = 0;
};

Covariance operator+(Covariance a, Covariance b) {
    return {a.nn + b.nn, a.ne + b.ne, a.ee + b.ee};
}
Covariance operator-(Covariance a, Covariance b) {
    return {a.nn - b.nn, a.ne - b.ne, a.ee - b.ee};
}
double trace(Covariance c) {
    return c.nn + c.ee;
}

// The random error of one course: its distance's along the course, its bearing's across it.
struct Sigmas {
    double bearing = 0;  // radians
    double feet = 0;
    double ppm = 0;
};

Covariance covarianceOf(const CourseMove& m, const Sigmas& s) {
    const double d = length(m.move);
    if (!(d > 0)) return {};
    const double un = m.move.north / d;
    const double ue = m.move.east / d;
    const double along = s.feet + s.ppm * 1e-6 * m.distance;
    const double across = s.bearing * m.distance;
    const double a2 = along * along;
    const double c2 = across * across;
    return {a2 * un * un + c2 * ue * ue, (a2 - c2) * un * ue, a2 * ue * ue + c2 * un * un};
}

// The square of a misclosure in standard errors. A millionth of a foot on each axis keeps a
// figure whose courses all run one way from dividing by nothing.
double chiSquare(Vec g, Covariance c) {
    constexpr double kFloor = 1e-12;
    c.nn += kFloor;
    c.ee += kFloor;
    const double det = c.nn * c.ee - c.ne * c.ne;
    return (g.north * g.north * c.ee - 2 * g.north * g.east * c.ne + g.east * g.east * c.nn) / det;
}

// The 95 % point of chi-square with two degrees of freedom, -2 ln 0.05: a misclosure no larger
// is what random error alone leaves nineteen times in twenty.
const double kWithinRandomError = 2 * std::log(20.0);

struct Ranked {
    double key = 0;  // the misclosure left, in standard errors
    int line = 0;
    int order = 0;  // generation order, the last tie-break
    Edit edit = Edit::Replace;
    BlunderKind kind = BlunderKind::NorthSouthSwapped;
    std::string text;
    std::string description;
    Covariance covariance;  // of the plat as changed
    bool placeKnown = true;
    int ways = 1;  // of making a slip of its kind in the part of the call it changes
};

// The number of kinds of slip.
constexpr std::size_t kKinds = static_cast<std::size_t>(BlunderKind::DigitInserted) + 1;

// Standard errors, the ways of the slip's kind counted in: the root of chi-square plus twice the
// log of the ways, as minus twice the log of its likelihood.
double rankingKey(double chiSquare, int ways) {
    return std::sqrt(chiSquare + 2 * std::log(static_cast<double>(std::max(ways, 1))));
}

Ranked changeOf(int line, Edit edit, BlunderKind kind, std::string text, std::string description) {
    Ranked r;
    r.line = line;
    r.edit = edit;
    r.kind = kind;
    r.text = std::move(text);
    r.description = std::move(description);
    return r;
}

bool before(const Ranked& a, const Ranked& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.line != b.line) return a.line < b.line;
    return a.order < b.order;
}

// The best few, kept sorted.
struct Shortlist {
    std::size_t size;
    std::vector<Ranked> kept;

    double worst() const {
        return kept.size() < size ? std::numeric_limits<double>::infinity() : kept.back().key;
    }
    void offer(Ranked r) {
        if (kept.size() == size && !before(r, kept.back())) return;
        kept.insert(std::upper_bound(kept.begin(), kept.end(), r, before), std::move(r));
        if (kept.size() > size) kept.pop_back();
    }
};

void fillPlatFrom(Plat& out, const Plat& plat, const std::vector<Line>& lines, const Ranked& r) {
    out.angleMode = plat.angleMode;
    out.distanceUnit = plat.distanceUnit;
    out.arcAreaTotal = plat.arcAreaTotal;
    clearPlat(out.list);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (number == r.line && r.edit == Edit::Insert) appendCourse(out, r.text);
        if (number == r.line && r.edit == Edit::Remove) continue;
        appendCourse(out, number == r.line && r.edit == Edit::Replace ? r.text : lines[i].text);
    }
    if (r.edit == Edit::Insert && r.line == static_cast<int>(lines.size()) + 1)
        appendCourse(out, r.text);
}

double wrapAngle(double a) {
    while (a > kPi)
        a -= 2 * kPi;
    while (a <= -kPi)
        a += 2 * kPi;
    return a;
}

double azimuthOf(Vec v) {
    return std::atan2(v.east, v.north);
}

// The turn from one course to the next, in radians, right positive.
double turnBetween(Vec a, Vec b) {
    return wrapAngle(azimuthOf(b) - azimuthOf(a));
}

// Turns at the corners of a figure: how many go right, how many left, how many turn straight
// back, and their sum.
struct Turns {
    int right = 0;
    int left = 0;
    int back = 0;
    double total = 0;

    void add(double turn, int sign) {
        constexpr double kStraight = 1e-12;
        if (std::fabs(turn) >= kPi - kStraight)
            back += sign;
        else if (turn > kStraight)
            right += sign;
        else if (turn < -kStraight)
            left += sign;
        total += sign * turn;
    }
    // One way at every corner, once round: a convex figure.
    bool convex() const {
        return back == 0 && (right == 0 || left == 0) &&
               std::fabs(std::fabs(total) - 2 * kPi) < 1e-6;
    }
};

// Where a missing call stood, when the figure tells: the one place (before line k, or count + 1
// for after the last line, which in a closed figure is also before the first) where putting the
// line to close makes the figure turn one way at every corner, never inside an arc. Closure alone
// cannot tell; nothing when the shape does not either.
std::optional<int> placeOf(const std::vector<Line>& lines, Vec missing) {
    const int count = static_cast<int>(lines.size());
    if (!(length(missing) > 0)) return std::nullopt;
    // The walked courses that move, each with the line it is on.
    std::vector<int> at;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].walked && length(lines[i].move.move) > 0)
            at.push_back(static_cast<int>(i) + 1);
    if (at.size() < 2) return count + 1;
    auto moveAt = [&](std::size_t k) {
        return lines[static_cast<std::size_t>(at[k] - 1)].move.move;
    };
    Turns all;
    const std::size_t n = at.size();
    for (std::size_t k = 0; k < n; ++k)
        all.add(turnBetween(moveAt(k), moveAt((k + 1) % n)), 1);

    std::optional<int> found;
    // Between the moving courses k - 1 and k (round the figure: the last and the first for k = 0).
    for (std::size_t k = 0; k < n; ++k) {
        const Vec prev = moveAt((k + n - 1) % n);
        const Vec next = moveAt(k);
        Turns t = all;
        t.add(turnBetween(prev, next), -1);
        t.add(turnBetween(prev, missing), 1);
        t.add(turnBetween(missing, next), 1);
        if (!t.convex()) continue;
        // The first place after the course before it that is not inside an arc.
        int place = k == 0 ? count + 1 : at[k - 1] + 1;
        if (k != 0)
            while (place <= at[k] && lines[static_cast<std::size_t>(place - 2)].tracing)
                ++place;
        if (k != 0 && place > at[k]) continue;
        if (found) return std::nullopt;
        found = place;
    }
    return found;
}

Sigmas sigmasOf(const BlunderSearchOptions& o) {
    return {o.sigmaBearingSeconds / kSecondsPerRadian, o.sigmaDistanceFeet, o.sigmaDistancePpm};
}

// The plat's chord polygon as the search changes it: each line, the misclosure and its covariance.
struct Traverse {
    std::vector<Line> lines;
    Vec gap;
    Covariance covariance;
};

Traverse traverseOf(const Plat& plat, const Sigmas& sigmas) {
    Traverse t;
    TraverseState position;
    CourseParts parts;
    CourseGeometry geometry;
    walkCourses(
        plat, WalkOf::Chords, WalkRecords{parts, geometry, position}, {},
        [&](const WalkedCourse& c) {
            Line l;
            l.text = c.text;
            l.walked = true;
            l.changeable = !isChord(l.text);
            l.move = moveOf(c);
            t.gap = t.gap + l.move.move;
            t.covariance = t.covariance + covarianceOf(l.move, sigmas);
            t.lines.push_back(std::move(l));
        },
        [&](int, std::string_view text) {
            Line l;
            l.text = text;
            l.tracing = true;
            t.lines.push_back(std::move(l));
        });
    return t;
}

}  // namespace

std::string_view blunderKindName(BlunderKind kind) {
    switch (kind) {
        case BlunderKind::NorthSouthSwapped:
            return "north_south_swapped";
        case BlunderKind::EastWestSwapped:
            return "east_west_swapped";
        case BlunderKind::CallReversed:
            return "call_reversed";
        case BlunderKind::DigitsTransposed:
            return "digits_transposed";
        case BlunderKind::OffByOne:
            return "off_by_one";
        case BlunderKind::NeighbouringKey:
            return "neighbouring_key";
        case BlunderKind::DecimalPointMoved:
            return "decimal_point_moved";
        case BlunderKind::ChainsReadAsFeet:
            return "chains_read_as_feet";
        case BlunderKind::FeetReadAsChains:
            return "feet_read_as_chains";
        case BlunderKind::DegreesMinutesExchanged:
            return "degrees_minutes_exchanged";
        case BlunderKind::WrongMeridian:
            return "wrong_meridian";
        case BlunderKind::CallMissing:
            return "call_missing";
        case BlunderKind::CallWrittenTwice:
            return "call_written_twice";
        case BlunderKind::DigitDropped:
            return "digit_dropped";
        case BlunderKind::DigitDoubled:
            return "digit_doubled";
        case BlunderKind::DigitInserted:
            return "digit_inserted";
    }
    return "";
}

bool closesWorseThan(const TraverseResult& closure, double minimumPrecision) {
    if (minimumPrecision <= 0) return false;
    return closure.errorRatio > 1 / minimumPrecision;
}

std::string precisionText(double gapInClosure, double traverseLength) {
    if (!(gapInClosure > 0)) return "exact";
    return closureRatioText(traverseLength / gapInClosure);
}

RandomErrorTest misclosureAgainstRandomError(const Plat& plat, const BlunderSearchOptions& o) {
    const Traverse t = traverseOf(plat, sigmasOf(o));
    const double chi = chiSquare(t.gap, t.covariance);
    return {std::sqrt(chi), std::sqrt(trace(t.covariance)), chi <= kWithinRandomError};
}

std::vector<BlunderCandidate> searchBlunders(const Plat& plat,
                                             const BlunderSearchOptions& options) {
    if (options.top <= 0) return {};
    const AngleMode mode = plat.angleMode;
    const DistanceUnit unit = plat.distanceUnit;
    const Sigmas sigmas = sigmasOf(options);
    const Traverse traverse = traverseOf(plat, sigmas);
    const std::vector<Line>& lines = traverse.lines;
    const Vec gap = traverse.gap;
    const Covariance covariance = traverse.covariance;
    // Random error explains the misclosure as well as any change could.
    if (chiSquare(gap, covariance) <= kWithinRandomError) return {};

    // Only changes that leave no more than random error would are kept.
    const double enough = std::sqrt(kWithinRandomError);
    Shortlist list{static_cast<std::size_t>(options.top), {}};
    int order = 0;
    // Ranked by the misclosure left, weighed by the ways a slip of its kind could be made in the
    // part of the call it changes, each kind as likely as another: a catalogue of a hundred
    // digits left out fits a small misclosure by chance more often than the one swap of N and S.
    auto offer = [&](Ranked r, Vec newGap, Covariance newCovariance, int ways) {
        const double chi = chiSquare(newGap, newCovariance);
        if (!(chi <= kWithinRandomError)) return;
        r.ways = ways;
        r.key = rankingKey(chi, ways);
        r.covariance = newCovariance;
        r.order = order++;
        list.offer(std::move(r));
    };
    auto bar = [&] { return std::min(enough, list.worst()); };

    // The lines whose best conceivable change could help most are tried first, so that the
    // shortlist fills with good changes early and the bounds below skip more. No change leaves
    // fewer standard errors than the gap it leaves over the root of its covariance's trace.
    struct Bounds {
        int line;
        double bearing;   // no change of bearing alone can leave fewer standard errors than this
        double distance;  // nor any change of distance alone
    };
    std::vector<Bounds> bounds;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (!l.changeable) continue;
        const Vec v = l.move.move;
        const double d = length(v);
        // Turning the course about its start puts its end on a circle of its length; stretching
        // it moves its end along its own line, to at most a hundred times its length, or to a
        // number with one digit more than it has, or 66 times for chains read as feet.
        const double bearingGap = std::fabs(length(gap - v) - l.move.distance);
        const double distanceGap =
            d > 0 ? std::fabs(gap.north * v.east - gap.east * v.north) / d : 0;
        ScaledDistance sd;
        double longest = 100 * l.move.distance;
        const Call call = callOf(l.text, mode);
        if (scaledOf(call.distance, sd) && readReal(call.distance) > 0)
            longest = std::max(longest, std::pow(10.0, sd.wholeDigits + 1) * l.move.distance /
                                            readReal(call.distance));
        CourseMove stretched{v, longest};
        const double rest = trace(covariance) - trace(covarianceOf(l.move, sigmas));
        const double widest = rest + trace(covarianceOf(stretched, sigmas));
        bounds.push_back({static_cast<int>(i) + 1,
                          bearingGap / std::sqrt(trace(covariance) + 1e-12),
                          distanceGap / std::sqrt(std::max(widest, 0.0) + 1e-12)});
    }
    std::sort(bounds.begin(), bounds.end(), [](const Bounds& a, const Bounds& b) {
        return std::min(a.bearing, a.distance) < std::min(b.bearing, b.distance);
    });

    std::vector<Proposal> proposals;
    std::unordered_set<std::string> seen;
    for (const Bounds& b : bounds) {
        const Line& l = lines[static_cast<std::size_t>(b.line - 1)];
        const Call call = callOf(l.text, mode);
        proposals.clear();
        if (b.bearing <= bar()) bearingProposals(call, mode, proposals);
        const std::size_t firstOfDistance = proposals.size();
        if (b.distance <= bar()) distanceProposals(call, mode, unit, proposals);
        // How many ways each kind has, in the bearing and in the distance.
        std::array<std::array<int, kKinds>, 2> ways{};
        for (std::size_t k = 0; k < proposals.size(); ++k)
            ++ways[k >= firstOfDistance][static_cast<std::size_t>(proposals[k].kind)];
        seen.clear();
        seen.insert(l.text);
        const Covariance without = covariance - covarianceOf(l.move, sigmas);
        for (std::size_t k = 0; k < proposals.size(); ++k) {
            Proposal& p = proposals[k];
            if (!seen.insert(p.text).second) continue;
            const CourseMove m = moveOf(p.text, mode, unit);
            if (length(m.move - l.move.move) < kNoMove) continue;
            const int n = ways[k >= firstOfDistance][static_cast<std::size_t>(p.kind)];
            offer(changeOf(b.line, Edit::Replace, p.kind, std::move(p.text),
                           std::move(p.description)),
                  gap - l.move.move + m.move, without + covarianceOf(m, sigmas), n);
        }
    }

    // A call written twice: the later copy goes.
    {
        std::unordered_map<std::string, int> firstAt;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (!l.changeable) continue;
            const int line = static_cast<int>(i) + 1;
            const auto [it, first] = firstAt.emplace(l.text, line);
            if (first) continue;
            offer(changeOf(line, Edit::Remove, BlunderKind::CallWrittenTwice, "",
                           "call written twice: line " + std::to_string(line) + " repeats line " +
                               std::to_string(it->second)),
                  gap - l.move.move, covariance - covarianceOf(l.move, sigmas), 1);
        }
    }

    // A call missing, when no change of a written call will do: the line to close, in the plat's
    // own unit and form; not for a plat that already holds as many courses as a plat can, which
    // has no room for one more.
    if (list.kept.empty() && lines.size() < static_cast<std::size_t>(kMostCourses)) {
        const std::string text = figureAsClosed(plat).closingText;
        const CourseMove m = moveOf(text, mode, unit);
        const int count = static_cast<int>(lines.size());
        const std::optional<int> place = placeOf(lines, m.move);
        Ranked r =
            changeOf(place.value_or(count + 1), Edit::Insert, BlunderKind::CallMissing, text, "");
        r.covariance = covariance + covarianceOf(m, sigmas);
        r.placeKnown = place.has_value();
        r.description =
            !place ? "a call missing: the line to close; closure cannot tell where it stood"
            : *place > count ? "a call missing after the last line: the line to close"
                             : "a call missing between lines " + std::to_string(*place - 1) +
                                   " and " + std::to_string(*place) + ": the line to close";
        r.order = order++;
        list.offer(std::move(r));
    }

    // The closure of each change kept, from a walk of the plat as changed.
    std::vector<BlunderCandidate> out;
    for (Ranked& r : list.kept) {
        Plat changed;
        fillPlatFrom(changed, plat, lines, r);
        PlatMeasures state;
        measureClosure(state, changed);
        const TraverseResult& t = state.result;
        BlunderCandidate c;
        c.kind = r.kind;
        c.line = r.line;
        c.placeKnown = r.placeKnown;
        if (r.edit != Edit::Insert) c.asItStands = lines[static_cast<std::size_t>(r.line - 1)].text;
        c.changed = r.text;
        c.description = r.description;
        c.eastingError = t.eastingError;
        c.northingError = t.northingError;
        c.gapInClosure = t.gapInClosure;
        c.traverseLength = t.traverseLength;
        c.errorRatio = t.errorRatio;
        c.standardErrors = std::sqrt(chiSquare({t.northingError, t.eastingError}, r.covariance));
        r.key = rankingKey(c.standardErrors * c.standardErrors, r.ways);
        out.push_back(std::move(c));
    }
    // Ranked once more by the closures just walked; the order barely ever changes.
    std::vector<std::size_t> index(out.size());
    for (std::size_t i = 0; i < index.size(); ++i)
        index[i] = i;
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
        return before(list.kept[a], list.kept[b]);
    });
    std::vector<BlunderCandidate> sorted;
    for (std::size_t i : index)
        sorted.push_back(std::move(out[i]));
    return sorted;
}

}  // namespace veldorin
