// The deed reader over real published descriptions (data/deeds), each beside a reading of it
// made by hand (cases.json): the figure's calls in order, the calls left unresolved in their
// places, the commencement and the ties kept out of the figure, and the area of the plat written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/closure.h"
#include "core/course_geometry.h"
#include "core/deed_plat.h"
#include "core/deed_reader.h"
#include "core/deed_repair.h"
#include "support/deed_coverage.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kCorpus = fs::path(VELDORIN_TEST_DATA) / "deeds";

// What the reader is told where the text does not say it.
DeedOptions optionsFor(const std::string& id) {
    DeedOptions o;
    // "by true azimuths": a Hawaiian government survey, reckoned from south as they all are.
    if (id == "stat38-laupahoehoe-azimuth-ocr-shore") o.azimuthOrigin = AzimuthOrigin::South;
    return o;
}

// Cases read otherwise than by hand, and why.
const std::map<std::string, std::string> kReadOtherwise = {};

std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

double azimuthOf(const std::string& ns, double d, double m, double s, const std::string& ew) {
    const double a = d + m / 60 + s / 3600;
    if (ns == "N") return ew == "E" ? a : std::fmod(360 - a, 360);
    return ew == "E" ? 180 - a : 180 + a;
}

double azimuthOf(const Json& b) {
    return azimuthOf(b[0], b[1], b[2], b[3], b[4]);
}

double angleApart(double a, double b) {
    return std::fabs(std::fmod(a - b + 540, 360) - 180);
}

// A course text of the plat as an azimuth and a length in feet.
struct Course {
    double azimuth = 0;
    double feet = 0;
};
Course courseOf(const std::string& text, AngleMode mode, DistanceUnit unit) {
    CourseParts parts;
    CourseGeometry g;
    TraverseState t;
    splitCourse(parts, text, mode);
    computeCourse(parts, mode, unit, false, g, t);
    return {std::fmod(std::atan2(t.easting, t.northing) * 180 / 3.14159265358979 + 360, 360),
            g.distance};
}

// One call of the hand reading: a line, a curve's chord, or the end placed from the point of
// beginning.
struct Expected {
    char kind = 'L';  // L line, C curve, T end from the point of beginning
    double azimuth = 0;
    double feet = 0;
};

Expected expectedOf(const Json& call, double unitFeet) {
    if (call.is_array()) return {'L', azimuthOf(call), call[5].get<double>() * unitFeet};
    if (call.contains("to_point_from_pob")) {
        const Json& b = call["to_point_from_pob"];
        return {'T', azimuthOf(b), b[5].get<double>() * unitFeet};
    }
    // The chord as the reading computes it: from delta, or arc over radius, else as printed.
    const double r = call["radius"].is_null() ? 0 : call["radius"].get<double>();
    double delta = 0;
    if (!call["delta"].is_null())
        delta = (call["delta"][0].get<double>() + call["delta"][1].get<double>() / 60 +
                 call["delta"][2].get<double>() / 3600) *
                3.14159265358979 / 180;
    else if (r > 0 && !call["arc"].is_null())
        delta = call["arc"].get<double>() / r;
    const double chord =
        r > 0 && delta > 0 ? 2 * r * std::sin(delta / 2) : call["chord"].get<double>();
    return {'C', azimuthOf(call["chord_bearing"]), chord * unitFeet};
}

// Everything that keeps the reader's reading of a case from the hand reading; empty when none.
std::vector<std::string> differences(const Json& c) {
    std::vector<std::string> why;
    const std::string id = c["id"];
    const std::string text = textOf(kCorpus / c["file"].get<std::string>());
    const DeedReading read = readDeed(text, optionsFor(id));
    const DeedReading reading = repairDeed(read);
    const DeedPlat deedPlat = platFromDeed(reading, 8);
    const double unitFeet = c["unit_feet"];

    // The figure's calls, each as that course or curve.
    std::vector<Expected> expected;
    std::vector<std::size_t> leftOutAt;  // resolved calls before each unresolved one
    for (const Json& call : c["calls"]) {
        if (call.is_object() && call.contains("unresolved"))
            leftOutAt.push_back(expected.size());
        else
            expected.push_back(expectedOf(call, unitFeet));
    }
    if (reading.calls.size() != expected.size())
        why.push_back(std::to_string(reading.calls.size()) + " calls read, " +
                      std::to_string(expected.size()) + " in the reading");
    for (const DeedProblem& p : deedPlat.problems)
        why.push_back("not entered: " + p.words + " (" + p.message + ")");
    for (const DeedEntry& e : deedPlat.entries) {
        if (e.call >= expected.size()) break;
        const Expected& x = expected[e.call];
        const DeedCall& call = reading.calls[e.call];
        const char kind = call.kind == DeedCallKind::Curve              ? 'C'
                          : call.kind == DeedCallKind::EndFromBeginning ? 'T'
                                                                        : 'L';
        const Course got =
            courseOf(e.courseTexts.back(), deedPlat.angleMode, deedPlat.distanceUnit);
        Course compared = got;
        if (kind == 'T') compared = {bearingAzimuth(call.bearing), call.distance.feet};
        if (kind != x.kind || angleApart(compared.azimuth, x.azimuth) > 1.01 / 3600 ||
            std::fabs(compared.feet - x.feet) > 0.006)
            why.push_back("call " + std::to_string(e.call + 1) + " read as " + describeCall(call) +
                          " (" + e.courseTexts.back() + "), not " + std::string(1, x.kind) + " " +
                          std::to_string(x.azimuth) + " " + std::to_string(x.feet) + " feet");
    }

    // Every unresolved call left out, in its place; nothing else left out of the figure.
    std::vector<std::size_t> leftOut;
    for (const DeedProblem& p : reading.problems)
        if (!p.inCommencement) leftOut.push_back(p.position);
    if (leftOut != leftOutAt) {
        std::string places;
        for (const DeedProblem& p : reading.problems)
            if (!p.inCommencement)
                places += " [" + std::to_string(p.position) + ": " + p.words.substr(0, 60) + "]";
        why.push_back("left out at" + places + "; the reading has " +
                      std::to_string(leftOutAt.size()) + " unresolved");
    }

    // The area of the plat written, where the figure closes.
    const Json& computed = c["computed"];
    if (why.empty() && !computed.is_null() && !computed["precision"].is_null() &&
        computed["gap_ft"].get<double>() < 1) {
        Plat plat;
        fillPlat(deedPlat, plat);
        PlatMeasures state;
        measureClosure(state, plat);
        const double area = std::fabs(state.result.areaSquareFeet);
        const double want = std::fabs(computed["area_sqft"].get<double>());
        if (std::fabs(area - want) > std::max(0.0002 * want, 0.0005 * 43560))
            why.push_back("area " + std::to_string(area) + " square feet, the reading's " +
                          std::to_string(want));
    }

    // Never silent: every bearing and distance of the text accounted for once.
    if (const std::string lost = test::unaccountedFigure(text, reading); !lost.empty())
        why.push_back("a figure not accounted for: " + lost);
    return why;
}

Json corpus() {
    std::ifstream in(kCorpus / "cases.json");
    return Json::parse(in);
}

TEST(DeedCorpus, EveryCaseReadAsByHand) {
    const Json cases = corpus();
    ASSERT_EQ(cases.size(), 44u);
    for (const Json& c : cases) {
        const std::string id = c["id"];
        const std::vector<std::string> why = differences(c);
        const auto known = kReadOtherwise.find(id);
        if (known != kReadOtherwise.end()) {
            EXPECT_FALSE(why.empty()) << id << " is now read as by hand: take it off the list";
            continue;
        }
        std::string all;
        for (const std::string& w : why)
            all += "\n    " + w;
        EXPECT_TRUE(why.empty()) << id << all;
    }
}

// The text as an older editor saves it in Windows-1252, or nothing when a character of it has no
// place there.
std::optional<std::string> inWindows1252(const std::string& utf8) {
    // The characters Windows-1252 puts at 0x80 to 0x9F.
    static const std::map<char32_t, unsigned char> kHigh = {
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
        {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
        {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
        {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
        {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
        {0x017E, 0x9E}, {0x0178, 0x9F}};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? lead : lead & (0x3F >> (n - 1));
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += n;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            out += static_cast<char>(c);
        else if (const auto high = kHigh.find(c); high != kHigh.end())
            out += static_cast<char>(high->second);
        else
            return std::nullopt;
    }
    return out;
}

// Every case that can be saved in Windows-1252 reads alike from it: the same calls, left out in
// the same places with the same words, at the same characters, and a note that says how.
TEST(DeedCorpus, EveryCaseSavedInWindows1252ReadsAlike) {
    std::size_t saved = 0;
    for (const Json& c : corpus()) {
        const std::string id = c["id"];
        const std::string text = textOf(kCorpus / c["file"].get<std::string>());
        const std::optional<std::string> old = inWindows1252(text);
        if (!old || *old == text) continue;
        ++saved;
        const DeedReading utf8 = readDeed(text, optionsFor(id));
        const DeedReading windows = readDeed(*old, optionsFor(id));
        ASSERT_EQ(windows.calls.size(), utf8.calls.size()) << id;
        for (std::size_t k = 0; k < utf8.calls.size(); ++k) {
            EXPECT_EQ(describeCall(windows.calls[k]), describeCall(utf8.calls[k])) << id;
            EXPECT_EQ(windows.calls[k].words, utf8.calls[k].words) << id;
            EXPECT_EQ(windows.calls[k].span.begin, utf8.calls[k].span.begin) << id;
            EXPECT_EQ(windows.calls[k].span.column, utf8.calls[k].span.column) << id;
        }
        ASSERT_EQ(windows.problems.size(), utf8.problems.size()) << id;
        for (std::size_t k = 0; k < utf8.problems.size(); ++k)
            EXPECT_EQ(windows.problems[k].words, utf8.problems[k].words) << id;
        ASSERT_EQ(windows.notes.size(), utf8.notes.size() + 1) << id;
        EXPECT_EQ(windows.notes.front(), "the text is not UTF-8: read as Windows-1252 (Latin-1)");
    }
    // Most of the descriptions have a degree sign or a prime that Windows-1252 holds.
    EXPECT_GE(saved, 15u);
}

}  // namespace
}  // namespace veldorin
