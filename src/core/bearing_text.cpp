#include "core/bearing_text.h"

#include <cmath>
#include <cstdio>

#include "core/arc_solutions.h"
#include "core/number_text.h"
#include "core/units.h"

namespace veldorin {

namespace {

constexpr char kDegreeSign = static_cast<char>(248);  // code page 437

// Minutes per hundredth and per thousandth of a degree.
constexpr double kMinutesPerHundredth = 0.6;
constexpr double kMinutesPerThousandth = 0.06;

// Halves away from zero.
long long nearest(double value) {
    return static_cast<long long>(std::round(value));
}

}  // namespace

BearingTexts bearingToTexts(double bearing, AngleMode mode) {
    const double b = bearing * kArcRadiansToDegrees;
    long long degrees = static_cast<long long>(std::trunc(b));
    const double fraction = b - static_cast<double>(degrees);
    long long minutes = 0;
    long long seconds = 0;
    if (mode == AngleMode::Seconds) {
        const double g = fraction * 60;
        minutes = static_cast<long long>(std::trunc(g));
        seconds = nearest((g - static_cast<double>(minutes)) * 60);
        if (seconds == 60) {
            seconds = 0;
            ++minutes;
        }
    } else {
        minutes = nearest(fraction * 60);
    }
    if (minutes >= 60) {
        ++degrees;
        minutes = 0;
    }
    return {twoDigits(degrees), twoDigits(minutes),
            mode == AngleMode::Seconds ? twoDigits(seconds) : std::string()};
}

BearingTexts closingBearingTexts(double a) {
    const double deg = std::trunc(a);
    const double m = 60 * (a - deg);
    const double min = std::trunc(m);
    const double s = 60 * (m - min);
    BearingTexts t{twoDigits(static_cast<long long>(deg)), twoDigits(static_cast<long long>(min)),
                   twoDigits(nearest(s))};
    if (t.seconds == "60") {
        t.minutes = twoDigits(readWholeNumber(t.minutes) + 1);
        t.seconds = "00";
    }
    if (t.minutes == "60") {
        t.degrees = twoDigits(readWholeNumber(t.degrees) + 1);
        t.minutes = "00";
    }
    return t;
}

AngleTexts angleTexts(double degrees, int decimals) {
    const double factor = decimals == 2 ? kMinutesPerHundredth : kMinutesPerThousandth;
    auto split = [&](double value) {
        const std::string text = trimLeadingBlanks(formatFixed(value, 0, decimals));
        const auto point = text.find('.');
        return std::pair{text.substr(0, point), text.substr(point + 1)};
    };
    const auto [wholeDegrees, degreeDigits] = split(degrees);
    const double minutes = readWholeNumber(degreeDigits) * factor;
    const auto [wholeMinutes, minuteDigits] = split(minutes);
    const double seconds = readWholeNumber(minuteDigits) * factor;
    return {wholeDegrees, wholeMinutes, trimLeadingBlanks(formatFixed(seconds, 0, 0)).substr(0, 2)};
}

std::string quadrantBearingText(double azimuth) {
    double deg = azimuth * 180 / kPi;
    deg = std::fmod(deg, 360);
    if (deg < 0) deg += 360;
    const char* ns = "N";
    const char* ew = "E";
    double b = deg;
    if (deg > 90 && deg <= 270) ns = "S", b = deg <= 180 ? 180 - deg : deg - 180;
    if (deg > 180) ew = "W", b = deg > 270 ? 360 - deg : b;
    const long long tenths = std::llround(b * 36000);
    const long long d = tenths / 36000;
    const long long m = tenths / 600 % 60;
    const double s = static_cast<double>(tenths % 600) / 10;
    return std::string(ns) + " " + (d < 10 ? "0" : "") + std::to_string(d) + " " +
           (m < 10 ? "0" : "") + std::to_string(m) + " " + (s < 10 ? "0" : "") +
           trimLeadingBlanks(formatFixed(s, 0, 1)) + " " + ew;
}

std::string azimuthInDegrees(double azimuth) {
    return trimLeadingBlanks(formatFixed(azimuth * 180 / kPi, 0, 1));
}

std::string centralAngleText(double radians, AngleMode mode) {
    const double degrees = radians * 180 / kPi;
    char text[48];
    if (mode == AngleMode::Seconds) {
        const long long seconds = std::llround(degrees * 3600);
        std::snprintf(text, sizeof text, "%lld°%02lld'%02lld\"", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    } else {
        const long long minutes = std::llround(degrees * 60);
        std::snprintf(text, sizeof text, "%lld°%02lld'", minutes / 60, minutes % 60);
    }
    return text;
}

std::string bearingLabel(std::string_view courseText, AngleMode mode) {
    std::string out;
    appendBearingLabel(out, courseText, mode);
    return out;
}

void appendBearingLabel(std::string& out, std::string_view courseText, AngleMode mode) {
    const CourseFields f = courseFields(courseText, mode);
    out.append(f.northSouth);
    out += ' ';
    out.append(f.degrees);
    out += "°";
    out.append(f.minutes);
    out += '\'';
    if (mode == AngleMode::Seconds) {
        out.append(f.seconds);
        out += '"';
    }
    out += ' ';
    out.append(f.eastWest);
}

std::string spacedBearing(const CourseFields& f, AngleMode mode) {
    std::string out;
    for (const std::string_view field : {f.northSouth, f.degrees, f.minutes}) {
        out.append(field);
        out += ' ';
    }
    if (mode == AngleMode::Seconds) {
        out.append(f.seconds);
        out += ' ';
    }
    out.append(f.eastWest);
    return out;
}

std::string spacedCourse(const CourseFields& f, AngleMode mode) {
    return spacedBearing(f, mode) + " " + std::string(f.distance);
}

std::string closingCourseDisplay(const CourseCall& c) {
    return spacedCourse({c.northSouth, c.degrees, c.minutes, c.seconds, c.eastWest, c.distance},
                        AngleMode::Seconds);
}

std::string deedAngleText(int degrees, int minutes, double seconds, bool withSeconds) {
    std::string s =
        std::to_string(degrees) + " " + (minutes < 10 ? "0" : "") + std::to_string(minutes);
    if (withSeconds) {
        const std::string text = trimmedFixed(seconds, 6);
        s += " " + (seconds < 10 ? "0" + text : text);
    }
    return s;
}

std::string reportBearing(const CourseFields& f, AngleMode mode) {
    std::string out;
    if (f.northSouth.starts_with('N')) out += padLeft("North", 8);
    if (f.northSouth.starts_with('S')) out += padLeft("South", 8);
    out += padLeft(f.degrees, 5) + kDegreeSign;
    out += padLeft(f.minutes, 5) + "'";
    if (mode == AngleMode::Seconds) out += padLeft(f.seconds, 5) + "\"";
    if (f.eastWest.starts_with('E')) out += padLeft("East", 7);
    if (f.eastWest.starts_with('W')) out += padLeft("West", 7);
    return out;
}

}  // namespace veldorin
