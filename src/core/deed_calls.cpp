// The records of a reading: angles and bearings as azimuths, lengths in feet, and the short forms
// the report shows the calls in.
#include <cmath>
#include <string>

#include "core/bearing_text.h"
#include "core/deed_figures.h"
#include "core/deed_reader.h"
#include "core/number_text.h"
#include "core/units.h"

namespace veldorin {

// The divisors are floating-point so that no fraction is lost: 45 degrees 30 minutes 36 seconds
// gives 45 + 0.5 + 0.01 = 45.51.
double angleInDegrees(const DeedAngle& angle) {
    return angle.degrees + angle.minutes / 60.0 + angle.seconds / 3600.0;
}

// Azimuths run clockwise from north: N 30 W gives 330, S 30 E gives 150 and S 30 W gives 210. N 0
// W gives 360 rather than 0. A letter other than N counts as south, and one other than E as west.
double bearingAzimuth(const DeedBearing& bearing) {
    const double a = angleInDegrees(bearing.angle);
    if (bearing.northSouth == 'N') return bearing.eastWest == 'E' ? a : 360 - a;
    return bearing.eastWest == 'E' ? 180 - a : 180 + a;
}

DeedBearing bearingOfAzimuth(double azimuth, bool hasSeconds) {
    // fmod keeps the sign of its first argument, so -30 stays -30 here and the next line makes it
    // 330.
    double az = std::fmod(azimuth, 360);
    if (az < 0) az += 360;
    DeedBearing b;
    double angle = 0;
    // The bounds settle which letters the due directions get: 0 and 90 fall under N and E, 180
    // under S and E, and 270 under N and W, because the third test leaves 270 out.
    if (az <= 90) {
        b = {'N', {}, 'E'};
        angle = az;
    } else if (az <= 180) {
        b = {'S', {}, 'E'};
        angle = 180 - az;
    } else if (az < 270) {
        b = {'S', {}, 'W'};
        angle = az - 180;
    } else {
        b = {'N', {}, 'W'};
        angle = 360 - az;
    }
    // The angle is passed on as total seconds, and angleFromSeconds splits it into its parts.
    b.angle = deed::angleFromSeconds(angle * 3600, hasSeconds);
    return b;
}

double feetPerUnit(DeedUnit unit, const DeedOptions& options) {
    switch (unit) {
        case DeedUnit::Feet:
            return 1;
        case DeedUnit::Chains:
            return kFeetPerChain;
        case DeedUnit::Links:
            // A chain has 100 links.
            return kFeetPerChain / 100;
        case DeedUnit::Rods:
            return 16.5;
        case DeedUnit::Metres:
            // The US survey foot is defined as 1200/3937 metre, the international foot as 0.3048
            // metre. Over 1000 metres the two differ by less than a hundredth of a foot.
            return options.usSurveyFoot ? 3937.0 / 1200 : 1 / 0.3048;
        case DeedUnit::Varas:
            // The vara differed from place to place, so its length in inches comes from the
            // options.
            return options.varaInches / 12;
        case DeedUnit::Miles:
            return 5280;
    }
    // For a value outside the enumeration; unitName falls back on feet in the same way.
    return 1;
}

namespace {

// Up to six decimals, trailing zeros dropped.
std::string shortNumber(double value) {
    return trimmedFixed(value, 6);
}

std::string describeAngle(const DeedAngle& a) {
    return deedAngleText(a.degrees, a.minutes, a.seconds, a.hasSeconds);
}

}  // namespace

std::string describeBearing(const DeedBearing& b) {
    // The first letter is made a string so that the additions join text; a char added to a literal
    // would move a pointer instead.
    return std::string(1, b.northSouth) + " " + describeAngle(b.angle) + " " + b.eastWest;
}

std::string describeDistance(const DeedDistance& d) {
    std::string s = shortNumber(d.value) + " " + unitName(d.unit);
    // A distance without a stated unit says so, even though d.unit still holds one.
    if (!d.unitStated) s = shortNumber(d.value) + " (no unit)";
    if (d.moreOrLess) s += " more or less";
    return s;
}

std::string describeCall(const DeedCall& call) {
    if (call.kind == DeedCallKind::Straight)
        return describeBearing(call.bearing) + " " + describeDistance(call.distance);
    if (call.kind == DeedCallKind::EndFromBeginning)
        return "to the point " + describeBearing(call.bearing) + " " +
               describeDistance(call.distance) + " from the point of beginning";
    const DeedCurve& c = call.curve;
    // Only the parts the curve has are added, and each brings its own separator, so a missing one
    // leaves no gap.
    std::string s = "curve";
    if (c.side == CurveSide::Right) s += " right";
    if (c.side == CurveSide::Left) s += " left";
    if (c.concaveAzimuth) s += " concave " + shortNumber(*c.concaveAzimuth);
    if (c.radius) s += ", R " + describeDistance(*c.radius);
    if (c.arcLength) s += ", L " + describeDistance(*c.arcLength);
    if (c.centralAngle) s += ", delta " + describeAngle(*c.centralAngle);
    if (c.chord) s += ", C " + describeDistance(*c.chord);
    if (c.tangentLength) s += ", T " + describeDistance(*c.tangentLength);
    if (c.chordBearing) s += ", chord " + describeBearing(*c.chordBearing);
    // Any other tangency adds nothing, so the report does not claim what the curve does not state.
    if (c.tangency == Tangency::Tangent) s += ", tangent";
    if (c.tangency == Tangency::NonTangent) s += ", non-tangent";
    return s;
}

std::string unitName(DeedUnit unit) {
    switch (unit) {
        case DeedUnit::Feet:
            return "feet";
        case DeedUnit::Chains:
            return "chains";
        case DeedUnit::Links:
            return "links";
        case DeedUnit::Rods:
            return "rods";
        case DeedUnit::Metres:
            return "metres";
        case DeedUnit::Varas:
            return "varas";
        case DeedUnit::Miles:
            return "miles";
    }
    return "feet";
}

}  // namespace veldorin
